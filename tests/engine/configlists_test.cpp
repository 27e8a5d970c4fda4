// The configuration list files: each loader's tolerance for what users and other program
// versions leave in them, round trips, and writes that fail without losing the file in place.
#include "engine/configlists.h"
#include "engine/idcounters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

class ConfigListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FreeFilterFileList();
        AddBuiltInResultViewers();
        AddNoneDecoderEntry();
        AddNonePreprocEntry();
        AddNoneProfileEntry();
        InitDecoderButtons();
        FltFileIdCounter = DecoderIdCounter = PreprocIdCounter = ResultViewerIdCounter = ProfileIdCounter = 0;
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("prog")));
    }
    void TearDown() override
    {
        FreeFilterFileList();
        FreeResultViewerList();
        FreeDecoderList();
        FreePreprocList();
        FreeProfileList();
        SetRefreshDecoderMessagesHook({});
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    void write(const QString &name, const QByteArray &text) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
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

    QString programFolder() const { return path("prog/"); }

    QTemporaryDir m_dir;
};

// Installs a routine that reads message types from a library for the life of the object.
class MessageSource
{
public:
    explicit MessageSource(bool succeed, QList<std::int32_t> sids = {1})
    {
        SetRefreshDecoderMessagesHook([this, succeed, sids](const TDecoderListEntry &entry, TDecoderMsgList &out) {
            asked << entry.sName;
            if (!succeed)
                return false;
            for (const std::int32_t sid : sids)
                out.push_back(std::make_unique<TDecoderMsgEntry>(TDecoderMsgEntry{"fresh", sid, nullptr}));
            return true;
        });
    }
    ~MessageSource() { SetRefreshDecoderMessagesHook({}); }
    QStringList asked;
};

QStringList messagesOf(const TDecoderListEntry &entry)
{
    QStringList texts;
    for (const auto &m : entry.msgList) {
        texts << QStringLiteral("%1=%2").arg(m->sName).arg(m->iSid);
        EXPECT_EQ(m->pDecoder, &entry);
    }
    return texts;
}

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
    TFltFileListEntry *added = AddFilterFileEntry(folder());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->idx, 5);
    EXPECT_EQ(added->sName, QStringLiteral("Flt_Conf_5"));
    EXPECT_EQ(added->sFn, folder() + QStringLiteral("fltconfig_5.xml"));
    EXPECT_EQ(read("fltconfig_5.xml"), QByteArray()); // made at once, empty, so no other entry takes it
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

