#pragma once
// How a start of Corvana64 comes to its instance number: the "-I" request on the command line
// and the choice among the running instances, kept apart from the channel that tells which run.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

constexpr std::int32_t MaxInstanceNo = 10;

// Values of InstanceNo that end the start.
constexpr std::int32_t InstanceAllTaken = -1;
constexpr std::int32_t InstanceAlreadyRunning = -2;
constexpr std::int32_t InstanceOutOfRange = -3;

// "Quarbeck_Corvana64_" + n: the channel server id that marks instance n as running.
QString InstanceServerId(std::int32_t n);

struct TInstanceRequest
{
    bool Asked = false; // "-I" was followed by a whole number
    std::int32_t Number = 0;
};

// Reads "-I" (any letter case) and the whole number in the next parameter; the last one wins.
// A next parameter that is no whole number is skipped and leaves the earlier request. Params are
// the parameters without the program's own name.
TInstanceRequest ParseInstanceRequest(const QStringList &Params);

// The instance number for the request: the first of 1..10 not running, or InstanceAllTaken; an
// asked number below 1 or above 10 gives InstanceOutOfRange, a running one InstanceAlreadyRunning.
std::int32_t ChooseInstanceNo(const TInstanceRequest &Request, const std::function<bool(std::int32_t)> &IsRunning);

// The text shown when InstanceNo ends the start; empty for a usable number.
QString InstanceRefusalMessage(std::int32_t InstanceNo);
