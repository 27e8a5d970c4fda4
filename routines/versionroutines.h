#pragma once
// The version information of the program file, as the about windows, the instance registry key
// and the update launcher read it. On Linux only the running program carries version
// information (compiled in by the build); every other file has none.
#include <QString>

struct TMyFileInfo
{
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
};

// Fills Info from FileName's version information; false, Info untouched, when it has none.
bool GetVersionInfo(const QString &FileName, TMyFileInfo &Info);

// The text of FileVersion before its first "."; empty when it holds no ".".
QString MajorVersionOf(const QString &FileVersion);

// The program file's major version; empty without version information or without a ".".
QString GetMajorVersion();

// The program file's whole FileVersion; empty without version information.
QString GetFileVersionString();