TEST_F(ConfigListsTest, ANewConfigurationNeverTakesANumberWhoseFileExists)
{
    // What stands at fltconfig_1.xml, which the list does not know.
    const struct
    {
        const char *what;
        std::function<void(const QString &)> make;
    } cases[] = {
        {"an unlisted configuration", [this](const QString &p) { write(QFileInfo(p).fileName(), "<filter_config/>"); }},
        {"a link to nowhere", [](const QString &p) { ASSERT_TRUE(QFile::link("nowhere", p)); }},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FreeFilterFileList();
        FltFileIdCounter = 1;
        c.make(path("fltconfig_1.xml"));
        const QFileInfo before(path("fltconfig_1.xml"));
        const QByteArray held = before.isFile() ? read("fltconfig_1.xml") : QByteArray();
        const TFltFileListEntry *added = AddFilterFileEntry(folder());
        ASSERT_TRUE(added);
        EXPECT_EQ(added->idx, 2);
        EXPECT_EQ(added->sFn, path("fltconfig_2.xml"));
        EXPECT_TRUE(QFileInfo(added->sFn).isFile());
        EXPECT_EQ(QFileInfo(path("fltconfig_1.xml")).isSymLink(), before.isSymLink());
        EXPECT_EQ(QFileInfo(path("fltconfig_1.xml")).isDir(), before.isDir());
        if (before.isFile()) {
            EXPECT_EQ(read("fltconfig_1.xml"), held);
        }
        QFile::remove(path("fltconfig_1.xml"));
        QDir().rmdir(path("fltconfig_1.xml"));
        QFile::remove(path("fltconfig_2.xml"));
    }
    QString error;
    EXPECT_EQ(AddFilterFileEntry(path("no/folder/"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ConfigListsTest, TwoProgramsSharingTheFolderTakeDifferentNumbers)
{
    // Both read the same list, which lists configuration 0; neither saves it.
    FltFileList.push_back(std::make_unique<TFltFileListEntry>(TFltFileListEntry{0, "first", {}, existing("fltconfig_0.xml")}));
    ASSERT_TRUE(SaveFilterFileList(path("fltlist.xml")));
    QStringList taken;
    for (const char *content : {"made by the first", "made by the second"}) {
        QProcess taker;
        taker.start(FLTCONFIG_TAKER, {folder(), content});
        ASSERT_TRUE(taker.waitForFinished(10000));
        ASSERT_EQ(taker.exitCode(), 0);
        taken.append(QString::fromLocal8Bit(taker.readAllStandardOutput()).trimmed());
    }
    EXPECT_EQ(taken, (QStringList{path("fltconfig_1.xml"), path("fltconfig_2.xml")}));
    EXPECT_EQ(read("fltconfig_1.xml"), "made by the first");
    EXPECT_EQ(read("fltconfig_2.xml"), "made by the second");
    EXPECT_EQ(read("fltconfig_0.xml"), "x");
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

TEST_F(ConfigListsTest, ReadOnlyFolderFailsListWritesAndConfigurationDeletes)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TFltFileListEntry *entry = AddFilterFileEntry(folder());
    ASSERT_TRUE(entry);
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString saveError, deleteError;
    const bool saved = SaveFilterFileList(path("fltlist.xml"), &saveError);
    const bool deleted = DeleteFilterFileEntry(*entry, folder(), &deleteError);
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saveError.isEmpty());
    EXPECT_FALSE(QFile::exists(path("fltlist.xml")));
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(deleteError.isEmpty());
    EXPECT_EQ(FltFileList.size(), 1u); // the entry stays with the file it still has
    EXPECT_TRUE(QFile::exists(entry->sFn));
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

TEST_F(ConfigListsTest, DeletingAStoredConfigurationRemovesOnlyItsOwnFile)
{
    const QString own = existing("fltconfig_4.xml");
    const QString foreign = existing("notes.txt");
    for (const QString &file : {own, foreign})
        FltFileList.push_back(std::make_unique<TFltFileListEntry>(TFltFileListEntry{4, "n", {}, file}));
    const TFltFileListEntry *kept = AddFilterFileEntry(folder());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(DeleteFilterFileEntry(*FltFileList[0], folder()));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(DeleteFilterFileEntry(*FltFileList[0], folder())); // only drops the entry
    EXPECT_TRUE(QFile::exists(foreign));
    ASSERT_EQ(FltFileList.size(), 1u);
    EXPECT_EQ(FltFileList[0].get(), kept);
}

// ---- Result viewer list ----

TEST_F(ConfigListsTest, ResultViewersLoadAfterTheBuiltInOnes)
{
    ASSERT_EQ(ResultViewerList.size(), 2u);
    EXPECT_EQ(ResultViewerList[0]->idx, 0);
    EXPECT_EQ(ResultViewerList[1]->idx, 1);
    EXPECT_EQ(ResultViewerList[1]->sInfo, QStringLiteral("default XML-Viewer for Corvana Decoder-Result output"));
    EXPECT_EQ(ResultViewerList[0]->sFn, QStringLiteral("n/a"));

    // Only the built-in entries: a root without children, and loading it changes nothing.
    ASSERT_TRUE(SaveResultViewerList(path("resultviewer.xml")));
    EXPECT_FALSE(read("resultviewer.xml").contains("result_viewer_entry"));
    ASSERT_TRUE(LoadResultViewerList(path("resultviewer.xml")));
    EXPECT_EQ(ResultViewerList.size(), 2u);

    const QByteArray viewer = existing("viewer").toUtf8();
    write("resultviewer.xml",
          "<result_viewer><result_viewer_entry><idx>x</idx><sName>n</sName><sFn>" + viewer
              + "</sFn><sParam>-f &lt;file&gt;</sParam></result_viewer_entry>"
                "<result_viewer_entry><sFn>/nonexistent/viewer</sFn><idx>6</idx></result_viewer_entry>"
                "<result_viewer_entry><sName>no program</sName><idx>9</idx></result_viewer_entry></result_viewer>");
    ASSERT_TRUE(LoadResultViewerList(path("resultviewer.xml")));
    ASSERT_EQ(ResultViewerList.size(), 4u);
    EXPECT_EQ(ResultViewerList[2]->idx, 7); // given after the walk, above the 6 read later
    EXPECT_EQ(ResultViewerList[2]->sName, QStringLiteral("n"));
    EXPECT_EQ(ResultViewerList[2]->sParam, QStringLiteral("-f <file>"));
    EXPECT_EQ(ResultViewerList[3]->idx, 6);
    EXPECT_EQ(ResultViewerIdCounter, 8);
    EXPECT_TRUE(IsResultViewerAvailable(*ResultViewerList[0]));
    EXPECT_TRUE(IsResultViewerAvailable(*ResultViewerList[2]));
    EXPECT_FALSE(IsResultViewerAvailable(*ResultViewerList[3])); // kept, hidden

    ASSERT_TRUE(SaveResultViewerList(path("resultviewer.xml")));
    const QByteArray text = read("resultviewer.xml");
    AddBuiltInResultViewers();
    ASSERT_TRUE(LoadResultViewerList(path("resultviewer.xml")));
    ASSERT_TRUE(SaveResultViewerList(path("resultviewer.xml")));
    EXPECT_EQ(read("resultviewer.xml"), text);
    EXPECT_TRUE(text.contains("<result_viewer_entry>\n    <idx>7</idx>\n    <sName>n</sName>\n    <sFn>"));

    TResultViewerEntry fresh;
    InitResultViewerEntry(fresh);
    EXPECT_EQ(fresh.sName, QStringLiteral("ResultViewer_%1").arg(fresh.idx));
    EXPECT_EQ(fresh.sParam, QStringLiteral("<file>"));
}

// ---- Decoder list ----

QByteArray decoderEntry(const QByteArray &fields)
{
    return "<decoder_dll_entry>" + fields + "</decoder_dll_entry>";
}

QByteArray decoderFile(const QByteArray &entries)
{
    return "<decoder_dll>" + entries + "</decoder_dll>";
}

TEST_F(ConfigListsTest, DecoderMessagesStartAtTheFirstDecoderMessageWhateverFollows)
{
    const QByteArray dll = existing("dec.so").toUtf8();
    const QString time = DecoderFileTimeText(path("dec.so"));
    write("decoder.xml",
          decoderFile(decoderEntry("<idx>3</idx><sName>d</sName><sDllFn>" + dll + "</sDllFn><dllTime>" + time.toUtf8()
                                   + "</dllTime><DecoderMessages><other><sName>skip</sName></other>"
                                     "<DecoderMessage><sName>a</sName><iSid>5</iSid></DecoderMessage><!--c-->"
                                     "<Msg><sName>b</sName></Msg><x><sName>c</sName><iSid>2</iSid></x>"
                                     "</DecoderMessages>")));
    MessageSource source(true);
    ASSERT_TRUE(LoadDecoderList(path("decoder.xml"), QStringList{programFolder()}));
    ASSERT_EQ(DecoderList.size(), 2u);
    EXPECT_TRUE(source.asked.isEmpty()); // same time: not read again
    EXPECT_EQ(messagesOf(*DecoderList[1]), QStringList({"a=5", "b=6", "c=2"}));
    EXPECT_EQ(DecoderIdCounter, 4);
    EXPECT_EQ(FindDecoderMsg(3, 6), DecoderList[1]->msgList[1].get());
    EXPECT_EQ(FindDecoderMsg(3, 7), nullptr);
    EXPECT_EQ(FindDecoderMsg(4, 5), nullptr);
    EXPECT_EQ(FindDecoderMsg(-1, 0), nullptr);
}

TEST_F(ConfigListsTest, ChangedLibraryGetsItsMessagesReadAgainAndOnlyThenItsTime)
{
    const QByteArray dll = existing("dec.so").toUtf8();
    const QByteArray file =
        decoderFile(decoderEntry("<idx>1</idx><sName>changed</sName><sDllFn>" + dll
                                 + "</sDllFn><dllTime>old</dllTime><DecoderMessages><DecoderMessage><sName>m</sName>"
                                   "<iSid>4</iSid></DecoderMessage></DecoderMessages>")
                    + decoderEntry("<idx>2</idx><sName>after</sName><sDllFn>" + dll
                                   + "</sDllFn><DecoderMessages/>"));
    const QString time = DecoderFileTimeText(path("dec.so"));
    ASSERT_FALSE(time.isEmpty());
    struct Case
    {
        const char *name;
        int hook; // 0 none, 1 failing, 2 succeeding
        QStringList firstMessages;
        QString firstTime;
    } cases[] = {
        {"no reader installed keeps the messages and the old time", 0, {"m=4"}, "old"},
        {"a failed read keeps them, so the next start tries again", 1, {"m=4"}, "old"},
        {"a successful read replaces them and stores the time", 2, {"fresh=7", "fresh=8"}, time},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AddNoneDecoderEntry();
        write("decoder.xml", file);
        std::unique_ptr<MessageSource> source;
        if (c.hook)
            source = std::make_unique<MessageSource>(c.hook == 2, QList<std::int32_t>{7, 8});
        ASSERT_TRUE(LoadDecoderList(path("decoder.xml"), QStringList{programFolder()}));
        ASSERT_EQ(DecoderList.size(), 3u);
        if (source) {
            EXPECT_EQ(source->asked, QStringList({"changed", "after"}));
        }
        EXPECT_EQ(messagesOf(*DecoderList[1]), c.firstMessages);
        EXPECT_EQ(DecoderList[1]->dllTime, c.firstTime);
        // Written back at once with what the start found.
        const QByteArray text = read("decoder.xml");
        EXPECT_TRUE(text.contains("<dllTime>" + c.firstTime.toUtf8() + "</dllTime>"));
        EXPECT_EQ(text.count("<DecoderMessages"), 2);
        // A decoder without message types cannot decode, but is kept for its library's return.
        EXPECT_EQ(IsDecoderAvailable(*DecoderList[2]), c.hook == 2);
    }
}

TEST_F(ConfigListsTest, LibraryIsFoundBesideTheProgramAndAMissingOneIsKept)
{
    existing("prog/moved.so");
    existing("prog/win.so");
    const QByteArray messages = "<DecoderMessages><DecoderMessage><sName>m</sName><iSid>1</iSid></DecoderMessage>"
                                "</DecoderMessages>";
    write("decoder.xml",
          decoderFile(decoderEntry("<idx>1</idx><sDllFn>/old/place/moved.so</sDllFn>" + messages)
                      + decoderEntry("<idx>2</idx><sDllFn>C:\\Tools\\win.so</sDllFn>" + messages)
                      + decoderEntry("<idx>3</idx><sDllFn>/old/place/gone.so</sDllFn>" + messages)
                      + decoderEntry("<idx>4</idx><sName>names no library</sName>" + messages)));
    ASSERT_TRUE(LoadDecoderList(path("decoder.xml"), QStringList{programFolder()}));
    ASSERT_EQ(DecoderList.size(), 4u);
    EXPECT_EQ(DecoderList[1]->sDllFn, path("prog/moved.so"));
    EXPECT_EQ(DecoderList[2]->sDllFn, path("prog/win.so"));
    EXPECT_EQ(DecoderList[3]->sDllFn, QStringLiteral("/old/place/gone.so"));
    EXPECT_FALSE(IsDecoderAvailable(*DecoderList[3]));
    EXPECT_EQ(FindDecoderMsg(3, 1), nullptr);
    EXPECT_NE(FindDecoderMsg(1, 1), nullptr);
    const QByteArray text = read("decoder.xml");
    EXPECT_TRUE(text.contains(path("prog/moved.so").toUtf8()));
    EXPECT_TRUE(text.contains("/old/place/gone.so"));
    EXPECT_FALSE(text.contains("names no library"));
}

// The program may be started from any folder; one that holds a library of a listed name must not
// lend it to the lists.
TEST_F(ConfigListsTest, ListedLibrariesNeverComeFromTheCurrentFolder)
{
    existing("prog/beside.so");
    existing("cfg/configured.so");
    const QString cwd = path("cwd/");
    for (const char *name : {"beside.so", "configured.so", "nowhere.so", "sub/nowhere.so"})
        existing(QStringLiteral("cwd/") + QLatin1String(name));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd));
    struct Case
    {
        const char *named;
        QString placed;
    } cases[] = {
        {"beside.so", path("prog/beside.so")},
        {"./beside.so", path("prog/beside.so")},
        {"configured.so", path("cfg/configured.so")},
        {"nowhere.so", "nowhere.so"},         // kept as named, and refused
        {"sub/nowhere.so", "sub/nowhere.so"}, // likewise
        {"/gone/nowhere.so", "/gone/nowhere.so"},
    };
    const QByteArray messages = "<DecoderMessages><DecoderMessage><sName>m</sName><iSid>1</iSid></DecoderMessage>"
                                "</DecoderMessages>";
    QByteArray decoders, processors;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QByteArray fields = "<idx>" + QByteArray::number(int(i) + 1) + "</idx><sDllFn>" + cases[i].named + "</sDllFn>";
        decoders += decoderEntry(fields + messages);
        processors += "<preproc_dll_entry>" + fields + "</preproc_dll_entry>";
    }
    write("decoder.xml", decoderFile(decoders));
    write("preproc.xml", "<preproc_dll>" + processors + "</preproc_dll>");
    const QStringList folders{programFolder(), path("cfg/")};
    ASSERT_TRUE(LoadDecoderList(path("decoder.xml"), folders));
    ASSERT_TRUE(LoadPreprocList(path("preproc.xml"), folders));
    QDir::setCurrent(before);
    ASSERT_EQ(DecoderList.size(), std::size(cases) + 1);
    ASSERT_EQ(PreprocList.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].named);
        const bool found = QDir::isAbsolutePath(cases[i].placed) && QFile::exists(cases[i].placed);
        EXPECT_EQ(DecoderList[i + 1]->sDllFn, cases[i].placed);
        EXPECT_EQ(PreprocList[i + 1]->sDllFn, cases[i].placed);
        EXPECT_EQ(IsDecoderAvailable(*DecoderList[i + 1]), found);
        EXPECT_EQ(IsPreprocAvailable(*PreprocList[i + 1]), found);
        EXPECT_EQ(FindPreprocById(std::int32_t(i) + 1) != nullptr, found);
    }
    // Asked from the current folder itself, a bare name still is no library there.
    ASSERT_TRUE(QDir::setCurrent(cwd));
    EXPECT_FALSE(IsLibraryFile(QStringLiteral("nowhere.so")));
    EXPECT_TRUE(DecoderFileTimeText(QStringLiteral("nowhere.so")).isEmpty());
    QDir::setCurrent(before);
}

