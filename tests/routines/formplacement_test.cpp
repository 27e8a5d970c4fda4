// Built with the file version 2.1.0.4, so the instance key exists.
#include "routines/formplacement.h"
#include "routines/versionroutines.h"
#include "platform/registry.h"
#include "platform/versioninfo.h"
#include "temporaryuserfolders.h"

#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <vector>

namespace {

const platform::FixedMonitorSource fullHd({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});

std::unique_ptr<platform::RegistryKey> openKey(const QString &path)
{
    return platform::RegistryKey::open(path, false);
}

class FormPlacement : public TemporaryUserFolders
{
};

// Counts how often a file is replaced by a rename (how QSettings stores it), with inotify.
class FileReplacements
{
public:
    explicit FileReplacements(const QString &path) : m_name(QFileInfo(path).fileName().toLocal8Bit())
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                           IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileReplacements()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool watching() const { return m_fd >= 0; }
    // Renames onto the file and writes closed on it, seen so far.
    int count()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return m_count;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd = -1;
    int m_count = 0;
    QByteArray m_name;
};

TEST_F(FormPlacement, InstanceKeyIsBuiltOnceFromTheMajorVersionAndTheInstanceNumber)
{
    EXPECT_EQ(GetInstanceRegKey(), "SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst0");

    int instance = 3;
    TRoutinesSetup setup;
    setup.instanceNo = [&instance] { return instance; };
    SetupRoutines(setup);
    EXPECT_EQ(GetInstanceRegKey(), "SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst3");
    instance = 4;
    EXPECT_EQ(GetInstanceRegKey(), "SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst3");
    ReleaseInstanceRegKey();
    EXPECT_EQ(GetInstanceRegKey(), "SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst4");
}

TEST_F(FormPlacement, BoundsPositionsAndIntegersRoundTripUnderTheirValueNames)
{
    int top = 11, left = 22, width = 33, height = 44;
    EXPECT_FALSE(RestoreFormBounds("main", top, left, width, height, fullHd));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({11, 22, 33, 44}));
    EXPECT_FALSE(RestoreFormPos("search", left, top, fullHd));
    EXPECT_EQ(ReadRegInt("MainSplitter_1", -7), -7);

    SaveFormBounds("main", 100, 200, 800, 600);
    SaveFormPos("search", 300, 400);
    WriteRegInt("MainSplitter_1", 250);

    EXPECT_TRUE(RestoreFormBounds("main", top, left, width, height, fullHd));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({100, 200, 800, 600}));
    EXPECT_TRUE(RestoreFormPos("search", left, top, fullHd));
    EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({300, 400}));
    EXPECT_EQ(ReadRegInt("MainSplitter_1", -7), 250);

    const auto key = openKey("SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst0");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readInt("PosTop_main"), 100);
    EXPECT_EQ(key->readInt("PosLeft_main"), 200);
    EXPECT_EQ(key->readInt("DimWidth_main"), 800);
    EXPECT_EQ(key->readInt("DimHeight_main"), 600);
    EXPECT_EQ(key->readInt("leftPos_search"), 300);
    EXPECT_EQ(key->readInt("topPos_search"), 400);
    EXPECT_EQ(key->readInt("MainSplitter_1"), 250);
}

TEST_F(FormPlacement, RestoredBoundsAreFittedToTheMonitors)
{
    // Stored on a monitor that is gone: back onto the only one, ending at its right edge.
    SaveFormBounds("main", 100, 3000, 800, 600);
    SaveFormPos("search", 1920, 50);
    int top = 0, left = 0, width = 0, height = 0;
    ASSERT_TRUE(RestoreFormBounds("main", top, left, width, height, fullHd));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({100, 1120, 800, 600}));
    ASSERT_TRUE(RestoreFormPos("search", left, top, fullHd));
    EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({0, 50}));
}

TEST_F(FormPlacement, HugeStoredSizesAreCutToTheWorkArea)
{
    // Stored values are outside input: a hand-edited or corrupted size must not make a window
    // that no monitor can show.
    SaveFormBounds("main", 10, 20, 999999999, 999999999);
    int top = 0, left = 0, width = 0, height = 0;
    ASSERT_TRUE(RestoreFormBounds("main", top, left, width, height, fullHd));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({0, 0, 1920, 1040}));

    struct Case
    {
        int stored;
        ExtentAxis axis;
        int expected;
    };
    for (const Case &c : {Case{999999999, ExtentAxis::Vertical, 1040}, Case{999999999, ExtentAxis::Horizontal, 1920},
                          Case{300, ExtentAxis::Vertical, 300}, Case{-5, ExtentAxis::Vertical, 77}}) {
        WriteRegInt("mainpanel", c.stored);
        EXPECT_EQ(ReadRegExtent("mainpanel", 77, c.axis, fullHd), c.expected) << c.stored;
    }
    EXPECT_EQ(ReadRegExtent("missing", 77, ExtentAxis::Vertical, fullHd), 77);
}

