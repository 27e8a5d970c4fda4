#pragma once
// The program's table of relvane entry points, bound by name at start-up. The library is
// optional: an entry that could not be bound stays empty, and callers check it before a call.
#include "ipc/relvane.h"

#include <string>

struct IpcEntryPoints
{
    void *libraryHandle = nullptr;
    decltype(&::sIpcCreateServer) sIpcCreateServer = nullptr;
    decltype(&::sIpcStartServer) sIpcStartServer = nullptr;
    decltype(&::sIpcFreeServer) sIpcFreeServer = nullptr;
    decltype(&::sIpcExecOnMsg) sIpcExecOnMsg = nullptr;
    decltype(&::sIpcExecOnMsgExt) sIpcExecOnMsgExt = nullptr;
    decltype(&::sIpcCreateClient) sIpcCreateClient = nullptr;
    decltype(&::sIpcFreeClient) sIpcFreeClient = nullptr;
    decltype(&::sIpcStartClient) sIpcStartClient = nullptr;
    decltype(&::sIpcSendStringMsg) sIpcSendStringMsg = nullptr;
    decltype(&::sIpcServerRunning) sIpcServerRunning = nullptr;
    decltype(&::sIpcLibVersion) sIpcLibVersion = nullptr;
};

// The process-wide table; written only by BindIpcLibrary and UnbindIpcLibrary.
const IpcEntryPoints &ipcEntryPoints();

// Loads "librelvane.so" from the program's own folder, else through the loader's search (never
// the current folder), and binds the entries. Missing library or export: silent, entries empty.
void BindIpcLibrary();
// The same from one given file; for tests.
void BindIpcLibrary(const std::string &libraryPath);
// Releases the library and empties the table, so nothing can call into unloaded code.
void UnbindIpcLibrary();
