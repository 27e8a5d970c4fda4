#include "tests/ipc/ipctestsupport.h"

#include "ipc/channel/channelfolder.h"
#include "ipc/channel/endpointname.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <elf.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <chrono>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace ipctest {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/relvane-test-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

PrivateRuntimeDir::PrivateRuntimeDir()
{
    ::setenv("XDG_RUNTIME_DIR", path().c_str(), 1);
}

PeerProcess::PeerProcess(const std::vector<std::string> &argv, const std::string &workingFolder)
{
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    const int rc = ::posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    m_stdin = input[1];
    m_stdout = output[0];
    if (rc != 0)
        throw std::runtime_error("cannot start " + argv[0]);
}

PeerProcess::~PeerProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
    if (m_stdin >= 0)
        ::close(m_stdin);
    ::close(m_stdout);
}

std::optional<std::string> PeerProcess::readLine()
{
    for (;;) {
        const auto newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return line;
        }
        pollfd output {m_stdout, POLLIN, 0};
        if (::poll(&output, 1, 20000) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t got = ::read(m_stdout, buffer, sizeof buffer);
        if (got <= 0)
            return std::nullopt;
        m_pending.append(buffer, std::size_t(got));
    }
}

void PeerProcess::writeLine(const std::string &line)
{
    const std::string text = line + '\n';
    if (::write(m_stdin, text.data(), text.size()) != ssize_t(text.size()))
        throw std::runtime_error("peer does not read");
}

int PeerProcess::stop()
{
    ::close(m_stdin);
    m_stdin = -1;
    return wait();
}

void PeerProcess::killHard()
{
    ::kill(m_pid, SIGKILL);
    wait();
}

int PeerProcess::wait()
{
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return status;
}

std::vector<std::string> definedDynamicSymbols(const std::string &libraryPath)
{
    const std::string image = readFile(libraryPath);
    std::vector<std::string> names;
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto *header = reinterpret_cast<const Elf64_Ehdr *>(image.data());
    const auto *sections = reinterpret_cast<const Elf64_Shdr *>(image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        const char *strings = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto *symbols = reinterpret_cast<const Elf64_Sym *>(image.data() + sections[i].sh_offset);
        for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            const unsigned binding = ELF64_ST_BIND(symbols[s].st_info);
            if (symbols[s].st_shndx != SHN_UNDEF && symbols[s].st_name != 0
                && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.emplace_back(strings + symbols[s].st_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

pid_t forkAsOtherUser(uid_t uid, int (*body)(void *), void *context)
{
    const pid_t child = ::fork();
    if (child == 0) {
        __user_cap_header_struct capHeader {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2] {};
        if (::prctl(PR_SET_KEEPCAPS, 1) != 0 || ::setresuid(uid, uid, uid) != 0
            || ::syscall(SYS_capget, &capHeader, caps) != 0)
            ::_exit(255);
        caps[0].effective = 1u << CAP_DAC_OVERRIDE;
        if (::syscall(SYS_capset, &capHeader, caps) != 0)
            ::_exit(255);
        ::_exit(body(context));
    }
    return child;
}

int waitForChild(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

std::string receiverProgram()
{
    return IPC_RECEIVER_PATH;
}

std::unique_ptr<PeerProcess> startReceiver(const std::string &serverId, const std::string &recordFile,
                                           const ReceiverOptions &options)
{
    std::vector<std::string> argv {options.program.empty() ? receiverProgram() : options.program};
    if (options.ext)
        argv.push_back("--ext");
    if (options.noText)
        argv.push_back("--no-text");
    if (options.noInt)
        argv.push_back("--no-int");
    if (options.nullId)
        argv.push_back("--null-id");
    else
        argv.push_back(serverId);
    argv.push_back(recordFile);
    auto peer = std::make_unique<PeerProcess>(argv);
    const auto ready = peer->readLine();
    if (ready != "ready")
        throw std::runtime_error("receiver did not start: " + ready.value_or("(no output)"));
    return peer;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void copyFile(const std::string &from, const std::string &to)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all);
}

std::vector<std::string> endpointPaths(const std::string &serverId)
{
    std::vector<std::string> paths;
    const auto folder = ipc::channel::channelFolder(ipc::channel::FolderUse::Lookup);
    if (!folder)
        return paths;
    const std::string key = ipc::channel::endpointKey(serverId);
    for (const auto &entry : fs::directory_iterator(*folder)) {
        const auto name = ipc::channel::parseEndpointFileName(entry.path().filename().string());
        if (name && name->key == key)
            paths.push_back(entry.path().string());
    }
    return paths;
}

ipc::channel::UniqueFd connectRaw(const std::string &serverId)
{
    const auto paths = endpointPaths(serverId);
    ipc::channel::SocketAddress address;
    if (paths.size() != 1 || !address.assign(paths.front()))
        return {};
    ipc::channel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(socket.get(), address.get(), address.size()) != 0)
        return {};
    return socket;
}

bool sendAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += std::size_t(sent);
    }
    return true;
}

ipc::channel::ChannelClient::SendResult sendWhileServing(ipc::channel::ChannelServer &server,
                                                         ipc::channel::ChannelClient &client, const std::string &text)
{
    auto result = std::async(std::launch::async, [&] { return client.send(1, text); });
    // Bounded, so that a server that never answers fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready
           && std::chrono::steady_clock::now() < deadline)
        server.service(10);
    if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        server.stop(); // hangs up on the blocked send; the test then sees Broken
    return result.get();
}

DescriptorsUsedUp::DescriptorsUsedUp()
{
    if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
        return;
    // Fill every free descriptor below a small limit, so that none is left for accept.
    rlimit lowered = m_saved;
    lowered.rlim_cur = 256;
    if (lowered.rlim_cur > m_saved.rlim_cur || ::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
        return;
    for (;;) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        m_fillers.push_back(fd);
    }
    m_active = errno == EMFILE;
}

DescriptorsUsedUp::~DescriptorsUsedUp()
{
    for (int fd : m_fillers)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &m_saved);
}

FakeEndpoint::FakeEndpoint(const std::string &serverId)
{
    const auto folder = ipc::channel::channelFolder(ipc::channel::FolderUse::Create);
    if (!folder)
        throw std::runtime_error("no channel folder");
    m_path = *folder + '/' + ipc::channel::endpointFileName(ipc::channel::endpointKey(serverId), ::getpid(), 999999);
    sockaddr_un address {};
    ipc::channel::makeSocketAddress(m_path, address);
    m_listener.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::bind(m_listener.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener.get(), 4) != 0)
        throw std::runtime_error("cannot listen at " + m_path);
}

FakeEndpoint::~FakeEndpoint()
{
    ::unlink(m_path.c_str());
}

bool FakeEndpoint::acceptClient()
{
    m_client.reset(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    return m_client.isValid();
}

std::optional<ipc::channel::ChannelMessage> FakeEndpoint::readFrame()
{
    ipc::channel::ChannelMessage message;
    for (;;) {
        const auto status = m_decoder.next(message);
        if (status == ipc::channel::FrameDecoder::Status::Frame)
            return message;
        if (status != ipc::channel::FrameDecoder::Status::NeedMore)
            return std::nullopt;
        char buffer[4096];
        const ssize_t got = ::recv(m_client.get(), buffer, sizeof buffer, 0);
        if (got <= 0)
            return std::nullopt;
        m_decoder.append(buffer, std::size_t(got));
    }
}

void FakeEndpoint::answer(char byte)
{
    ::send(m_client.get(), &byte, 1, MSG_NOSIGNAL);
}

} // namespace ipctest