TEST_F(ConfigListsTest, UnreadableDecoderFileIsLeftAsItIs)
{
    const QByteArray broken = decoderFile(decoderEntry("<idx>1</idx>")).chopped(3);
    write("decoder.xml", broken);
    QString error;
    EXPECT_FALSE(LoadDecoderList(path("decoder.xml"), QStringList{programFolder()}, &error));
    EXPECT_TRUE(error.isEmpty()); // nothing was written, so there is nothing to report
    EXPECT_EQ(DecoderList.size(), 1u);
    EXPECT_EQ(read("decoder.xml"), broken);
    EXPECT_FALSE(SaveDecoderList(path("decoder.xml"), &error));
    EXPECT_EQ(read("decoder.xml"), broken);

    // A missing file is a first start: nothing is written.
    EXPECT_TRUE(LoadDecoderList(path("none.xml"), QStringList{programFolder()}));
    EXPECT_FALSE(QFile::exists(path("none.xml")));
}

// ---- Pre-processor list ----

TEST_F(ConfigListsTest, PreprocessorListKeepsExactlyOneNone)
{
    existing("prog/p.so");
    PreprocList.push_back(std::make_unique<TPreprocEntry>(
        TPreprocEntry{5, "proc", "/elsewhere/p.so", "info", "param", "init"}));
    PreprocList.push_back(std::make_unique<TPreprocEntry>(TPreprocEntry{6, "gone", "/elsewhere/q.so", {}, {}, {}}));
    ASSERT_TRUE(SavePreprocList(path("preproc.xml")));
    const QByteArray text = read("preproc.xml");
    EXPECT_EQ(text.count("<preproc_dll_entry>"), 3); // "none" is written too
    EXPECT_TRUE(text.contains("<preproc_dll_entry>\n    <idx>-1</idx>\n    <sName>none</sName>\n    <sDllFn/>"));

    AddNonePreprocEntry();
    ASSERT_TRUE(LoadPreprocList(path("preproc.xml"), QStringList{programFolder()}));
    ASSERT_EQ(PreprocList.size(), 3u);
    EXPECT_EQ(PreprocList[0]->sName, QStringLiteral("none"));
    EXPECT_EQ(PreprocList[1]->sDllFn, path("prog/p.so"));
    EXPECT_EQ(PreprocList[1]->sInitParam, QStringLiteral("init"));
    EXPECT_EQ(PreprocIdCounter, 7);
    EXPECT_EQ(FindPreprocById(-1), PreprocList[0].get());
    EXPECT_EQ(FindPreprocById(5), PreprocList[1].get());
    EXPECT_EQ(FindPreprocById(6), nullptr); // kept, but its library is away
    EXPECT_FALSE(IsPreprocAvailable(*PreprocList[2]));
}

