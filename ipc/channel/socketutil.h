#pragma once
// Small POSIX socket helpers shared by the channel's server and client.
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

namespace ipc::channel {

// Owns one file descriptor and closes it.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd &&other) noexcept : m_fd(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// False when the path does not fit into sun_path.
bool makeSocketAddress(const std::string &path, sockaddr_un &address);

// The address of a socket file at a path of any length. A path too long for sun_path is reached
// through a descriptor of its folder (/proc/self/fd/N/name), held open as long as this object, so
// the length of the runtime folder never decides whether an endpoint can be served.
class SocketAddress
{
public:
    // False when neither form fits or the folder cannot be opened.
    bool assign(const std::string &path);
    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&m_address); }
    socklen_t size() const { return sizeof m_address; }

private:
    sockaddr_un m_address {};
    UniqueFd m_folder;
};

// The peer was started by our own effective user (SO_PEERCRED).
bool peerHasSameUid(int socketFd);

} // namespace ipc::channel
