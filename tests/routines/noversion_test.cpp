// Built without version information: the instance key stays empty.
#include "routines/formplacement.h"
#include "routines/versionroutines.h"
#include "platform/registry.h"
#include "platform/versioninfo.h"
#include "temporaryuserfolders.h"

#include <QDir>

#include <vector>

namespace {

class WithoutVersion : public TemporaryUserFolders
{
};

TEST_F(WithoutVersion, NoVersionNoKeyAndNothingIsStoredOrRestored)
{
    TMyFileInfo info;
    info.FileVersion = QStringLiteral("kept");
    EXPECT_FALSE(GetVersionInfo(platform::programFilePath(), info));
    EXPECT_EQ(info.FileVersion, "kept");
    EXPECT_EQ(GetMajorVersion(), "");
    EXPECT_EQ(GetFileVersionString(), "");
    EXPECT_EQ(GetInstanceRegKey(), "");

    SaveFormBounds("main", 1, 2, 3, 4);
    SaveFormPos("search", 5, 6);
    WriteRegInt("Splitter", 7);
    EXPECT_FALSE(QDir(configFolder()).exists()) << "nothing may have been written";

    // Values that a key built from an empty version would find must stay unread.
    for (const QString path : {"SOFTWARE\\Quarbeck\\Corvana64\\v\\Inst0", "SOFTWARE\\Quarbeck\\Corvana64\\v\\Inst"}) {
        const auto key = platform::RegistryKey::open(path, true);
        ASSERT_TRUE(key);
        for (const char *name : {"PosTop_main", "PosLeft_main", "DimWidth_main", "DimHeight_main",
                                 "leftPos_search", "topPos_search", "Splitter"})
            ASSERT_TRUE(key->writeInt(name, 99));
    }
    const platform::FixedMonitorSource monitor({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    int top = 10, left = 20, width = 30, height = 40;
    EXPECT_FALSE(RestoreFormBounds("main", top, left, width, height, monitor));
    EXPECT_FALSE(RestoreFormPos("search", left, top, monitor));
    EXPECT_EQ(std::vector<int>({top, left, width, height}), std::vector<int>({10, 20, 30, 40}));
    EXPECT_EQ(ReadRegInt("Splitter", -1), -1);
}

} // namespace