TEST_F(FormPlacement, AWindowsValuesAreStoredInOneRewrite)
{
    // Every rewrite of the shared file takes a lock; many starts at once wait on each other.
    SaveFormBounds("warm", 1, 2, 3, 4); // the file and its folder exist from here on
    const QString file = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Quarbeck/Corvana64/registry.ini";
    ASSERT_TRUE(QFile::exists(file));
    FileReplacements replacements(file);
    ASSERT_TRUE(replacements.watching());
    WriteRegInt("single", 1);
    const int oneValue = replacements.count();
    ASSERT_GT(oneValue, 0);
    SaveFormBounds("main", 100, 200, 800, 600);
    EXPECT_EQ(replacements.count() - oneValue, oneValue) << "four values, written as one";
    SaveFormBounds("main", 100, 200, 800, 600);
    WriteRegInt("single", 1);
    EXPECT_EQ(replacements.count(), 2 * oneValue) << "values stored already are not written again";
    int top = 0, left = 0, width = 0, height = 0;
    ASSERT_TRUE(RestoreFormBounds("main", top, left, width, height, fullHd));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({100, 200, 800, 600}));
}

TEST_F(FormPlacement, AMissingOrUnreadableValueStopsTheRestoreAfterTheValuesBeforeIt)
{
    WriteRegInt("PosTop_half", 10);
    WriteRegInt("PosLeft_half", 20);
    WriteRegInt("leftPos_half", 30);
    int top = 1, left = 2, width = 3, height = 4;
    EXPECT_FALSE(RestoreFormBounds("half", top, left, width, height, fullHd));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({10, 20, 3, 4}));
    left = 5;
    top = 6;
    EXPECT_FALSE(RestoreFormPos("half", left, top, fullHd));
    EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({30, 6}));

    const auto key = platform::RegistryKey::open("SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst0", true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->writeString("Edited", "twelve"));
    EXPECT_EQ(ReadRegInt("Edited", 12), 12);
}

TEST_F(FormPlacement, InstancesAndProgramsKeepTheirOwnValues)
{
    int instance = 1;
    TRoutinesSetup corvana;
    corvana.instanceNo = [&instance] { return instance; };
    SetupRoutines(corvana);
    WriteRegInt("Width_1", 111);
    instance = 2;
    ReleaseInstanceRegKey();
    EXPECT_EQ(ReadRegInt("Width_1", -1), -1);
    WriteRegInt("Width_1", 222);

    // A program with its own key and no instance numbers.
    TRoutinesSetup viewer;
    viewer.instanceKeyPattern = QStringLiteral("SOFTWARE\\Pelgrane\\Nibblet\\v%1\\Inst%2");
    viewer.appDataSubFolder = QStringLiteral("Pelgrane/Nibblet");
    SetupRoutines(viewer);
    EXPECT_EQ(GetInstanceRegKey(), "SOFTWARE\\Pelgrane\\Nibblet\\v2\\Inst0");
    SaveFormBounds("nibblet_main", 1, 2, 3, 4);

    EXPECT_EQ(openKey("SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst1")->readInt("Width_1"), 111);
    EXPECT_EQ(openKey("SOFTWARE\\Quarbeck\\Corvana64\\v2\\Inst2")->readInt("Width_1"), 222);
    const auto viewerKey = openKey("SOFTWARE\\Pelgrane\\Nibblet\\v2\\Inst0");
    ASSERT_TRUE(viewerKey);
    EXPECT_EQ(viewerKey->readInt("DimHeight_nibblet_main"), 4);
    EXPECT_FALSE(viewerKey->valueExists("Width_1"));
}

TEST_F(FormPlacement, OnlyTheProgramFileHasVersionInformation)
{
    TMyFileInfo info;
    ASSERT_TRUE(GetVersionInfo(platform::programFilePath(), info));
    EXPECT_EQ(info.FileVersion, "2.1.0.4");
    EXPECT_EQ(info.ProductVersion, "2.1.0.4");
    EXPECT_EQ(info.CompanyName, "Quarbeck");
    EXPECT_EQ(info.ProductName, "Corvana64");
    EXPECT_EQ(info.OriginalFilename, "routines_placement_test");
    EXPECT_EQ(GetMajorVersion(), "2");
    EXPECT_EQ(GetFileVersionString(), "2.1.0.4");

    // The program reached through a link is still the program.
    const QString link = rootFolder() + QStringLiteral("/program-link");
    ASSERT_TRUE(QFile::link(platform::programFilePath(), link));
    TMyFileInfo linked;
    EXPECT_TRUE(GetVersionInfo(link, linked));
    EXPECT_EQ(linked.FileVersion, "2.1.0.4");

    TMyFileInfo other;
    other.Comments = QStringLiteral("kept");
    const QString otherFile = rootFolder() + QStringLiteral("/other");
    QFile file(otherFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString &name : {otherFile, QStringLiteral("/no/such/file"), QString()}) {
        EXPECT_FALSE(GetVersionInfo(name, other)) << name.toStdString();
        EXPECT_EQ(other.Comments, "kept");
        EXPECT_TRUE(other.FileVersion.isEmpty());
    }
}

TEST(MajorVersion, IsTheTextBeforeTheFirstDot)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"2.1.0.4", "2"}, {"2.7.0.100", "2"}, {"10.0", "10"}, {"2", ""}, {"", ""}, {".5", ""},
    };
    for (const auto &[version, major] : cases)
        EXPECT_EQ(MajorVersionOf(version), major) << version.toStdString();
}

} // namespace
