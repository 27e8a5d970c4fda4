#include "versioninfo.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Set during static initialisation by the registration object of a program built with
// version information; constant-initialised, so its order against that object does not matter.
constinit const BuiltInVersionInfo *g_programVersionInfo = nullptr;

} // namespace

VersionInfoRegistration::VersionInfoRegistration(const BuiltInVersionInfo *info)
{
    g_programVersionInfo = info;
}

const BuiltInVersionInfo *programVersionInfo()
{
    return g_programVersionInfo;
}

QString programFilePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return QFile::decodeName(path.c_str());
}

} // namespace platform
