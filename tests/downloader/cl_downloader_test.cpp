// The update check's rules without a network: version comparison, the update list, where files
// land, the hand-over file and the shown version.
#include "downloader/cl_downloader.h"
#include "downloader/downloadfolder.h"
#include "downloader/handover.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace downloader;

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(CompareVersions, Table)
{
    const struct
    {
        const char *first, *second;
        int count;
        int expected;
    } cases[] = {
        {"1.2.3.4", "1.2.3.5", 3, 0},   // the build number is never compared
        {"1.3.0.0", "1.2.9.9", 3, 1},   // a higher second part wins over lower later parts
        {"1.2.9.9", "1.3.0.0", 3, 2},
        {"1.2.4", "1.2.3", 3, 1},       // the end of the text ends the last part
        {"1.2.3", "1.2.4", 3, 2},
        {"2.0.0.0", "10.0.0.0", 3, 2},  // numbers, not texts
        {"1.2.3.4", "1.2.3.4", 3, 0},
        {"5", "1.2.3", 3, 3},           // no separator
        {"1.2.3", "4", 3, 3},
        {"", "1.2.3", 3, 3},
        {"1.2.3", "1.2.3.0", 0, 3},
        {"2.0", "1.0", 3, 1},           // decided before the missing third part
        {"1-2-3", "1-2-2", 3, 1},
    };
    for (const auto &c : cases) {
        const QChar separator = QString(c.first).contains('-') ? '-' : '.';
        EXPECT_EQ(CompareVersions(c.first, c.second, c.count, separator), c.expected) << c.first << " vs " << c.second;
    }
}

TEST(CompareVersions, PartsThatAreNoNumbersRaise)
{
    for (const auto &[first, second] : {std::pair {"1.2", "1.2.0"}, std::pair {"1.x.3", "1.2.3"},
                                        std::pair {"1..3", "1.2.3"}, std::pair {"1.2.3", "1.-2.3"}})
        EXPECT_THROW(CompareVersions(first, second, 3, '.'), TVersionError) << first << " vs " << second;
}

TEST(ParseList, TakesTheLastEntryOfTheProgramIgnoringCase)
{
    QTemporaryDir dir;
    const QString list = writeFile(dir, "list.xml", R"(<?xml version="1.0"?>
<Quarbeck_download>
  <download_entry><appname>Corvana64</appname><fn>old.sh</fn><ver>1.0.0.0</ver><path>p/</path><url>https://a/</url></download_entry>
  <download_entry><appname>Nibblet</appname><fn>nib.sh</fn><ver>9.9.9.9</ver></download_entry>
  <other><appname>Corvana64</appname><fn>wrong.sh</fn></other>
  <download_entry><appname>corvana64</appname><fn>new
.sh</fn><ver>2.0.0.1&#13;</ver><sha256> ABCDEF01 </sha256></download_entry>
</Quarbeck_download>)");
    TUpdateInfo info;
    ASSERT_TRUE(ParseList(list, "Corvana64", info));
    EXPECT_EQ(info.ProgramName, "corvana64");
    EXPECT_EQ(info.FileName, "new.sh");
    EXPECT_EQ(info.NewVersion, "2.0.0.1");
    EXPECT_EQ(info.Path, "p/");       // kept from the earlier entry: the later one has none
    EXPECT_EQ(info.BaseUrl, "https://a/");
    EXPECT_EQ(info.Sha256, "abcdef01");
}

TEST(ParseList, RefusesOtherRootsAndBrokenFiles)
{
    QTemporaryDir dir;
    for (const QByteArray &content : {QByteArray("<other><download_entry><appname>A</appname></download_entry></other>"),
                                      QByteArray("<Quarbeck_download><download_entry>"), QByteArray()}) {
        TUpdateInfo info;
        EXPECT_FALSE(ParseList(writeFile(dir, "l.xml", content), "A", info)) << content.constData();
        EXPECT_TRUE(info.ProgramName.isEmpty());
    }
    TUpdateInfo info;
    EXPECT_FALSE(ParseList(dir.filePath("missing.xml"), "A", info));
}

