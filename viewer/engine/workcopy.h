#pragma once
// Copying the opened file into the work folder. The copy appears under its name only when it is
// complete, and a failed copy leaves no file of that name behind, so a later step never shows an
// older file in its place.
#include <QString>

namespace pagelyn {

struct CopyResult
{
    bool ok = false;
    QString error; // the system's reason, in words, when not ok
};

// Copies Source to Target, replacing a file of that name. Source and Target naming the same file
// (a work copy shown again) is a success that copies nothing. Only a regular file is copied. The
// copy keeps the permissions of the file it replaces, or takes those of any new file.
CopyResult CopyWorkFile(const QString &Source, const QString &Target);

} // namespace pagelyn