TEST_F(ConfigListsTest, ProgramFolderItselfIsNoLibrary)
{
    write("preproc.xml", "<preproc_dll><preproc_dll_entry><idx>1</idx><sDllFn>/gone/</sDllFn></preproc_dll_entry>"
                         "</preproc_dll>");
    ASSERT_TRUE(LoadPreprocList(path("preproc.xml"), QStringList{programFolder()}));
    ASSERT_EQ(PreprocList.size(), 2u);
    EXPECT_EQ(PreprocList[1]->sDllFn, QStringLiteral("/gone/"));
    EXPECT_EQ(FindPreprocById(1), nullptr);
}

// ---- Profile list ----

// An earlier shipped processor list numbered its processor 0, an id that names no usable
// processor; a configuration that took it over has that entry and profiles referring to it.
TEST_F(ConfigListsTest, TheShippedProcessorNumberedZeroGetsTheShippedIdAndItsProfilesFollow)
{
    const QString library = existing("prog/corv_sample_processor.so");
    write("shipped.xml", "<preproc_dll><preproc_dll_entry><idx>1</idx><sDllFn>corv_sample_processor.so</sDllFn>"
                         "</preproc_dll_entry></preproc_dll>");
    struct Case
    {
        const char *name;
        QString zeroLibrary;
        std::int32_t takenId; // an entry of the user's already numbered so, or -1
        std::optional<std::int32_t> newId;
    } cases[] = {
        {"the shipped id is free", library, -1, 1},
        {"the shipped id is taken", library, 1, 8},
        {"a user's own entry 0 stays", existing("mine.so"), -1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AddNonePreprocEntry();
        AddNoneProfileEntry();
        PreprocIdCounter = 0;
        PreprocList.push_back(std::make_unique<TPreprocEntry>(TPreprocEntry{0, "sample", c.zeroLibrary, {}, {}, {}}));
        if (c.takenId != -1)
            PreprocList.push_back(
                std::make_unique<TPreprocEntry>(TPreprocEntry{c.takenId, "mine", existing("other.so"), {}, {}, {}}));
        PreprocIdCounter = 8;
        for (auto [pre, post] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{3, 3}}) {
            auto profile = std::make_unique<TProfileEntry>();
            profile->idx = std::int32_t(ProfileList.size());
            profile->iPreprocIdx = pre;
            profile->iPostprocIdx = post;
            ProfileList.push_back(std::move(profile));
        }
        // Numbered 0 it is no usable processor: not offered, not found for a profile.
        EXPECT_FALSE(IsPreprocAvailable(*PreprocList[1]));
        EXPECT_EQ(FindPreprocById(0), nullptr);
        EXPECT_EQ(FindPreprocEntry(0), PreprocList[1].get());

        const std::optional<TProcessorIdChange> change = MendShippedProcessorIds(path("shipped.xml"));
        ASSERT_EQ(change.has_value(), c.newId.has_value());
        const std::int32_t now = c.newId.value_or(0);
        EXPECT_EQ(PreprocList[1]->idx, now);
        EXPECT_EQ(ProfileList[1]->iPreprocIdx, now);
        EXPECT_EQ(ProfileList[2]->iPostprocIdx, now);
        EXPECT_EQ(ProfileList[3]->iPreprocIdx, 3);
        EXPECT_EQ(ProfileList[0]->iPreprocIdx, -1);
        if (change) {
            EXPECT_EQ(change->To, now);
            EXPECT_EQ(FindPreprocById(now), PreprocList[1].get());
            EXPECT_GT(PreprocIdCounter, now);
        }
    }
}

