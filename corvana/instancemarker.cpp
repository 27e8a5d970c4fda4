#include "corvana/instancemarker.h"

#include "ipc/channel/channelfolder.h"
#include "ipc/channel/endpointlookup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Held while one start probes and publishes its marker; the kernel drops it when the holder dies.
class NumberingLock
{
public:
    explicit NumberingLock(const std::string &folder)
    {
        const std::string path = folder + "/.Quarbeck_Corvana64.numbering";
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return;
        int rc;
        do {
            rc = ::flock(m_fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~NumberingLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NumberingLock(const NumberingLock &) = delete;
    NumberingLock &operator=(const NumberingLock &) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

bool InstanceRunning(std::int32_t n)
{
    return ipc::channel::serverRunning(InstanceServerId(n).toStdString());
}

TInstanceClaim ClaimInstance(const TInstanceRequest &Request)
{
    TInstanceClaim claim;
    const auto folder = ipc::channel::channelFolder(ipc::channel::FolderUse::Create);
    if (!folder) {
        claim.ChannelFailed = true;
        return claim;
    }
    const NumberingLock lock(*folder);
    if (!lock.isHeld()) {
        claim.ChannelFailed = true;
        return claim;
    }
    claim.InstanceNo = ChooseInstanceNo(Request, InstanceRunning);
    if (claim.InstanceNo < 1)
        return claim;
    // A marker is only probed, never sent anything of use: it takes no more than a short text.
    ipc::channel::ChannelServer::Limits limits;
    limits.maxFrameBytes = 4096;
    limits.maxBufferedBytes = 64 * 1024;
    auto marker = std::make_unique<ipc::channel::ChannelServer>(limits);
    if (!marker->start(InstanceServerId(claim.InstanceNo).toStdString())) {
        claim.InstanceNo = InstanceAllTaken;
        claim.ChannelFailed = true;
        return claim;
    }
    claim.Marker = std::move(marker);
    return claim;
}
