#include "live/ipcbinding.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>

namespace {

constexpr char kLibraryFileName[] = "librelvane.so";

IpcEntryPoints g_entryPoints;

std::string programFolder()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string_view exe(path, std::size_t(length));
    return std::string(exe.substr(0, exe.rfind('/')));
}

// An empty or relative entry in LD_LIBRARY_PATH would let the loader search the current folder.
bool loaderSearchAvoidsCurrentFolder()
{
    const char *paths = std::getenv("LD_LIBRARY_PATH");
    if (!paths)
        return true;
    std::string_view rest(paths);
    for (;;) {
        const auto colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (entry.empty() || entry.front() != '/')
            return false;
        if (colon == std::string_view::npos)
            return true;
        rest.remove_prefix(colon + 1);
    }
}

void *openLibrary(const std::string &path)
{
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <typename Entry>
void bind(void *library, Entry &entry, const char *name)
{
    entry = reinterpret_cast<Entry>(::dlsym(library, name));
}

void bindEntries(void *library)
{
    if (!library)
        return;
    IpcEntryPoints &e = g_entryPoints;
    e.libraryHandle = library;
    bind(library, e.sIpcCreateServer, "sIpcCreateServer");
    bind(library, e.sIpcStartServer, "sIpcStartServer");
    bind(library, e.sIpcFreeServer, "sIpcFreeServer");
    bind(library, e.sIpcExecOnMsg, "sIpcExecOnMsg");
    bind(library, e.sIpcExecOnMsgExt, "sIpcExecOnMsgExt");
    bind(library, e.sIpcCreateClient, "sIpcCreateClient");
    bind(library, e.sIpcFreeClient, "sIpcFreeClient");
    bind(library, e.sIpcStartClient, "sIpcStartClient");
    bind(library, e.sIpcSendStringMsg, "sIpcSendStringMsg");
    bind(library, e.sIpcServerRunning, "sIpcServerRunning");
    bind(library, e.sIpcLibVersion, "sIpcLibVersion");
}

} // namespace

const IpcEntryPoints &ipcEntryPoints()
{
    return g_entryPoints;
}

void BindIpcLibrary()
{
    UnbindIpcLibrary();
    const std::string folder = programFolder();
    void *library = folder.empty() ? nullptr : openLibrary(folder + '/' + kLibraryFileName);
    // The bare name lets an installed copy serve, found through RUNPATH ($ORIGIN) and the
    // system's library folders.
    if (!library && loaderSearchAvoidsCurrentFolder())
        library = openLibrary(kLibraryFileName);
    bindEntries(library);
}

void BindIpcLibrary(const std::string &libraryPath)
{
    UnbindIpcLibrary();
    bindEntries(openLibrary(libraryPath));
}

void UnbindIpcLibrary()
{
    if (g_entryPoints.libraryHandle)
        ::dlclose(g_entryPoints.libraryHandle);
    g_entryPoints = {};
}