TEST_F(ConfigListsTest, ProfilesRoundTripAndResolveTheirReferencesById)
{
    TProfileEntry profile;
    InitProfileEntry(profile);
    EXPECT_EQ(profile.idx, -1);
    EXPECT_EQ(profile.iPreprocIdx, -1);
    EXPECT_EQ(profile.idxResultView, 0);
    profile.idx = 4;
    profile.sName = QStringLiteral("p");
    profile.iDecoderIdx = 2;
    profile.iDecMsgSid = 9;
    profile.iPostprocIdx = 3;
    profile.sParamDecoder = QStringLiteral("-v");
    profile.linePrefix.bActive = true;
    profile.linePrefix.iChars = 12;
    profile.lineSuffix.bChars = true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            profile.lineSuffix.msgStr[r][c] = QStringLiteral("s%1%2").arg(r).arg(c);
    profile.idxResultView = 1;
    ProfileList.push_back(std::make_unique<TProfileEntry>(profile));
    ASSERT_TRUE(SaveProfileList(path("decoder_profile.xml")));
    const QByteArray text = read("decoder_profile.xml");
    EXPECT_TRUE(text.contains("<linePrefix.iChars>12</linePrefix.iChars>\n    <linePrefix.msgStr_00/>"));
    EXPECT_TRUE(text.contains("<lineSuffix.msgStr_21>s21</lineSuffix.msgStr_21>\n    <lineSuffix.msgStr_22>"));
    EXPECT_EQ(text.count("<profile_list_entry>"), 1); // "none" is not written

    AddNoneProfileEntry();
    ASSERT_TRUE(LoadProfileList(path("decoder_profile.xml")));
    ASSERT_EQ(ProfileList.size(), 2u);
    ASSERT_TRUE(SaveProfileList(path("decoder_profile.xml")));
    EXPECT_EQ(read("decoder_profile.xml"), text);
    EXPECT_EQ(ProfileIdCounter, 5);
    const TProfileEntry &loaded = *FindProfileById(4);
    EXPECT_EQ(loaded.lineSuffix.msgStr[2][1], QStringLiteral("s21"));
    EXPECT_TRUE(loaded.lineSuffix.bChars);
    EXPECT_EQ(FindProfileById(-1), ProfileList[0].get());

    // Its decoder is not there: the profile is kept with its ids, and resolves once it is.
    EXPECT_EQ(ProfileDecoderMsg(loaded), nullptr);
    EXPECT_EQ(ProfilePreproc(loaded), PreprocList[0].get()); // -1: the built-in "none"
    EXPECT_EQ(ProfilePostproc(loaded), nullptr);
    auto decoder = std::make_unique<TDecoderListEntry>();
    decoder->idx = 2;
    decoder->sDllFn = existing("dec.so");
    decoder->msgList.push_back(std::make_unique<TDecoderMsgEntry>(TDecoderMsgEntry{"m", 9, decoder.get()}));
    DecoderList.push_back(std::move(decoder));
    EXPECT_EQ(ProfileDecoderMsg(loaded), DecoderList.back()->msgList[0].get());
    // A refresh replaces the message entries; the profile finds the new one by its SID.
    MessageSource source(true, {9});
    ASSERT_TRUE(RefreshDecoderMessages(*DecoderList.back()));
    EXPECT_EQ(ProfileDecoderMsg(loaded)->sName, QStringLiteral("fresh"));
}

