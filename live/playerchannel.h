#pragma once
// The player's connection over the relvane entry points. Sends run on a sender thread of their
// own and are waited for a limited time: a receiver that stops polling holds that thread, not
// the window, and the send reports the stall instead. Disconnecting or closing frees the client,
// which ends a send still held, so neither waits on the receiver.
#include "live/ipcbinding.h"
#include "live/playerengine.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class RelvanePlayerChannel : public PlayerChannel
{
public:
    explicit RelvanePlayerChannel(const IpcEntryPoints &entries, int sendWaitMs = 1000);
    ~RelvanePlayerChannel() override;
    RelvanePlayerChannel(const RelvanePlayerChannel &) = delete;
    RelvanePlayerChannel &operator=(const RelvanePlayerChannel &) = delete;

    ConnectResult connect(const QString &serverId) override;
    void disconnect() override;
    SendResult send(const QByteArray &text) override;

private:
    void senderLoop();
    void freeClientLocked();

    const IpcEntryPoints &m_entries;
    const int m_sendWaitMs;
    std::uint64_t m_client = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::optional<std::string> m_job;
    bool m_busy = false, m_quit = false;
    std::int32_t m_lastResult = 0;
    std::uint64_t m_finished = 0;
    std::thread m_sender;
};
