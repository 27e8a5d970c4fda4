// The programs' own files (settings, registry, lists) standing as something other than a regular
// file: a FIFO, a link to an endless device, a folder. Each reader refuses it with a reason and
// leaves it as it is, instead of hanging in open or reading until memory runs out.
#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "engine/recentfiles.h"
#include "downloader/handover.h"
#include "filters/fltconfigfile.h"
#include "hexdump/nibbletsettings.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"
#include "platform/xmldocument.h"
#include "viewer/xmlview/filterfile.h"
#include "viewer/xmlview/xmlviewsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

enum class Kind { Fifo, DeviceLink, Folder };

struct KindCase
{
    Kind kind;
    const char *id;     // the test's name
    const char *reason; // what the refusal says
};

const KindCase kKinds[] = {
    {Kind::Fifo, "Fifo", "File could not be opened"},
    {Kind::DeviceLink, "LinkToDevZero", "File could not be opened"},
    {Kind::Folder, "Folder", "It is a directory"},
};

void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.id;
}

void makeOdd(Kind kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        break;
    case Kind::DeviceLink:
        ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0);
        break;
    case Kind::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    }
}

// The file still is what the test made of it.
bool stillOdd(Kind kind, const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    switch (kind) {
    case Kind::Fifo:
        return S_ISFIFO(info.st_mode);
    case Kind::DeviceLink:
        return S_ISLNK(info.st_mode) && QFileInfo(path).symLinkTarget() == "/dev/zero";
    case Kind::Folder:
        return S_ISDIR(info.st_mode) && QDir(path).isEmpty();
    }
    return false;
}

// Runs read, which must come back soon. A reader stuck in opening a FIFO is set free by a writer
// that comes and goes, so the test fails instead of hanging.
bool returnsSoon(const QString &path, const std::function<void()> &read)
{
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    done.wait();
    return false;
}

class OwnFileTest : public ::testing::TestWithParam<KindCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    }

    QTemporaryDir m_dir;
};

TEST_P(OwnFileTest, ReadersRefuseItAndLeaveItAlone)
{
    const KindCase &c = GetParam();
    const QString path = m_dir.filePath("odd");
    makeOdd(c.kind, path);

    OwnFileRead read;
    ASSERT_TRUE(returnsSoon(path, [&] { read = readOwnFile(path); }));
    EXPECT_EQ(read.status, OwnFileRead::Status::Refused);
    EXPECT_EQ(read.reason, c.reason);
    EXPECT_EQ(ownFileRefusal(path), c.reason);

    QString iniError;
    bool iniSaved = true;
    ASSERT_TRUE(returnsSoon(path, [&] {
        IniFile ini(path);
        iniError = ini.loadError();
        ini.writeString("Main", "Key", "value");
        iniSaved = ini.save();
    }));
    EXPECT_EQ(iniError, QString("Cannot read \"%1\": %2").arg(path, c.reason));
    EXPECT_FALSE(iniSaved);

    QString xmlError;
    bool xmlParsed = true;
    ASSERT_TRUE(returnsSoon(path, [&] { xmlParsed = XmlDocument::parseFile(path, &xmlError).has_value(); }));
    EXPECT_FALSE(xmlParsed);
    EXPECT_EQ(xmlError, c.reason);

    EXPECT_TRUE(stillOdd(c.kind, path));
}

