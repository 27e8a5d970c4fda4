#include "corvana/instancepaths.h"
#include "corvana/instancestart.h"
#include "corvana/instancemarker.h"
#include "corvana/main.h"
#include "ipc/channel/channelfolder.h"
#include "ipc/channel/endpointname.h"
#include "ipc/channel/frame.h"

#include "tests/support/namedcases.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <poll.h>
#include <sys/socket.h>

#include <set>

namespace {

using testsupport::PrintTo;

struct InstanceCase
{
    const char *name;
    QStringList params;
    std::set<int> running;
    int expected;
};

class InstanceChoice : public ::testing::TestWithParam<InstanceCase>
{
};

TEST_P(InstanceChoice, FollowsTheCommandLineAndTheRunningInstances)
{
    const InstanceCase &c = GetParam();
    const int chosen =
        ChooseInstanceNo(ParseInstanceRequest(c.params), [&](int n) { return c.running.count(n) > 0; });
    EXPECT_EQ(chosen, c.expected);
}

const std::set<int> allTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceChoice,
    ::testing::Values(InstanceCase {"FirstStart", {}, {}, 1}, InstanceCase {"GapIsTaken", {}, {1, 3}, 2},
                      InstanceCase {"AllTaken", {}, allTen, InstanceAllTaken},
                      InstanceCase {"AskedAndRunning", {"-I", "3"}, {3}, InstanceAlreadyRunning},
                      InstanceCase {"AskedAndFree", {"-I", "3"}, {}, 3},
                      InstanceCase {"LowerCaseFlag", {"-i", "3"}, {}, 3},
                      InstanceCase {"AskedZero", {"-I", "0"}, {}, InstanceOutOfRange},
                      InstanceCase {"AskedNegative", {"-I", "-5"}, {}, InstanceOutOfRange},
                      InstanceCase {"AskedMinusOne", {"-I", "-1"}, {}, InstanceOutOfRange},
                      InstanceCase {"AskedEleven", {"-I", "11"}, {}, InstanceOutOfRange},
                      InstanceCase {"AskedTenAllOthersTaken", {"-I", "10"}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
                      InstanceCase {"NoWholeNumber", {"-I", "abc"}, {1}, 2},
                      InstanceCase {"NoWholeNumberWithFraction", {"-I", "2.0"}, {}, 1},
                      InstanceCase {"BeyondThirtyTwoBits", {"-I", "99999999999"}, {}, 1},
                      InstanceCase {"JoinedToTheFlag", {"-I3"}, {}, 1},
                      InstanceCase {"FlagAtTheEnd", {"-I"}, {}, 1},
                      InstanceCase {"LastRequestWins", {"-I", "4", "-I", "6"}, {}, 6},
                      InstanceCase {"FlagAfterFlag", {"-I", "-I", "5"}, {}, 5},
                      InstanceCase {"OtherOptionsChangeNothing", {"-M", "-IPC", "-I", "7", "-m", "-ipc"}, {}, 7},
                      InstanceCase {"FileAndOpenOption", {"a.log", "-f", "b.log"}, {1}, 2}),
    testsupport::CaseName());

TEST(InstanceChoice, AnAskedNumberIsProbedOnlyWhenItIsAboveZero)
{
    int probes = 0;
    EXPECT_EQ(ChooseInstanceNo({true, 0}, [&](int) { return ++probes, false; }), InstanceOutOfRange);
    EXPECT_EQ(probes, 0);
    // A number above ten is probed first: one that some server holds counts as running.
    EXPECT_EQ(ChooseInstanceNo({true, 11}, [](int n) { return n == 11; }), InstanceAlreadyRunning);
}

TEST(InstanceChoice, MessagesOfARefusedStart)
{
    EXPECT_EQ(InstanceRefusalMessage(InstanceAllTaken),
              "Corvana64 could not be started - too many instances!\r\nNote: max. 10 instances allowed");
    EXPECT_EQ(InstanceRefusalMessage(InstanceAlreadyRunning),
              "Corvana64 could not be started - instance already running! ");
    EXPECT_EQ(InstanceRefusalMessage(InstanceOutOfRange),
              "Corvana64 could not be started - invalid instance!\r\nNote: instance 1..10 allowed");
    EXPECT_TRUE(InstanceRefusalMessage(4).isEmpty());
    EXPECT_EQ(InstanceServerId(10), "Quarbeck_Corvana64_10");
}

TEST(InstancePaths, EveryPathOfInstanceSeven)
{
    const TInstancePaths p = BuildInstancePaths("/cfg/", "/prog/", 7);
    EXPECT_EQ(p.SettingsFileName, "/cfg/corvana.ini");
    EXPECT_EQ(p.ResultFolder, "/cfg/Result/");
    EXPECT_EQ(p.TempFolder, "/cfg/Temp_7/");
    EXPECT_EQ(p.PlayerProcFolder, "/cfg/PlayerProc_7/");
    EXPECT_EQ(p.DirectProcFolder, "/cfg/DirectProc_7/");
    EXPECT_EQ(p.ProfileProcFolder, "/cfg/ProfileProc_7/");
    EXPECT_EQ(p.DecoderDllFolder, "/cfg/DecoderDll/");
    EXPECT_EQ(p.ProcessorDllFolder, "/cfg/ProcessorDll/");
    EXPECT_EQ(p.DecoderXmlFile, "/cfg/decoder.xml");
    EXPECT_EQ(p.ProgDecoderDllFolder, "/prog/DecoderDll/");
    EXPECT_EQ(p.DecoderBtnXmlFile, "/cfg/decoderbtn.xml");
    EXPECT_EQ(p.FltListXmlFile, "/cfg/fltlist.xml");
    EXPECT_EQ(p.PreprocXmlName, "preproc.xml");
    EXPECT_EQ(p.PreprocXmlFile, "/cfg/preproc.xml");
    EXPECT_EQ(p.ProgPreProcessorDllFolder, "/prog/PreProcessorDll/");
    EXPECT_EQ(p.ProfileXmlFile, "/cfg/decoder_profile.xml");
    EXPECT_EQ(p.ProgProfileFolder, "/prog/Profile/");
    EXPECT_EQ(p.ViewerExePath, "/prog/Pagelyn/Pagelyn");
    EXPECT_EQ(p.FileListFile, "/cfg/filelist.txt");
    EXPECT_EQ(p.ResultViewerXmlFile, "/cfg/resultviewer.xml");
    EXPECT_EQ(InstanceSettingsFileName(p.ConfigFolder, 7), "/cfg/corvana_7.ini");
}

TEST(InstancePaths, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("cfg"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QString failed;
    EXPECT_FALSE(CreateInstanceFolders(BuildInstancePaths(dir.filePath("cfg") + "/", "/prog/", 1), &failed));
    EXPECT_EQ(failed, dir.filePath("cfg") + "/");

    const TInstancePaths good = BuildInstancePaths(dir.filePath("ok") + "/", "/prog/", 2);
    ASSERT_TRUE(CreateInstanceFolders(good, &failed));
    for (const QString &folder : good.FoldersToCreate())
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

TEST(MainStart, TheLastOpenOptionNamesTheStartFile)
{
    EXPECT_EQ(StartFileParameter({"-f", "a.log", "b.log", "-f", "c.log"}), QString("c.log"));
    EXPECT_EQ(StartFileParameter({"-F", "a.log"}), std::nullopt);
    EXPECT_EQ(StartFileParameter({"a.log", "-f"}), std::nullopt);
}

TEST(MainStatus, LiveStatusTexts)
{
    const TLiveStatusTexts none = LiveStatusTexts(false, 5, 10, 3);
    EXPECT_EQ(none.FileSize, "0 / 0");
    EXPECT_EQ(none.Percent, "0%");
    EXPECT_EQ(none.Chunks, "0");
    const TLiveStatusTexts some = LiveStatusTexts(true, 1234567, 2469135, 2);
    EXPECT_EQ(some.FileSize, "1.234.567 / 2.469.135");
    EXPECT_EQ(some.Percent, "49%"); // truncated, not rounded
    EXPECT_EQ(some.Chunks, "2");
    EXPECT_EQ(LiveStatusTexts(true, 7, 0, 1).Percent, "0%");
    // A file truncated under the view is smaller than what was loaded.
    EXPECT_EQ(LiveStatusTexts(true, 2330030, 1000, 1).Percent, "100%");
    EXPECT_EQ(LiveStatusTexts(true, 1000, 1000, 1).Percent, "100%");
}

} // namespace

namespace {

// The instance marker's endpoint, reached with a raw socket.
ipc::channel::UniqueFd connectToMarker(std::int32_t n)
{
    const auto folder = ipc::channel::channelFolder(ipc::channel::FolderUse::Lookup);
    if (!folder)
        return {};
    const std::string key = ipc::channel::endpointKey(InstanceServerId(n).toStdString());
    for (const auto &entry : std::filesystem::directory_iterator(*folder)) {
        const auto name = ipc::channel::parseEndpointFileName(entry.path().filename().string());
        if (!name || name->key != key)
            continue;
        ipc::channel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address {};
        if (ipc::channel::makeSocketAddress(entry.path().string(), address)
            && ::connect(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            return socket;
    }
    return {};
}

} // namespace

// A marker receives nothing of use, so a sender that announces more than a short text is refused
// at its header, before any of its bytes are buffered.
TEST(InstanceMarker, RefusesALargeFrameAtItsHeader)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    TInstanceClaim claim = ClaimInstance({});
    ASSERT_EQ(claim.InstanceNo, 1);
    ASSERT_TRUE(claim.Marker);

    const ipc::channel::UniqueFd raw = connectToMarker(1);
    ASSERT_TRUE(raw.isValid());
    const auto header = ipc::channel::encodeFrameHeader(1, 64u << 10);
    ASSERT_EQ(::send(raw.get(), header.data(), header.size(), MSG_NOSIGNAL), ssize_t(header.size()));
    pollfd answered {raw.get(), POLLIN, 0};
    for (int round = 0; round < 40 && ::poll(&answered, 1, 0) == 0; ++round)
        claim.Marker->service(50);
    char answer = 42;
    EXPECT_EQ(::recv(raw.get(), &answer, 1, MSG_DONTWAIT), 1);
    EXPECT_EQ(answer, ipc::channel::kAnswerRefused);
    EXPECT_TRUE(claim.Marker->takeFailure());
    claim.Marker.reset();
    qunsetenv("XDG_RUNTIME_DIR");
}
