// Starts the real program (its test build) as child processes on the offscreen platform, each
// test with its own configuration, runtime and home folders.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kRegistryKey = QStringLiteral("SOFTWARE\\Quarbeck\\Corvana64\\v1\\Inst1");

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *folder : {"cfg", "run", "home"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The test reads the registry the program writes.
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toLocal8Bit());
    }

    void TearDown() override
    {
        for (auto &child : children) {
            if (child->state() == QProcess::NotRunning)
                continue;
            child->terminate();
            if (!child->waitForFinished(15000)) {
                child->kill();
                child->waitForFinished(5000);
            }
        }
    }

    QString configFolder() const { return dir.filePath("cfg/Quarbeck/Corvana64") + "/"; }
    QString readyFile(int k) const { return dir.filePath(QString("ready_%1").arg(k)); }
    QString dialogLog(int k) const { return dir.filePath(QString("dialogs_%1").arg(k)); }

    QProcess *start(int k, const QStringList &args, const QString &screenshot = {})
    {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("cfg"));
        env.insert("XDG_RUNTIME_DIR", runtimeFolder.isEmpty() ? dir.filePath("run") : runtimeFolder);
        env.insert("HOME", dir.filePath("home"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("CORVANA_TEST_DIALOG_LOG", dialogLog(k));
        env.insert("CORVANA_TEST_READY", readyFile(k));
        if (!screenshot.isEmpty())
            env.insert("CORVANA_TEST_SCREENSHOT", screenshot);
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(CORVANA_PROGRAM, args);
        children.push_back(std::move(child));
        return children.back().get();
    }

    // The instance number child k reported once its main window was up; 0 when it never did.
    int instanceOf(int k, QProcess *child)
    {
        const bool ready = QTest::qWaitFor(
            [&] { return QFileInfo::exists(readyFile(k)) || child->state() == QProcess::NotRunning; }, 30000);
        QFile file(readyFile(k));
        if (!ready || !file.open(QIODevice::ReadOnly))
            return 0;
        return file.readAll().toInt();
    }

    // The message boxes of a child that ends by itself.
    QStringList dialogsOfEndedChild(int k, QProcess *child)
    {
        EXPECT_TRUE(child->waitForFinished(30000));
        return dialogsOf(k);
    }

    // The message boxes child k has shown so far.
    QStringList dialogsOf(int k)
    {
        QFile file(dialogLog(k));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    void closeNormally(QProcess *child)
    {
        ::kill(pid_t(child->processId()), SIGTERM);
        ASSERT_TRUE(child->waitForFinished(30000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0);
    }

    QTemporaryDir dir;
    QString runtimeFolder; // the children's XDG_RUNTIME_DIR when set, else dir/run
    std::vector<std::unique_ptr<QProcess>> children;
};

TEST_F(ProgramTest, FirstStartTakesOneAndASecondCopyTwo)
{
    QDir().mkpath(SCREENSHOT_FOLDER);
    const QString screenshot = QString(SCREENSHOT_FOLDER) + "/main_window.png";
    QFile::remove(screenshot);
    QProcess *first = start(1, {}, screenshot);
    ASSERT_EQ(instanceOf(1, first), 1);
    QProcess *second = start(2, {});
    ASSERT_EQ(instanceOf(2, second), 2);
    for (const char *folder : {"Temp_1", "PlayerProc_1", "DirectProc_1", "ProfileProc_1", "Temp_2", "Result",
                               "DecoderDll", "ProcessorDll"})
        EXPECT_TRUE(QFileInfo(configFolder() + folder).isDir()) << folder;
    const QImage picture(screenshot);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 900);
}

TEST_F(ProgramTest, AskedNumbersThatCannotBeHadAreRefused)
{
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    const struct
    {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"-I", "1"}, "plain|Corvana64|Corvana64 could not be started - instance already running! "},
        {{"-i", "11"}, "plain|Corvana64|Corvana64 could not be started - invalid instance!\\r\\nNote: instance 1..10 allowed"},
        {{"-I", "0"}, "plain|Corvana64|Corvana64 could not be started - invalid instance!\\r\\nNote: instance 1..10 allowed"},
        {{"-I", "-1"}, "plain|Corvana64|Corvana64 could not be started - invalid instance!\\r\\nNote: instance 1..10 allowed"},
    };
    int k = 10;
    for (const auto &c : cases) {
        QProcess *refused = start(++k, c.args);
        EXPECT_EQ(dialogsOfEndedChild(k, refused), QStringList {c.message}) << c.args.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(readyFile(k)));
    }
}

