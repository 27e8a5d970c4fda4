#pragma once
// Small POSIX socket helpers shared by the channel's server and client.
#include <string>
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

// The peer was started by our own effective user (SO_PEERCRED).
bool peerHasSameUid(int socketFd);

} // namespace ipc::channel
