#include "routines/appfolders.h"
#include "temporaryuserfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class AppFolders : public TemporaryUserFolders
{
protected:
    void writeFile(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("x"), 1);
    }
};

TEST_F(AppFolders, ConfigFolderIsMadeInTheSettingsFolderWithATrailingSlash)
{
    const QString expected = configFolder() + QStringLiteral("/Quarbeck/Corvana64/");
    EXPECT_EQ(GetAppDataDir(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(GetAppDataDir(), expected);

    TRoutinesSetup viewer;
    viewer.appDataSubFolder = QStringLiteral("Pelgrane/Pagelyn");
    SetupRoutines(viewer);
    EXPECT_EQ(GetAppDataDir(), configFolder() + QStringLiteral("/Pelgrane/Pagelyn/"));
}

TEST_F(AppFolders, FallsBackToTheHomeFolderAndIsEmptyWhenNothingCanBeMade)
{
    // A file where the settings folder should be: it cannot hold the configuration folder.
    writeFile(configFolder());
    EXPECT_EQ(GetAppDataDir(), homeFolder() + QStringLiteral("/Quarbeck/Corvana64/"));

    const QString blocked = rootFolder() + QStringLiteral("/blocked");
    writeFile(blocked);
    qputenv("HOME", QFile::encodeName(blocked));
    EXPECT_EQ(GetAppDataDir(), "");
}

TEST_F(AppFolders, DeleteDirectoryRemovesTheTreeButNotWhatLinksPointTo)
{
    const QString outside = rootFolder() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + QStringLiteral("/keep.txt"));

    const QString tree = rootFolder() + QStringLiteral("/Temp_1");
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/sub/deeper")));
    writeFile(tree + QStringLiteral("/a.txt"));
    writeFile(tree + QStringLiteral("/sub/deeper/b.txt"));
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/sub/to-outside")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), tree + QStringLiteral("/keep-link")));

    EXPECT_TRUE(DeleteDirectory(nullptr, tree + QLatin1Char('/')));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST_F(AppFolders, DeleteDirectoryRefusesWhatIsNoFolderOfItsOwn)
{
    EXPECT_FALSE(DeleteDirectory(nullptr, rootFolder() + QStringLiteral("/missing/")));
    EXPECT_FALSE(DeleteDirectory(nullptr, QString()));

    const QString target = rootFolder() + QStringLiteral("/target");
    ASSERT_TRUE(QDir().mkpath(target));
    writeFile(target + QStringLiteral("/keep.txt"));
    const QString link = rootFolder() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(DeleteDirectory(nullptr, link + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/keep.txt")));
}

} // namespace
