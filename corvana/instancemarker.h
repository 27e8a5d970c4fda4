#pragma once
// Takes an instance number on the message channel. A running instance is one whose marker server
// answers; the probe and the start of the new marker run under a per-user lock, so two starts at
// the same moment never take the same number. A marker left by a crashed instance does not answer
// and so does not count.
#include "corvana/instancestart.h"
#include "ipc/channel/channelserver.h"

#include <memory>

struct TInstanceClaim
{
    std::int32_t InstanceNo = InstanceAllTaken;
    // The running marker of InstanceNo; set only when InstanceNo is 1..10.
    std::unique_ptr<ipc::channel::ChannelServer> Marker;
    // The channel could not be used (no private folder, no lock, marker not started).
    bool ChannelFailed = false;
};

TInstanceClaim ClaimInstance(const TInstanceRequest &Request);

// True while a server of our own user runs under InstanceServerId(n).
bool InstanceRunning(std::int32_t n);
