#include "ipc/relvane.h"

#include "ipc/channel/channelclient.h"
#include "ipc/channel/channelserver.h"
#include "ipc/channel/endpointlookup.h"
#include "ipc/channel/endpointname.h"
#include "ipc/handleregistry.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace relvane {

using ipc::channel::ChannelClient;
using ipc::channel::ChannelMessage;
using ipc::channel::ChannelServer;
using ipc::channel::IpcMessageType;

namespace {

enum Result : std::int32_t { Ok = 0, BadHandle = 1, Failure = 2, NotFound = 3 };
// Results of a poll step beyond Ok.
constexpr std::int32_t kNotANumber = 1;
constexpr std::int32_t kCallbackMissing = 3;

struct IpcServer
{
    std::string serverId;
    ChannelServer channel;
    // Owns the text a callback sees; valid until the next poll takes another message.
    ChannelMessage current;
};

struct IpcClient
{
    std::string serverId;
    bool connected = false;
    ChannelClient channel;
};

HandleRegistry<IpcServer> &servers()
{
    static HandleRegistry<IpcServer> registry;
    return registry;
}

HandleRegistry<IpcClient> &clients()
{
    static HandleRegistry<IpcClient> registry;
    return registry;
}

// The running program's file name without folder and last extension.
std::string programName()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string name(path, std::size_t(length));
    name.erase(0, name.rfind('/') + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::string effectiveId(const char *serverId)
{
    return serverId && serverId[0] ? std::string(serverId) : programName();
}

template <typename Object>
std::int32_t createObject(HandleRegistry<Object> &registry, std::uint64_t *slot)
{
    if (!slot)
        return BadHandle;
    try {
        *slot = registry.add(std::make_shared<Object>());
        return Ok;
    } catch (...) {
        return BadHandle;
    }
}

// Steps shared by both poll calls: wait when nothing is queued, raise a recorded failure, take
// the oldest message. The dispatch decides what becomes of it.
template <typename Dispatch>
std::int32_t pollStep(std::uint64_t handle, std::int32_t timeoutMs, std::int32_t idleSleepMs,
                      Dispatch dispatch)
{
    try {
        const auto server = servers().find(handle);
        if (!server)
            return BadHandle;
        if (!server->channel.isStarted())
            return Failure;
        if (!server->channel.hasMessages())
            server->channel.service(timeoutMs);
        if (server->channel.takeFailure())
            return Failure;
        auto message = server->channel.takeMessage();
        if (!message) {
            if (idleSleepMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(idleSleepMs));
            return Ok;
        }
        server->current = std::move(*message);
        return dispatch(handle, server->current);
    } catch (...) {
        return Failure;
    }
}

std::int32_t sendMessage(std::uint64_t handle, IpcMessageType kind, std::string_view bytes)
{
    try {
        const auto client = clients().find(handle);
        if (!client)
            return BadHandle;
        if (!client->connected)
            return Failure;
        // A refused message or a connection to a server that has gone (or was restarted under
        // the same id) is a failed send, never a success.
        return client->channel.send(std::int32_t(kind), bytes) == ChannelClient::SendResult::Delivered
            ? Ok
            : NotFound;
    } catch (...) {
        return NotFound;
    }
}

} // namespace

} // namespace relvane

using namespace relvane;

extern "C" {

int32_t sIpcCreateServer(uint64_t *server)
{
    return createObject(servers(), server);
}

int32_t sIpcStartServer(uint64_t server, const char *serverId)
{
    try {
        const auto object = servers().find(server);
        if (!object)
            return BadHandle;
        if (object->channel.isStarted())
            return Failure;
        object->serverId = effectiveId(serverId);
        return object->channel.start(object->serverId) ? Ok : Failure;
    } catch (...) {
        return Failure;
    }
}

int32_t sIpcFreeServer(uint64_t server)
{
    try {
        const auto object = servers().remove(server);
        if (!object)
            return BadHandle;
        object->channel.stop();
        return Ok;
    } catch (...) {
        return Failure;
    }
}

int32_t sIpcExecOnMsg(uint64_t server, int32_t timeoutMs, int32_t idleSleepMs, IpcTextCallback onText,
                      IpcInt32Callback onInt32)
{
    return pollStep(server, timeoutMs, idleSleepMs, [&](uint64_t, const ChannelMessage &message) {
        switch (IpcMessageType(message.kind)) {
        case IpcMessageType::Text:
            if (!onText)
                return kCallbackMissing;
            onText(message.bytes.c_str());
            return std::int32_t(Ok);
        case IpcMessageType::Int32: {
            const auto value = ipc::channel::parseInt32MessageText(message.bytes);
            if (!value)
                return kNotANumber;
            if (!onInt32)
                return kCallbackMissing;
            onInt32(*value);
            return std::int32_t(Ok);
        }
        }
        return std::int32_t(Ok);
    });
}

int32_t sIpcExecOnMsgExt(uint64_t server, int32_t timeoutMs, int32_t idleSleepMs, IpcMessageCallback onMessage)
{
    return pollStep(server, timeoutMs, idleSleepMs, [&](uint64_t handle, const ChannelMessage &message) {
        if (message.kind != std::int32_t(IpcMessageType::Text))
            return std::int32_t(Ok);
        if (!onMessage)
            return kCallbackMissing;
        onMessage(handle, message.bytes.c_str());
        return std::int32_t(Ok);
    });
}

int32_t sIpcCreateClient(uint64_t *client)
{
    return createObject(clients(), client);
}

int32_t sIpcFreeClient(uint64_t client)
{
    try {
        const auto object = clients().remove(client);
        if (!object)
            return BadHandle;
        // A send still held by a receiver that does not answer ends now; the object goes with it.
        object->channel.interrupt();
        return Ok;
    } catch (...) {
        return Failure;
    }
}

int32_t sIpcStartClient(uint64_t client, const char *serverId)
{
    try {
        const auto object = clients().find(client);
        if (!object)
            return BadHandle;
        const std::string id = effectiveId(serverId);
        if (object->connected)
            return ipc::channel::sameServerId(id, object->serverId) ? Ok : Failure;
        object->serverId = id;
        // One attempt both finds and connects: without a running server the client simply stays
        // unconnected, and no half-made probe connection reaches the server.
        object->connected = object->channel.connect(id);
        return Ok;
    } catch (...) {
        return Failure;
    }
}

int32_t sIpcSendStringMsg(uint64_t client, const char *text)
{
    return sendMessage(client, IpcMessageType::Text, text ? std::string_view(text) : std::string_view());
}

int32_t sIpcSendInt32Msg(uint64_t client, int32_t value)
{
    try {
        return sendMessage(client, IpcMessageType::Int32, ipc::channel::int32MessageText(value));
    } catch (...) {
        return NotFound;
    }
}

void sIpcLibVersion(char *buffer, int32_t capacity)
{
    if (!buffer || capacity <= 0)
        return;
    const std::size_t length = std::min(std::strlen(RELVANE_FILE_VERSION), std::size_t(capacity) - 1);
    std::memcpy(buffer, RELVANE_FILE_VERSION, length);
    buffer[length] = '\0';
}

int32_t sIpcServerRunning(uint64_t client)
{
    try {
        const auto object = clients().find(client);
        return object && ipc::channel::serverRunning(effectiveId(object->serverId.c_str())) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int32_t sIpcServerAdmin(void)
{
    return ::geteuid() == 0 ? 1 : 0;
}

} // extern "C"