TEST_F(ProgramTest, TenRunningCopiesLeaveNoNumberForTheEleventh)
{
    std::vector<QProcess *> running;
    for (int k = 1; k <= 10; ++k)
        running.push_back(start(k, {}));
    std::set<int> numbers;
    for (int k = 1; k <= 10; ++k)
        numbers.insert(instanceOf(k, running[k - 1]));
    EXPECT_EQ(numbers, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QProcess *eleventh = start(11, {});
    EXPECT_EQ(dialogsOfEndedChild(11, eleventh),
              QStringList {"plain|Corvana64|Corvana64 could not be started - too many instances!\\r\\nNote: max. 10 "
                           "instances allowed"});
}

TEST_F(ProgramTest, AKilledCopyFreesItsNumber)
{
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    first->kill();
    ASSERT_TRUE(first->waitForFinished(10000));
    QProcess *next = start(2, {});
    EXPECT_EQ(instanceOf(2, next), 1);
}

TEST_F(ProgramTest, ClosingSavesTheSettingsAndBoundsAndRemovesTheInstanceFolders)
{
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    closeNormally(first);
    QFile ini(configFolder() + "corvana_1.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    EXPECT_TRUE(settings.startsWith("[Main]\nVersion=1.0\n"));
    EXPECT_TRUE(settings.contains("PipeName=Corvana_Pipe_1\n"));
    for (const char *folder : {"Temp_1", "PlayerProc_1", "DirectProc_1", "ProfileProc_1"})
        EXPECT_FALSE(QFileInfo::exists(configFolder() + folder)) << folder;
    EXPECT_TRUE(QFileInfo(configFolder() + "Result").isDir());

    const auto key = platform::RegistryKey::open(kRegistryKey, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readInt("PosLeft_corvana_main_1"), 200);
    EXPECT_EQ(key->readInt("PosTop_corvana_main_1"), 200);
    EXPECT_EQ(key->readInt("DimHeight_corvana_main_1"), 600);
    EXPECT_EQ(key->readInt("DimWidth_corvana_main_1"), 900); // the window's minimum width
    EXPECT_TRUE(key->readInt("MainSplitter_1").has_value());
    EXPECT_TRUE(key->readInt("corvana_mainpanel_1").has_value());
}

TEST_F(ProgramTest, StoredBoundsComeBackFittedToTheMonitors)
{
    {
        const auto key = platform::RegistryKey::open(kRegistryKey, true);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeInt("PosLeft_corvana_main_1", 5000));
        ASSERT_TRUE(key->writeInt("PosTop_corvana_main_1", 4000));
        ASSERT_TRUE(key->writeInt("DimWidth_corvana_main_1", 950));
        ASSERT_TRUE(key->writeInt("DimHeight_corvana_main_1", 450));
    }
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    closeNormally(first);
    const auto key = platform::RegistryKey::open(kRegistryKey, false);
    ASSERT_TRUE(key);
    const int left = key->readInt("PosLeft_corvana_main_1").value_or(-1);
    const int top = key->readInt("PosTop_corvana_main_1").value_or(-1);
    // The offscreen platform has one 800 x 600 monitor.
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 800);
    EXPECT_GE(top, 0);
    EXPECT_LT(top, 600);
    // Cut to the monitor's width, then widened to the window's least width of 900.
    EXPECT_EQ(key->readInt("DimWidth_corvana_main_1"), 900);
    EXPECT_EQ(key->readInt("DimHeight_corvana_main_1"), 450);
}

TEST_F(ProgramTest, StartsUnderALongRuntimeFolder)
{
    // Endpoint paths longer than a socket address once left no instance number to take.
    runtimeFolder = dir.filePath("run/" + QString(100, 'r') + "/" + QString(100, 'u'));
    ASSERT_TRUE(QDir().mkpath(runtimeFolder));
    for (QString folder = runtimeFolder; folder != dir.filePath("run"); folder = QFileInfo(folder).path())
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    QProcess *second = start(2, {});
    EXPECT_EQ(instanceOf(2, second), 2);
}

