#include "ipc/channel/endpointlookup.h"

#include "ipc/channel/channelfolder.h"
#include "ipc/channel/endpointname.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ipc::channel {

namespace {

struct Candidate
{
    std::string path;
    timespec modified {};
    EndpointFileName name;
};

bool newerThan(const Candidate &a, const Candidate &b)
{
    if (a.modified.tv_sec != b.modified.tv_sec)
        return a.modified.tv_sec > b.modified.tv_sec;
    if (a.modified.tv_nsec != b.modified.tv_nsec)
        return a.modified.tv_nsec > b.modified.tv_nsec;
    if (a.name.pid != b.name.pid)
        return a.name.pid > b.name.pid;
    return a.name.serial > b.name.serial;
}

std::vector<Candidate> candidatesNewestFirst(const std::string &folder, const std::string &key)
{
    std::vector<Candidate> candidates;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return candidates;
    while (const dirent *entry = ::readdir(dir)) {
        auto name = parseEndpointFileName(entry->d_name);
        if (!name || name->key != key)
            continue;
        Candidate candidate {folder + '/' + entry->d_name, {}, std::move(*name)};
        struct stat st {};
        if (::lstat(candidate.path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        candidate.modified = st.st_mtim;
        candidates.push_back(std::move(candidate));
    }
    ::closedir(dir);
    std::sort(candidates.begin(), candidates.end(), newerThan);
    return candidates;
}

enum class Probe { Connected, Busy, Absent };

// A refused connection means nobody listens any more: the server died without cleaning up (its
// file is only ever published after listen()), so the stale file is removed here.
Probe probeEndpoint(const std::string &path, bool blocking, UniqueFd &socketOut)
{
    SocketAddress address;
    if (!address.assign(path))
        return Probe::Absent;
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0));
    if (!socket.isValid())
        return Probe::Absent;
    int rc;
    do {
        rc = ::connect(socket.get(), address.get(), address.size());
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        if (error == ECONNREFUSED)
            ::unlink(path.c_str());
        // A full backlog belongs to a live server that has not accepted yet.
        return error == EAGAIN ? Probe::Busy : Probe::Absent;
    }
    if (!peerHasSameUid(socket.get()))
        return Probe::Absent;
    socketOut = std::move(socket);
    return Probe::Connected;
}

// The first live endpoint, newest first. Without keepConnection a busy server counts as found
// and no connection is kept.
std::optional<ServerConnection> findServer(std::string_view serverId, bool keepConnection)
{
    const auto folder = channelFolder(FolderUse::Lookup);
    if (!folder)
        return std::nullopt;
    for (const Candidate &candidate : candidatesNewestFirst(*folder, endpointKey(serverId))) {
        UniqueFd socket;
        switch (probeEndpoint(candidate.path, keepConnection, socket)) {
        case Probe::Connected:
            return ServerConnection {std::move(socket), candidate.path};
        case Probe::Busy:
            if (!keepConnection)
                return ServerConnection {};
            break;
        case Probe::Absent:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

bool serverRunning(std::string_view serverId)
{
    return findServer(serverId, false).has_value();
}

std::optional<ServerConnection> connectToServer(std::string_view serverId)
{
    return findServer(serverId, true);
}

std::optional<UniqueFd> reconnectToEndpoint(const std::string &endpoint)
{
    UniqueFd socket;
    if (probeEndpoint(endpoint, true, socket) != Probe::Connected)
        return std::nullopt;
    return socket;
}

} // namespace ipc::channel
