#pragma once
// Real folders, processes and sockets for the channel and relvane tests.
#include "ipc/channel/channelclient.h"
#include "ipc/channel/channelserver.h"
#include "ipc/channel/frame.h"
#include "ipc/channel/socketutil.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace ipctest {

// A fresh folder below /tmp, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

// Points XDG_RUNTIME_DIR at a private folder for the test's lifetime, so tests never meet.
class PrivateRuntimeDir : public TempFolder
{
public:
    PrivateRuntimeDir();
};

// A child process with pipes on stdin and stdout.
class PeerProcess
{
public:
    explicit PeerProcess(const std::vector<std::string> &argv, const std::string &workingFolder = {});
    ~PeerProcess();
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // The next line without its newline; nullopt at end of output or when none comes for 20 s,
    // so a broken peer fails the test instead of hanging it.
    std::optional<std::string> readLine();
    void writeLine(const std::string &line);
    // Asks the peer to end (closes its stdin) and returns its exit status.
    int stop();
    void killHard();

private:
    int wait();

    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    std::string m_pending;
};

struct ReceiverOptions
{
    bool ext = false;
    bool noText = false;
    bool noInt = false;
    bool nullId = false;
    std::string program; // another copy of the receiver, to give the program another name
};

// Starts the receiver fixture and waits until its server runs.
std::unique_ptr<PeerProcess> startReceiver(const std::string &serverId, const std::string &recordFile,
                                           const ReceiverOptions &options = {});
std::string receiverProgram();
std::string readFile(const std::string &path);
void copyFile(const std::string &from, const std::string &to);

// Names a shared library defines in its dynamic symbol table, sorted.
std::vector<std::string> definedDynamicSymbols(const std::string &libraryPath);

// Runs `body` in a forked child whose effective user is `uid`, keeping only the right to pass
// file permission checks, so it can reach our private folder yet shows as another user to its
// peers. forkAsOtherUser returns the child's pid; waitForChild gives body's result, or -1 when the
// child could not change its user.
pid_t forkAsOtherUser(uid_t uid, int (*body)(void *), void *context);
int waitForChild(pid_t child);

// The endpoint files currently in the channel folder for an id.
std::vector<std::string> endpointPaths(const std::string &serverId);

// A raw connection to the endpoint of serverId (the only one there); invalid when there is none.
ipc::channel::UniqueFd connectRaw(const std::string &serverId);
// Writes all of bytes with blocking sends; false when the peer hung up first.
bool sendAll(int fd, const std::string &bytes);
// Sends from another thread while this one services the server, as two processes would.
ipc::channel::ChannelClient::SendResult sendWhileServing(ipc::channel::ChannelServer &server,
                                                         ipc::channel::ChannelClient &client, const std::string &text);

// Lowers this process's descriptor limit to what is open now, so the next one fails with
// EMFILE; restores the limit at the end of the scope.
class DescriptorsUsedUp
{
public:
    DescriptorsUsedUp();
    ~DescriptorsUsedUp();
    DescriptorsUsedUp(const DescriptorsUsedUp &) = delete;
    DescriptorsUsedUp &operator=(const DescriptorsUsedUp &) = delete;
    bool active() const { return m_active; }

private:
    bool m_active = false;
    std::vector<int> m_fillers;
    rlimit m_saved {};
};

// A hand-made endpoint in the channel folder: lets a test read raw frames and choose the answer.
class FakeEndpoint
{
public:
    explicit FakeEndpoint(const std::string &serverId);
    ~FakeEndpoint();
    bool acceptClient();
    std::optional<ipc::channel::ChannelMessage> readFrame();
    void answer(char byte);

private:
    std::string m_path;
    ipc::channel::UniqueFd m_listener;
    ipc::channel::UniqueFd m_client;
    ipc::channel::FrameDecoder m_decoder;
};

} // namespace ipctest