TEST_F(ProgramTest, HugeStoredSizesAreCutToTheMonitor)
{
    {
        const auto key = platform::RegistryKey::open(kRegistryKey, true);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeInts({{"PosLeft_corvana_main_1", 0},
                                    {"PosTop_corvana_main_1", 0},
                                    {"DimWidth_corvana_main_1", 999999999},
                                    {"DimHeight_corvana_main_1", 999999999},
                                    {"corvana_mainpanel_1", 999999999}}));
    }
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    closeNormally(first);
    const auto key = platform::RegistryKey::open(kRegistryKey, false);
    ASSERT_TRUE(key);
    // The offscreen platform has one 800 x 800 monitor; the window is at least 900 wide, and
    // its bars add to the panel's height.
    EXPECT_LE(key->readInt("DimWidth_corvana_main_1").value_or(-1), 900);
    EXPECT_LE(key->readInt("DimHeight_corvana_main_1").value_or(-1), 1000);
    EXPECT_LE(key->readInt("corvana_mainpanel_1").value_or(-1), 800);
    EXPECT_GE(key->readInt("corvana_mainpanel_1").value_or(-1), 0);
}

TEST_F(ProgramTest, AnOddSettingsFileIsLeftAloneAndTheProgramStartsWithDefaults)
{
    const struct
    {
        const char *kind;
        std::function<bool(const QString &)> make;
        std::function<bool(const QString &)> stillThere;
        const char *reason;
    } cases[] = {
        {"FIFO", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         [](const QString &p) {
             struct stat info = {};
             return ::lstat(QFile::encodeName(p).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
         },
         "File could not be opened"},
        {"link to /dev/zero", [](const QString &p) { return QFile::link("/dev/zero", p); },
         [](const QString &p) { return QFileInfo(p).symLinkTarget() == "/dev/zero"; }, "File could not be opened"},
        {"folder", [](const QString &p) { return QDir().mkpath(p); }, [](const QString &p) { return QFileInfo(p).isDir(); },
         "It is a directory"},
    };
    int k = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(QDir().mkpath(configFolder()));
        const QString settings = configFolder() + "corvana_1.ini";
        const QString registry = dir.filePath("cfg/Quarbeck/Corvana64/registry.ini");
        ASSERT_TRUE(c.make(settings));
        ASSERT_TRUE(c.make(registry));
        QProcess *child = start(++k, {});
        ASSERT_EQ(instanceOf(k, child), 1);
        closeNormally(child); // a program stuck in opening a FIFO would not answer SIGTERM
        EXPECT_TRUE(c.stillThere(settings));
        EXPECT_TRUE(c.stillThere(registry));
        const QString told = QString("msg|Corvana64|could not save %1:\\r\\nCannot read \"%1\": %2")
                                 .arg(settings, c.reason);
        EXPECT_TRUE(dialogsOf(k).contains(told)) << told.toStdString();
        QFile::remove(settings);
        QFile::remove(registry);
        QDir().rmdir(settings);
        QDir().rmdir(registry);
    }
}

} // namespace

namespace {

long statusKiB(qint64 pid, const QByteArray &field)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// Writes all of Bytes; false once the peer has hung up.
bool writeAll(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= std::size_t(sent);
    }
    return true;
}

} // namespace

// Peers of our own user that announce the largest frame to the instance marker, send most of it
// and go silent: the running program does not buffer their bytes.
TEST_F(ProgramTest, StalledSendersToTheInstanceMarkerCostItNoMemory)
{
    QProcess *first = start(1, {});
    ASSERT_EQ(instanceOf(1, first), 1);
    const QDir channel(dir.filePath("run/Quarbeck_IpcChannel"));
    const QStringList markers = channel.entryList({"quarbeck_corvana64_1@*"}, QDir::System);
    ASSERT_EQ(markers.size(), 1);
    const QByteArray path = QFile::encodeName(channel.filePath(markers.first()));
    const long before = statusKiB(first->processId(), "VmRSS");
    ASSERT_GT(before, 0);

    // The channel's frame: "RLV1", kind 1 and 64 MiB, little-endian.
    const char header[12] = {'R', 'L', 'V', '1', 1, 0, 0, 0, 0, 0, 0, 4};
    const std::string body(60u << 20, 'm');
    std::vector<int> peers;
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        ASSERT_LT(std::size_t(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        peers.push_back(fd);
        writers.emplace_back([&, fd] {
            if (writeAll(fd, header, sizeof header))
                writeAll(fd, body.data(), body.size());
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    const long peak = statusKiB(first->processId(), "VmHWM");
    EXPECT_LT(peak - before, 32L * 1024) << "grew from " << before << " KiB to a peak of " << peak << " KiB";
    for (int fd : peers)
        ::close(fd);
    closeNormally(first);
}