TEST_F(ConfigListsTest, ProfileFieldsThatDoNotParseKeepTheirInitialValues)
{
    write("decoder_profile.xml",
          "<profile_list><profile_list_entry><idx>a</idx><sName>first</sName><iDecoderIdx>x</iDecoderIdx>"
          "<linePrefix.bActive>2</linePrefix.bActive><linePrefix.bChars>256</linePrefix.bChars></profile_list_entry>"
          "<profile_list_entry><idx>0</idx><sName>second</sName></profile_list_entry></profile_list>");
    ASSERT_TRUE(LoadProfileList(path("decoder_profile.xml")));
    ASSERT_EQ(ProfileList.size(), 3u);
    EXPECT_EQ(ProfileList[1]->idx, 1); // never the -1 of "none", never the 0 read later
    EXPECT_EQ(ProfileList[1]->iDecoderIdx, -1);
    EXPECT_TRUE(ProfileList[1]->linePrefix.bActive);
    EXPECT_FALSE(ProfileList[1]->linePrefix.bChars);
    EXPECT_EQ(ProfileList[2]->sName, QStringLiteral("second"));
    EXPECT_EQ(FindProfileById(1)->sName, QStringLiteral("first"));
}

// ---- Decoder buttons ----

QByteArray buttonEntry(int n)
{
    return QStringLiteral("<decoder_btn_entry><idxDecoder>%1</idxDecoder><sHint>h%1</sHint><bActive>1</bActive>"
                          "</decoder_btn_entry>")
        .arg(n)
        .toUtf8();
}

