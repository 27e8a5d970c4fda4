// Binding relvane at run time: a complete library, one lacking an export, none at all, and where
// the program looks for it.
#include "live/ipcbinding.h"
#include "tests/ipc/ipctestsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

std::vector<const void *> entries(const IpcEntryPoints &e)
{
    return {reinterpret_cast<const void *>(e.sIpcCreateServer), reinterpret_cast<const void *>(e.sIpcStartServer),
            reinterpret_cast<const void *>(e.sIpcFreeServer), reinterpret_cast<const void *>(e.sIpcExecOnMsg),
            reinterpret_cast<const void *>(e.sIpcExecOnMsgExt), reinterpret_cast<const void *>(e.sIpcCreateClient),
            reinterpret_cast<const void *>(e.sIpcFreeClient), reinterpret_cast<const void *>(e.sIpcStartClient),
            reinterpret_cast<const void *>(e.sIpcSendStringMsg),
            reinterpret_cast<const void *>(e.sIpcServerRunning), reinterpret_cast<const void *>(e.sIpcLibVersion)};
}

std::size_t boundCount(const IpcEntryPoints &e)
{
    std::size_t count = 0;
    for (const void *entry : entries(e))
        count += entry != nullptr;
    return count;
}

} // namespace

TEST(IpcBinding, CompleteLibraryBindsAllElevenEntriesAndUnbindEmptiesThem)
{
    BindIpcLibrary(RELVANE_LIBRARY_PATH);
    const IpcEntryPoints &ipc = ipcEntryPoints();
    ASSERT_NE(ipc.libraryHandle, nullptr);
    EXPECT_EQ(boundCount(ipc), 11u);
    EXPECT_EQ(reinterpret_cast<void *>(ipc.sIpcStartClient), ::dlsym(ipc.libraryHandle, "sIpcStartClient"));

    char version[32] = {};
    ipc.sIpcLibVersion(version, sizeof version);
    EXPECT_STREQ(version, SUITE_VERSION);
    uint64_t client = 0;
    ASSERT_EQ(ipc.sIpcCreateClient(&client), 0);
    EXPECT_EQ(ipc.sIpcFreeClient(client), 0);

    UnbindIpcLibrary();
    EXPECT_EQ(ipc.libraryHandle, nullptr);
    EXPECT_EQ(boundCount(ipc), 0u);
}

TEST(IpcBinding, MissingExportLeavesOnlyItsEntryEmpty)
{
    BindIpcLibrary(RELVANE_WITHOUT_STARTCLIENT_PATH);
    const IpcEntryPoints &ipc = ipcEntryPoints();
    ASSERT_NE(ipc.libraryHandle, nullptr);
    EXPECT_EQ(ipc.sIpcStartClient, nullptr);
    EXPECT_EQ(boundCount(ipc), 10u);
    UnbindIpcLibrary();
}

TEST(IpcBinding, MissingLibraryLeavesEveryEntryEmpty)
{
    BindIpcLibrary(RELVANE_LIBRARY_PATH);
    BindIpcLibrary("/nonexistent/librelvane.so");
    EXPECT_EQ(ipcEntryPoints().libraryHandle, nullptr);
    EXPECT_EQ(boundCount(ipcEntryPoints()), 0u);
}

TEST(IpcBinding, ProgramFolderIsSearchedButNeverTheCurrentFolder)
{
    ipctest::TempFolder programFolder, currentFolder;
    const std::string probe = programFolder.path() + "/probe";
    ipctest::copyFile(IPC_BIND_PROBE_PATH, probe);
    ipctest::copyFile(RELVANE_LIBRARY_PATH, currentFolder.path() + "/librelvane.so");

    const auto run = [&](const char *libraryPath) {
        if (libraryPath)
            ::setenv("LD_LIBRARY_PATH", libraryPath, 1);
        else
            ::unsetenv("LD_LIBRARY_PATH");
        // The probe prints its library first, then its entries, and ends.
        ipctest::PeerProcess peer({probe}, currentFolder.path());
        std::vector<std::string> lines;
        while (auto line = peer.readLine())
            lines.push_back(*line);
        EXPECT_EQ(peer.stop(), 0);
        return lines;
    };

    const std::vector<std::string> unbound = {"library none", "sIpcCreateClient empty", "sIpcStartClient empty",
                                              "sIpcLibVersion empty"};
    EXPECT_EQ(run(nullptr), unbound) << "a library in the current folder must not be loaded";
    EXPECT_EQ(run("."), unbound) << "not even when the search path names it relatively";

    ipctest::copyFile(RELVANE_LIBRARY_PATH, programFolder.path() + "/librelvane.so");
    const std::vector<std::string> bound = {"library " + programFolder.path() + "/librelvane.so",
                                            "sIpcCreateClient bound", "sIpcStartClient bound",
                                            "sIpcLibVersion bound"};
    EXPECT_EQ(run(nullptr), bound);
}
