#pragma once
// The receiving end of the channel: one socket file under the server id, and a queue of the
// messages taken from its connections. It starts no thread; the owner services it, either by
// calling service() in a poll loop or from an event loop that watches pollFd().
#include "ipc/channel/frame.h"
#include "ipc/channel/socketutil.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ipc::channel {

class ChannelServer
{
public:
    ChannelServer();
    ~ChannelServer();
    ChannelServer(const ChannelServer &) = delete;
    ChannelServer &operator=(const ChannelServer &) = delete;

    // Publishes the endpoint; false when already started or the folder or socket is refused.
    bool start(std::string_view serverId);
    // Closes every connection, removes the endpoint and drops queued messages.
    void stop();
    bool isStarted() const { return m_listener.isValid(); }

    // Waits up to timeoutMs for activity (0: not at all, below 0: without limit), then accepts
    // pending connections, reads what arrived, queues every complete frame and answers it. The
    // wait ends at the first event of any kind, so it may return with nothing queued.
    void service(int timeoutMs);

    bool hasMessages() const { return !m_queue.empty(); }
    std::optional<ChannelMessage> takeMessage();
    // True once per failure: a frame was refused since the last call.
    bool takeFailure();

    // Readable whenever service() has something to do; for event loops (one notifier suffices).
    int pollFd() const { return m_poller.get(); }

private:
    struct Connection;

    void acceptPending();
    void readFrom(int fd);
    void drop(int fd);
    bool answer(int fd, char answer);

    UniqueFd m_listener;
    UniqueFd m_poller;
    std::string m_endpointPath;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    std::deque<ChannelMessage> m_queue;
    bool m_failed = false;
};

} // namespace ipc::channel
