// The configuration list files: each loader's tolerance for what users and other program
// versions leave in them, round trips, and writes that fail without losing the file in place.
#include "core/engine/configlists.h"
#include "core/engine/idcounters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ConfigListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FreeFilterFileList();
        FltFileIdCounter = 0;
    }
    void TearDown() override { FreeFilterFileList(); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    void write(const QString &name, const QByteArray &text) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // A file that exists, for entries that name one.
    QString existing(const QString &name) const
    {
        write(name, "x");
        return path(name);
    }

    QTemporaryDir m_dir;
};

// ---- Filter file list ----

QByteArray filterEntry(const QByteArray &fields)
{
    return "<filter_file_entry>" + fields + "</filter_file_entry>\n";
}

QStringList filterListRows()
{
    QStringList rows;
    for (const auto &e : FltFileList)
        rows << QStringLiteral("%1|%2|%3|%4").arg(e->idx).arg(e->sName, e->sInfo, QFileInfo(e->sFn).fileName());
    return rows;
}

TEST_F(ConfigListsTest, FilterListLoaderToleratesItsInputs)
{
    const QByteArray a = existing("fltconfig_3.xml").toUtf8(), b = existing("fltconfig_7.xml").toUtf8();
    struct Case
    {
        const char *name;
        QByteArray file;
        QStringList rows;
        std::int32_t counter;
        bool read = true;
    } cases[] = {
        {"fields in any order, other elements skipped",
         "<filter_file><x/>" + filterEntry("<idx>7</idx><sInfo>i</sInfo><sFn>" + b + "</sFn><sName>n</sName>")
             + "<Filter_File_Entry><sFn>" + a + "</sFn></Filter_File_Entry></filter_file>",
         {"7|n|i|fltconfig_7.xml"}, 8},
        {"the counter ends above the largest id, whatever the order",
         "<filter_file>" + filterEntry("<sFn>" + b + "</sFn><idx>7</idx>") + filterEntry("<sFn>" + a + "</sFn><idx>3</idx>")
             + "</filter_file>",
         {"7|||fltconfig_7.xml", "3|||fltconfig_3.xml"}, 8},
        {"missing ids are given after the walk and take no id of the file",
         "<filter_file>" + filterEntry("<sFn>" + a + "</sFn><idx>x</idx><sName>first</sName>")
             + filterEntry("<sFn>" + b + "</sFn><idx>0</idx>") + "</filter_file>",
         {"1|first||fltconfig_3.xml", "0|||fltconfig_7.xml"}, 2},
        {"an entry whose file is missing is kept; one that names no file is dropped",
         "<filter_file>" + filterEntry("<sFn>" + path("gone.xml").toUtf8() + "</sFn><idx>4</idx><sName>g</sName>")
             + filterEntry("<sName>nofile</sName><idx>9</idx>") + filterEntry("<sFn></sFn>") + "</filter_file>",
         {"4|g||gone.xml"}, 5},
        {"another root loads nothing", "<filter_list>" + filterEntry("<sFn>" + a + "</sFn>") + "</filter_list>", {}, 0,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FreeFilterFileList();
        FltFileIdCounter = 0;
        write("fltlist.xml", c.file);
        EXPECT_EQ(LoadFilterFileList(path("fltlist.xml")), c.read);
        EXPECT_EQ(filterListRows(), c.rows);
        EXPECT_EQ(FltFileIdCounter, c.counter);
    }
}

TEST_F(ConfigListsTest, FilterListRoundTripsAndKeepsUnavailableEntries)
{
    const QString a = existing("fltconfig_0.xml");
    FltFileIdCounter = 5;
    TFltFileListEntry &added = AddFilterFileEntry(folder());
    EXPECT_EQ(added.idx, 5);
    EXPECT_EQ(added.sName, QStringLiteral("Flt_Conf_5"));
    EXPECT_EQ(added.sFn, folder() + QStringLiteral("fltconfig_5.xml"));
    EXPECT_FALSE(IsFilterFileAvailable(added)); // not written yet
    FltFileList.push_back(std::make_unique<TFltFileListEntry>(TFltFileListEntry{0, "Ä <&>", "two\r\nlines", a}));
    EXPECT_TRUE(IsFilterFileAvailable(*FltFileList.back()));
    EXPECT_EQ(FindFilterFileEntry(a), FltFileList.back().get());
    EXPECT_EQ(FindFilterFileEntry(a.toUpper()), nullptr);

    QString error;
    ASSERT_TRUE(SaveFilterFileList(path("fltlist.xml"), &error)) << error.toStdString();
    const QStringList before = filterListRows();
    const QByteArray text = read("fltlist.xml");
    FreeFilterFileList();
    ASSERT_TRUE(LoadFilterFileList(path("fltlist.xml")));
    EXPECT_EQ(filterListRows(), before);
    EXPECT_EQ(FltFileList.back()->sInfo, QStringLiteral("two\r\nlines"));
    ASSERT_TRUE(SaveFilterFileList(path("fltlist.xml")));
    EXPECT_EQ(read("fltlist.xml"), text);
    EXPECT_TRUE(text.contains("<filter_file_entry>\n    <sName>Flt_Conf_5</sName>\n    <sFn>"));
}

TEST_F(ConfigListsTest, FilterListMissingFileIsAFirstStartAndWritesNothing)
{
    EXPECT_TRUE(LoadFilterFileList(path("fltlist.xml")));
    EXPECT_TRUE(FltFileList.empty());
    EXPECT_FALSE(QFile::exists(path("fltlist.xml")));
}

TEST_F(ConfigListsTest, UnreadableListFileIsNeverReplaced)
{
    const QByteArray broken = "<filter_file><filter_file_entry><sFn>x</sFn>";
    write("fltlist.xml", broken);
    EXPECT_FALSE(LoadFilterFileList(path("fltlist.xml")));
    AddFilterFileEntry(folder());
    QString error;
    EXPECT_FALSE(SaveFilterFileList(path("fltlist.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read("fltlist.xml"), broken);

    error.clear();
    EXPECT_FALSE(SaveFilterFileList(path("no/folder/fltlist.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ConfigListsTest, ListWriteIntoReadOnlyFolderFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    AddFilterFileEntry(folder());
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    EXPECT_FALSE(SaveFilterFileList(path("fltlist.xml"), &error));
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path("fltlist.xml")));
}

TEST_F(ConfigListsTest, OnlyNumberedConfigurationFilesInTheFolderAreOwn)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    const QString linked = path("fltconfig_9.xml");
    ASSERT_TRUE(QFile::link(existing("elsewhere.txt"), linked));
    ASSERT_TRUE(QFile::link(path("sub"), path("linkdir")));
    struct Case
    {
        QString path;
        bool own;
    } cases[] = {
        {path("fltconfig_12.xml"), true},
        {folder() + "fltconfig_0.xml", true},
        {path("fltconfig_.xml"), false},
        {path("fltconfig_1a.xml"), false},
        {path("fltconfig_1.xml.bak"), false},
        {path("Fltconfig_1.xml"), false},
        {path("settings.ini"), false},
        {path("sub/fltconfig_1.xml"), false},
        {path("sub/../fltconfig_1.xml"), true},
        {path("linkdir/../../fltconfig_1.xml"), false},
        {path("linkdir/fltconfig_1.xml"), false},
        {linked, false},
        {QStringLiteral("/etc/fltconfig_1.xml"), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsOwnFilterConfigFile(c.path, folder()), c.own) << c.path.toStdString();
    EXPECT_FALSE(IsOwnFilterConfigFile(path("fltconfig_1.xml"), QString()));
}

} // namespace
