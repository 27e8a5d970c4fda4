#pragma once
// Version information compiled into each program by the build (cmake: corvana_version_info).
#include <QString>

namespace platform {

struct BuiltInVersionInfo
{
    QString companyName;
    QString fileDescription;
    QString fileVersion;
    QString internalName;
    QString legalCopyright;
    QString legalTrademarks;
    QString originalFilename;
    QString productName;
    QString productVersion;
    QString comments;
};

// Made by the source that corvana_version_info() generates for a program: hands its strings to
// programVersionInfo(). That source is compiled into the program itself, never into a library.
class VersionInfoRegistration
{
public:
    explicit VersionInfoRegistration(const BuiltInVersionInfo *info);
};

// The running program's own version information; nullptr for a program built without it.
const BuiltInVersionInfo *programVersionInfo();

// Absolute path of the running program's file.
QString programFilePath();

} // namespace platform
