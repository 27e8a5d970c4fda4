#pragma once
// Writes of the filter configuration files that the filter windows make; a failure is reported
// in a message box with the system's words and given back as false.
#include <QString>

// The slots of FilterSlots into FileName.
bool SaveFilterSlotsReported(const QString &FileName);
// FltFileList into "fltlist.xml" of the instance.
bool SaveFilterFileListReported();
// The box of a file command that failed: "could not " Verb " " FileName, then the system's words.
void ReportFilterFileFailure(const QString &Verb, const QString &FileName, const QString &Error);