TEST_F(ConfigListsTest, DecoderButtonsFillInDocumentOrderAndShowAtMostFive)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        int shown;
        int filled;
    } cases[] = {
        {"seven entries fill five", "<decoder_btn_no>3</decoder_btn_no>" + buttonEntry(1) + buttonEntry(2) + buttonEntry(3)
                                        + buttonEntry(4) + buttonEntry(5) + buttonEntry(6) + buttonEntry(7),
         3, 5},
        {"two entries fill two", buttonEntry(1) + "<decoder_btn_no>2</decoder_btn_no>" + buttonEntry(2), 2, 2},
        {"more shown than there are buttons", "<decoder_btn_no>9</decoder_btn_no>", 5, 0},
        {"fewer than none", "<decoder_btn_no>-3</decoder_btn_no>", 0, 0},
        {"a number that does not parse", "<decoder_btn_no>four</decoder_btn_no>", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InitDecoderButtons();
        for (TDecoderBtn &button : DecoderButtons) {
            button.sHint = QStringLiteral("start");
            button.idxDecoder = button.iSid = 7;
        }
        write("decoderbtn.xml", "<decoder_btn>" + c.file + "</decoder_btn>");
        ASSERT_TRUE(LoadDecoderBtnList(path("decoderbtn.xml")));
        EXPECT_EQ(DecoderButtonsShown, c.shown);
        for (int k = 1; k <= DecoderButtonCount; ++k) {
            SCOPED_TRACE(k);
            const TDecoderBtn &button = DecoderButtons[k];
            EXPECT_EQ(button.idxDecoder, k <= c.filled ? k : -1);
            EXPECT_EQ(button.sHint, k <= c.filled ? QStringLiteral("h%1").arg(k) : QStringLiteral("start"));
            EXPECT_EQ(button.bActive, k <= c.filled);
            EXPECT_EQ(button.iSid, -1);
            EXPECT_TRUE(button.bDecoder);
        }
    }
}

