#pragma once
// relvane: a flat C interface over the message channel. A server is created, started under an id
// and polled by its owner; a client connects to an id and sends text or integer messages.
// Handles are opaque 64-bit values; results are 0 for success, see each call for the others.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(RELVANE_BUILDING)
#define RELVANE_EXPORT __attribute__((visibility("default")))
#else
#define RELVANE_EXPORT
#endif

typedef void (*IpcTextCallback)(const char *text);
typedef void (*IpcInt32Callback)(int32_t value);
typedef void (*IpcMessageCallback)(uint64_t server, const char *text);

RELVANE_EXPORT int32_t sIpcCreateServer(uint64_t *server);
RELVANE_EXPORT int32_t sIpcStartServer(uint64_t server, const char *serverId);
RELVANE_EXPORT int32_t sIpcFreeServer(uint64_t server);
RELVANE_EXPORT int32_t sIpcExecOnMsg(uint64_t server, int32_t timeoutMs, int32_t idleSleepMs,
                                     IpcTextCallback onText, IpcInt32Callback onInt32);
RELVANE_EXPORT int32_t sIpcCreateClient(uint64_t *client);
// Also from another thread while a send of the client is held by its server: that send ends with 3.
RELVANE_EXPORT int32_t sIpcFreeClient(uint64_t client);
RELVANE_EXPORT int32_t sIpcStartClient(uint64_t client, const char *serverId);
// A connection its server closed to make room for other clients is made again, once, by the
// next send; 3 only when the server the client connected to no longer runs.
RELVANE_EXPORT int32_t sIpcSendStringMsg(uint64_t client, const char *text);
RELVANE_EXPORT int32_t sIpcSendInt32Msg(uint64_t client, int32_t value);
RELVANE_EXPORT int32_t sIpcExecOnMsgExt(uint64_t server, int32_t timeoutMs, int32_t idleSleepMs,
                                        IpcMessageCallback onMessage);
// Writes the library's file version, cut to fit and NUL-terminated; an empty text on failure.
RELVANE_EXPORT void sIpcLibVersion(char *buffer, int32_t capacity);
RELVANE_EXPORT int32_t sIpcServerRunning(uint64_t client);
RELVANE_EXPORT int32_t sIpcServerAdmin(void);

#ifdef __cplusplus
}
#endif
