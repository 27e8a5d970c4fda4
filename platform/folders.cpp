#include "folders.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

// An absolute folder from the environment, cleaned; empty when unset or relative (a relative
// value would make every per-user path depend on the working directory).
QString absoluteFromEnvironment(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return {};
    return QDir::cleanPath(value);
}

QString homeFromPasswordDatabase()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    const QString home = QString::fromLocal8Bit(found->pw_dir);
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QString();
}

} // namespace

QString userProfileFolder()
{
    const QString home = absoluteFromEnvironment("HOME");
    return home.isEmpty() ? homeFromPasswordDatabase() : home;
}

QString userConfigFolder()
{
    const QString config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!config.isEmpty())
        return config;
    const QString home = userProfileFolder();
    if (home.isEmpty())
        return {};
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

} // namespace platform
