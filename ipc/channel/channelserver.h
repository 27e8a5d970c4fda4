#pragma once
// The receiving end of the channel: one socket file under the server id, and a queue of the
// messages taken from its connections. It starts no thread; the owner services it, either by
// calling service() in a poll loop or from an event loop that watches pollFd().
// Answers are sent as the peer takes them: a peer whose answers pile up is not read from until it
// has taken them, so a peer that pipelines frames loses none. Connections are capped per server,
// and a listener that runs out of descriptors rests instead of waking its owner again at once.
// What the server holds is bounded as a whole: a frame is taken only when the bytes it announces
// fit beside the unfinished frames and the queue, and a peer that stops in mid-frame is dropped.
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
    struct Limits
    {
        // Connections served at once; above it the longest-silent one makes room.
        std::size_t maxConnections = 64;
        // How long a connection must have been silent before it may be closed to make room.
        int silentGraceMs = 5000;
        // How long the listener rests after accept ran out of descriptors.
        int acceptRetryMs = 200;
        // The largest frame taken; a larger one is refused at its header.
        std::uint32_t maxFrameBytes = kMaxFrameBytes;
        // What unfinished frames and queued messages may hold together.
        std::size_t maxBufferedBytes = std::size_t(kMaxFrameBytes) + (32u << 20);
        // How long a peer may pause in the middle of a frame before it is dropped.
        int stallMs = 5000;
    };

    ChannelServer() : ChannelServer(Limits {}) {}
    explicit ChannelServer(const Limits &limits);
    ~ChannelServer();
    ChannelServer(const ChannelServer &) = delete;
    ChannelServer &operator=(const ChannelServer &) = delete;

    // Publishes the endpoint; false when already started, for an empty id, or when the folder or
    // socket is refused.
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

    // How many peers are connected now.
    std::size_t connectionCount() const { return m_connections.size(); }
    // Memory held for peers now: their unfinished frames and the queued messages.
    std::size_t bufferedBytes() const;

private:
    struct Connection;

    void acceptPending();
    // Closes the connection silent the longest, if it has been silent for the grace time; else
    // rests the listener until one will have been.
    bool makeRoom();
    void restListener(int ms);
    void wakeListener();
    void serviceConnection(int fd, std::uint32_t events);
    void readFrom(Connection &connection);
    // Holds room for the frame whose header has arrived; false when it does not fit.
    bool reserveFrame(Connection &connection);
    void releaseFrame(Connection &connection);
    void queue(Connection &connection, ChannelMessage &&message);
    void refuse(Connection &connection);
    // Drops peers that paused in mid-frame for the stall time; times the next check.
    void dropStalled();
    void watchForStalls();
    // Sends what the peer has not taken yet; false when the connection was dropped.
    bool flush(Connection &connection);
    // Reads while nothing waits to be sent; waits for room to send otherwise (back-pressure).
    void updateWatch(Connection &connection);
    void drop(int fd);

    Limits m_limits;
    UniqueFd m_listener;
    UniqueFd m_poller;
    UniqueFd m_timer;
    UniqueFd m_stallTimer;
    bool m_stallTimerArmed = false;
    bool m_listenerWatched = false;
    std::string m_endpointPath;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    std::deque<ChannelMessage> m_queue;
    std::size_t m_queuedBytes = 0;
    std::size_t m_reservedBytes = 0;
    bool m_failed = false;
};

} // namespace ipc::channel
