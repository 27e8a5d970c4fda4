#include "ipc/channel/channelfolder.h"

#include "ipc/channel/channelname.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ipc::channel {

namespace {

bool isPrivateFolder(const std::string &path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

std::string baseFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
            return std::string(runtime) + '/' + kChannelFolderName;
    }
    return std::string("/tmp/") + kChannelFolderName + '-' + std::to_string(::geteuid());
}

} // namespace

std::optional<std::string> channelFolder(FolderUse use)
{
    const std::string folder = baseFolder();
    if (use == FolderUse::Create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    // Checked after creation as well: a folder someone else made first, or a link planted in
    // /tmp, must never receive our endpoints.
    if (!isPrivateFolder(folder))
        return std::nullopt;
    return folder;
}

} // namespace ipc::channel
