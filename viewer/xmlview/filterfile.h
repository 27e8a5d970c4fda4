#pragma once
// The filter file: an ini file holding the ten filters, row by row, with the row captions so a
// file saved with other extra columns loads only the rows it names.
#include "filterentry.h"

#include <QString>

namespace xmlview {

// Reads the file into the filters. A file that is missing, cannot be read or holds no
// "FilterDefs" leaves them as they are and gives false with the reason.
bool LoadFilterFile(const QString &fileName, TFilterEntries &filters, QString *error = nullptr);
// Writes the filters into the file, keeping its other sections and keys; false with the reason
// when the file could not be written, and the old file then stays as it was.
bool SaveFilterFile(const QString &fileName, const TFilterEntries &filters, QString *error = nullptr);
// ".ini" is appended when the file's own name holds no ".".
QString WithIniExtension(const QString &fileName);
// "Filter Settings  (name)", or empty for no file.
QString FilterFileCaption(const QString &fileName);

} // namespace xmlview