TEST_F(ConfigListsTest, DecoderButtonsRoundTripAndAMissingFileResetsTheIds)
{
    DecoderButtons[2] = {"hint", false, 3, 4, 5, true, true, true};
    DecoderButtonsShown = 2;
    ASSERT_TRUE(SaveDecoderBtnList(path("decoderbtn.xml")));
    const QByteArray text = read("decoderbtn.xml");
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<decoder_btn>\n  <decoder_btn_no>2</decoder_btn_no>\n"
                                "  <decoder_btn_entry>\n    <idxDecoder>-1</idxDecoder>\n"));
    EXPECT_EQ(text.count("<decoder_btn_entry>"), 5);
    EXPECT_FALSE(text.contains("Down"));

    InitDecoderButtons();
    ASSERT_TRUE(LoadDecoderBtnList(path("decoderbtn.xml")));
    EXPECT_EQ(DecoderButtonsShown, 2);
    EXPECT_EQ(DecoderButtons[2].sHint, QStringLiteral("hint"));
    EXPECT_FALSE(DecoderButtons[2].bDecoder);
    EXPECT_EQ(DecoderButtons[2].idxProfile, 4);
    EXPECT_FALSE(DecoderButtons[2].bDownSaved); // not stored
    ASSERT_TRUE(SaveDecoderBtnList(path("decoderbtn.xml")));
    EXPECT_EQ(read("decoderbtn.xml"), text);

    DecoderButtonsShown = 4;
    ASSERT_TRUE(LoadDecoderBtnList(path("missing.xml")));
    EXPECT_EQ(DecoderButtonsShown, 0);
    EXPECT_EQ(DecoderButtons[2].idxDecoder, -1);
    EXPECT_EQ(DecoderButtons[2].sHint, QStringLiteral("hint"));
}

} // namespace
