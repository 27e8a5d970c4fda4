#pragma once
// The filter configuration file: the fifteen slots as XML, one element per field. The reader
// takes files written by any version of the program: entries count by position, and a field that
// is missing or does not parse keeps its initial value.
#include "engine/datadefs.h"

#include <QString>

// Reads FileName into Slots. The k-th child node of the root (k = 1..15) belongs to slot k; an
// entry resets its slot (InitFilterConfig) before its fields are read, any other node leaves the
// slot as it is. A missing file changes nothing and gives true; a file that cannot be read or
// parsed, or has another root, changes nothing and gives false.
bool LoadFilterConfigXml(const QString &FileName, TFilterSlots &Slots);

// Writes Slots to FileName through a temporary file and a rename; false with Error set when the
// file could not be written (an existing file that could not be read is never replaced).
bool SaveFilterConfigXml(const QString &FileName, const TFilterSlots &Slots, QString *Error = nullptr);