TEST_P(OwnFileTest, TheRegistryIsNotOpenedOverIt)
{
    const KindCase &c = GetParam();
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("Maker/Program")));
    const QString store = m_dir.filePath("Maker/Program/registry.ini");
    makeOdd(c.kind, store);
    bool opened = true;
    bool created = true;
    ASSERT_TRUE(returnsSoon(store, [&] {
        opened = RegistryKey::open("SOFTWARE\\Maker\\Program\\Key", false) != nullptr;
        auto key = RegistryKey::open("SOFTWARE\\Maker\\Program\\Key", true);
        created = key != nullptr && key->writeInt("Value", 1);
    }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(created);
    EXPECT_TRUE(stillOdd(c.kind, store));
}

// Each program's reader of its own files, and the save that follows: the read gives the defaults
// (or false), the save is refused, and the odd file stays.
TEST_P(OwnFileTest, EveryProgramsReaderStartsWithDefaultsAndWritesNothingOverIt)
{
    const KindCase &c = GetParam();
    const QString path = m_dir.filePath("odd");
    makeOdd(c.kind, path);
    const struct
    {
        const char *reader;
        std::function<void()> readAndSave;
    } readers[] = {
        {"Corvana64 settings",
         [&] {
             const TSettingsContext context{m_dir.path() + "/", m_dir.path() + "/", 1, m_dir.path() + "/"};
             QString error;
             EXPECT_EQ(ReadSettingsFile(path, context, &error), DefaultSettings(context));
             EXPECT_TRUE(error.endsWith(c.reason)) << error.toStdString();
             EXPECT_FALSE(WriteSettingsFile(path, DefaultSettings(context)));
         }},
        {"filter configuration list",
         [&] {
             FreeFilterFileList();
             QString error;
             EXPECT_FALSE(LoadFilterFileList(path, &error));
             EXPECT_EQ(error, c.reason);
             EXPECT_FALSE(SaveFilterFileList(path));
         }},
        {"decoder list",
         [&] {
             FreeDecoderList();
             LoadDecoderList(path, {m_dir.path() + "/"});
             EXPECT_FALSE(SaveDecoderList(path));
         }},
        {"filter configuration",
         [&] {
             TFilterSlots filterSlots;
             filterSlots[1].sFilter = "kept";
             LoadFilterConfigXml(path, filterSlots);
             EXPECT_EQ(filterSlots[1].sFilter, "kept");
             EXPECT_FALSE(SaveFilterConfigXml(path, filterSlots));
         }},
        {"recent files",
         [&] {
             QString error;
             EXPECT_FALSE(ReadRecentFiles(path, &error).has_value());
             EXPECT_EQ(error, c.reason);
             EXPECT_FALSE(WriteRecentFiles(path, {"/a"}));
         }},
        {"Nibblet settings",
         [&] {
             nibblet::TNibbletSettings defaults;
             EXPECT_EQ(nibblet::LoadSettings(path).blockColor, defaults.blockColor);
             EXPECT_FALSE(nibblet::SaveSettings(path, defaults));
         }},
        {"Pagelyn XML view settings",
         [&] {
             xmlview::XmlViewSettings settings;
             xmlview::LoadXmlViewIni(path, settings);
             EXPECT_FALSE(xmlview::SaveXmlViewIni(path, settings));
         }},
        {"Pagelyn filter file",
         [&] {
             xmlview::TFilterEntries filters{};
             QString error;
             EXPECT_FALSE(xmlview::LoadFilterFile(path, filters, &error));
             EXPECT_FALSE(error.isEmpty());
             EXPECT_FALSE(xmlview::SaveFilterFile(path, filters));
         }},
        {"Skiffet hand-over file",
         [&] {
             downloader::TDownloaderConfig config;
             EXPECT_FALSE(downloader::ReadConfig(path, config));
         }},
        {"any replacing save", [&] { EXPECT_FALSE(replaceFileContents(path, "x")); }},
    };
    for (const auto &r : readers) {
        SCOPED_TRACE(r.reader);
        EXPECT_TRUE(returnsSoon(path, r.readAndSave));
        EXPECT_TRUE(stillOdd(c.kind, path));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnFileTest, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.id); });

TEST(OwnFile, RegularFilesAreReadWholeUpToTheBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.xml");
    const QByteArray content(100000, 'x');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const struct
    {
        qint64 bound;
        OwnFileRead::Status status;
    } cases[] = {
        {100000, OwnFileRead::Status::Read},
        {99999, OwnFileRead::Status::Refused},
    };
    for (const auto &c : cases) {
        const OwnFileRead read = readOwnFile(path, c.bound);
        EXPECT_EQ(read.status, c.status) << c.bound;
        EXPECT_EQ(read.content, c.status == OwnFileRead::Status::Read ? content : QByteArray()) << c.bound;
        EXPECT_EQ(read.reason.isEmpty(), c.status == OwnFileRead::Status::Read) << c.bound;
    }
    EXPECT_EQ(readOwnFile(dir.filePath("none")).status, OwnFileRead::Status::Missing);
    EXPECT_EQ(ownFileRefusal(dir.filePath("none")), QString());
    EXPECT_EQ(ownFileRefusal(path), QString());
    EXPECT_EQ(ownFileRefusal(path, 10), QString::fromLocal8Bit(std::strerror(EFBIG)));
}

} // namespace
