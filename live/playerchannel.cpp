#include "live/playerchannel.h"

#include <chrono>

RelvanePlayerChannel::RelvanePlayerChannel(const IpcEntryPoints &entries, int sendWaitMs)
    : m_entries(entries), m_sendWaitMs(sendWaitMs), m_sender([this] { senderLoop(); })
{
}

RelvanePlayerChannel::~RelvanePlayerChannel()
{
    {
        std::unique_lock lock(m_mutex);
        m_quit = true;
        // A send held by a receiver that does not answer gets the time of a send, then freeing
        // its client cuts it off, so closing never waits on the receiver.
        m_done.wait_for(lock, std::chrono::milliseconds(m_sendWaitMs), [this] { return !m_busy; });
        freeClientLocked();
    }
    m_wake.notify_all();
    m_sender.join();
}

PlayerChannel::ConnectResult RelvanePlayerChannel::connect(const QString &serverId)
{
    disconnect();
    std::lock_guard lock(m_mutex);
    if (!m_entries.sIpcCreateClient)
        return ConnectResult::CreateMissing;
    std::uint64_t client = 0;
    if (m_entries.sIpcCreateClient(&client) != 0)
        return ConnectResult::CreateFailed;
    m_client = client;
    if (!m_entries.sIpcStartClient)
        return ConnectResult::StartMissing;
    if (m_entries.sIpcStartClient(m_client, serverId.toUtf8().constData()) != 0)
        return ConnectResult::StartFailed;
    if (m_entries.sIpcServerRunning && m_entries.sIpcServerRunning(m_client) != 1)
        return ConnectResult::NoReceiver;
    return ConnectResult::Connected;
}

void RelvanePlayerChannel::freeClientLocked()
{
    // Also while a send is under way on the sender thread: the library ends that send.
    if (m_client && m_entries.sIpcFreeClient)
        m_entries.sIpcFreeClient(m_client);
    m_client = 0;
}

void RelvanePlayerChannel::disconnect()
{
    std::lock_guard lock(m_mutex);
    freeClientLocked();
}

PlayerChannel::SendResult RelvanePlayerChannel::send(const QByteArray &text)
{
    std::unique_lock lock(m_mutex);
    if (m_busy)
        return SendResult::Stalled;
    if (!m_client || !m_entries.sIpcSendStringMsg)
        return SendResult::Failed;
    m_job = std::string(text.constData(), std::size_t(text.size()));
    m_busy = true;
    const std::uint64_t ticket = m_finished + 1;
    m_wake.notify_one();
    if (!m_done.wait_for(lock, std::chrono::milliseconds(m_sendWaitMs), [&] { return m_finished >= ticket; }))
        return SendResult::Stalled;
    return m_lastResult == 0 ? SendResult::Sent : SendResult::Failed;
}

void RelvanePlayerChannel::senderLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_job; });
        if (!m_job)
            return;
        const std::string text = std::move(*m_job);
        m_job.reset();
        const std::uint64_t client = m_client;
        lock.unlock();
        // The text goes out up to its first NUL, as the channel carries NUL-terminated texts.
        const std::int32_t result = m_entries.sIpcSendStringMsg(client, text.c_str());
        lock.lock();
        m_lastResult = result;
        m_busy = false;
        ++m_finished;
        m_done.notify_all();
    }
}