TEST(TargetPaths, Table)
{
    QTemporaryDir dir;
    const QString existing = dir.path() + "/";
    const QString temp = "/tmp/Skiffet-abc/";
    EXPECT_EQ(ListTargetPath(existing + "list.xml", temp), existing + "list.xml");
    EXPECT_EQ(ListTargetPath("list.xml", temp), temp + "list.xml");
    EXPECT_EQ(ListTargetPath(existing + "nofolder/list.xml", temp), temp + existing + "nofolder/list.xml");
    EXPECT_EQ(ListTargetPath("", temp), "");

    const struct
    {
        const char *name;
        const char *expected; // nullptr: refused
    } files[] = {
        {"setup.sh", "setup.sh"},
        {"Download/v2/setup.sh", "setup.sh"},
        {"Download\\v2\\setup.sh", "setup.sh"},
        {"a/b\\setup.sh", "setup.sh"},
        {"", nullptr},
        {"Download/", nullptr},
        {"..", nullptr},
        {"x/..", nullptr},
        {"x\\.", nullptr},
    };
    for (const auto &f : files) {
        const std::optional<QString> path = UpdateFileTargetPath(f.name, temp);
        if (f.expected)
            EXPECT_EQ(path.value_or("none"), temp + f.expected) << f.name;
        else
            EXPECT_FALSE(path.has_value()) << f.name;
    }
}

TEST(DownloadFolder, IsPrivateAndFilesAreMadeAnewWithoutFollowingLinks)
{
    QTemporaryDir parent;
    const std::optional<TDownloadFolder> folder = TDownloadFolder::Create(parent.path());
    ASSERT_TRUE(folder);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder->Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link planted under the name is replaced, and what it pointed to stays untouched.
    const QString victim = writeFile(parent, "victim", "keep");
    const QString target = folder->Path() + "setup.sh";
    ASSERT_TRUE(QFile::link(victim, target));
    const int fd = CreateFileExclusively(target);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    folder->RemoveIfEmpty(); // not empty: stays
    EXPECT_TRUE(QDir(folder->Path()).exists());
    QFile::remove(target);
    folder->RemoveIfEmpty();
    EXPECT_FALSE(QDir(folder->Path()).exists());
}

TEST(IsPlainFileName, Table)
{
    for (const char *good : {"setup.sh", "a b", ".hidden", "..."})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    for (const char *bad : {"", ".", "..", "a/b", "/"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST(MaskBuildNumber, Table)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.2.3.4", "1.2.3.xxxx"}, {"10.20.30.4000", "10.20.30.xxxx"}, {"1.2", "1.xxxx"},
        {"5", "5"}, {"", ""}, {"1.2.", "1.2.xxxx"},
    };
    for (const auto &[version, shown] : cases)
        EXPECT_EQ(MaskBuildNumber(version), shown) << version;
}

TEST(ReadConfig, ReadsWhatTheLauncherWritesAndKeepsDefaultsForUnreadableElements)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "h.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<downloader_config>
    <appName>Corvana64</appName>
    <updUrl>https://host/Download/list.xml</updUrl>
    <currVersion>1.0.0.0</currVersion>
    <appHwnd>4194311</appHwnd>
    <appSetup>0</appSetup>
    <autoStart>1</autoStart>
    <appVerHint>seven</appVerHint>
    <appMonIdx></appMonIdx>
    <flags>1</flags>
</downloader_config>)");
    TDownloaderConfig config;
    ASSERT_TRUE(ReadConfig(path, config));
    EXPECT_EQ(config.appName, "Corvana64");
    EXPECT_EQ(config.updUrl, "https://host/Download/list.xml");
    EXPECT_EQ(config.currVersion, "1.0.0.0");
    EXPECT_EQ(config.appHwnd, 4194311u);
    EXPECT_EQ(config.appSetup, 0);
    EXPECT_EQ(config.autoStart, 1);
    EXPECT_EQ(config.appVerHint, 0); // no number: the default
    EXPECT_EQ(config.appMonIdx, 1);  // no text: the default
    EXPECT_EQ(config.flags, 1);

    TDownloaderConfig other;
    EXPECT_FALSE(ReadConfig(writeFile(dir, "w.xml", "<config><appName>X</appName></config>"), other));
    EXPECT_FALSE(ReadConfig(writeFile(dir, "b.xml", "not xml"), other));
    EXPECT_FALSE(ReadConfig(dir.filePath("missing.xml"), other));
    EXPECT_FALSE(ReadConfig("", other));
}

TEST(ReadConfigFileOption, Table)
{
    EXPECT_EQ(ReadConfigFileOption({"Skiffet", "-f", "/tmp/h.xml"}), "/tmp/h.xml");
    EXPECT_EQ(ReadConfigFileOption({"Skiffet", "-f"}), "");
    EXPECT_EQ(ReadConfigFileOption({"Skiffet"}), "");
}
