// The filter configuration file: the reader's tolerance for files of every program version, the
// exact round trip of what the writer writes, and failed writes that keep the file in place.
#include "filters/fltconfigfile.h"
#include "filters/filterslots.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

class FltConfigFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("fltconfig_1.xml")); }

    void write(const QByteArray &text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Slots every reader test starts from: none of them equals the initial values.
    static TFilterSlots oldSlots()
    {
        TFilterSlots state;
        for (int n = 1; n <= FilterSlotCount; ++n) {
            TFilterConfig &slot = state[n];
            InitFilterConfig(slot);
            slot.sFilter = QStringLiteral("old %1").arg(n);
            slot.FontColor = 0x123456;
            slot.bCase = true;
            slot.bAddFilterAnd = false;
        }
        return state;
    }

    QTemporaryDir m_dir;
};

TFilterConfig initialSlot()
{
    TFilterConfig slot;
    InitFilterConfig(slot);
    return slot;
}

// Slots whose stored definitions differ.
QList<int> differingSlots(const TFilterSlots &a, const TFilterSlots &b)
{
    QList<int> differing;
    for (int n = 1; n <= FilterSlotCount; ++n)
        if (!SameFilterConfig(a[n], b[n]))
            differing.append(n);
    return differing;
}

QByteArray entry(const QByteArray &fields)
{
    return "<filter_config_entry>" + fields + "</filter_config_entry>";
}

QByteArray document(const QByteArray &children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filter_config>\n  " + children + "\n</filter_config>\n";
}

struct ReaderCase
{
    const char *name;
    QByteArray file;
    std::function<void(TFilterSlots &expected)> expect; // applied to oldSlots()
};

TEST_F(FltConfigFileTest, ReaderToleratesFilesOfEveryKind)
{
    const ReaderCase cases[] = {
        {"three entries fill state 1 to 3 and leave the rest",
         document(entry("<sFilter>a</sFilter>") + "\n  " + entry("<sFilter>b</sFilter>") + entry("")),
         [](TFilterSlots &e) {
             for (int n = 1; n <= 3; ++n)
                 e[n] = initialSlot();
             e[1].sFilter = "a";
             e[2].sFilter = "b";
         }},
        {"missing colours give white on black, not the slot's defaults", document(entry("<sFilter>x</sFilter>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].sFilter = "x";
         }},
        {"a Boolean that is no number keeps its initial value and the rest is read",
         document(entry("<bCase>abc</bCase><bNot>1</bNot><FontColor>x1</FontColor><BkgndColor>255</BkgndColor>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].bNot = true;
             e[1].BkgndColor = 255;
         }},
        {"a Boolean takes the low byte of its number",
         document(entry("<bCase>256</bCase><bNot>257</bNot><bAddFilter>-1</bAddFilter><bEnabled>2</bEnabled>"
                        "<bAddAnd>0</bAddAnd>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].bNot = e[1].bAddFilter = e[1].bEnabled = true;
             e[1].bAddAnd = false;
         }},
        {"a negative colour is the signed form of the 32-bit value",
         document(entry("<FontColor>-16777216</FontColor>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].FontColor = 0xFF000000u;
         }},
        {"a comment before the entries takes slot 1", document("<!-- kept by hand -->" + entry("<sFilter>s2</sFilter>")),
         [](TFilterSlots &e) {
             e[2] = initialSlot();
             e[2].sFilter = "s2";
         }},
        {"another element takes its slot too",
         document(entry("<sFilter>s1</sFilter>") + "<other/>" + entry("<sFilter>s3</sFilter>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].sFilter = "s1";
             e[3] = initialSlot();
             e[3].sFilter = "s3";
         }},
        {"an entry name counts exactly", document("<Filter_Config_Entry><sFilter>no</sFilter></Filter_Config_Entry>"),
         [](TFilterSlots &) {}},
        {"children after the fifteenth are ignored",
         document(QByteArray("<x/>").repeated(15) + entry("<sFilter>sixteen</sFilter>")), [](TFilterSlots &) {}},
        {"an empty pattern element leaves the pattern empty", document(entry("<sFilter/><bEnabled>1</bEnabled>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].bEnabled = true;
         }},
        {"the first element of a name counts, the value is its first child node",
         document(entry("<sFilter>first</sFilter><sFilter>second</sFilter><bCase><!--c-->1</bCase>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].sFilter = "first";
         }},
        {"additional patterns are positional whatever their names, five at most",
         document(entry("<aAddFilter><!--1--><any><sFilter>p2</sFilter><bCase>1</bCase><bAct>0</bAct></any>"
                        "<aAddFilterEntry/><aAddFilterEntry/><aAddFilterEntry><bNot>1</bNot></aAddFilterEntry>"
                        "<aAddFilterEntry><sFilter>six</sFilter></aAddFilterEntry></aAddFilter>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].aAddFilter[2] = {"p2", true, false, false};
             e[1].aAddFilter[5].bNot = true;
         }},
        {"markup in a value is text, whitespace content is kept",
         document(entry("<sFilter>&lt;a&gt; &amp; <![CDATA[<b>]]></sFilter>") + entry("<sFilter>  </sFilter>")),
         [](TFilterSlots &e) {
             e[1] = initialSlot();
             e[1].sFilter = "<a> & <b>";
             e[2] = initialSlot();
             e[2].sFilter = "  ";
         }},
        {"a file that is not XML changes nothing", "<filter_config><filter_config_entry>", [](TFilterSlots &) {}},
        {"another root changes nothing", "<filter_list>" + entry("<sFilter>no</sFilter>") + "</filter_list>",
         [](TFilterSlots &) {}},
    };
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file);
        TFilterSlots state = oldSlots();
        TFilterSlots expected = oldSlots();
        c.expect(expected);
        LoadFilterConfigXml(path(), state);
        EXPECT_EQ(differingSlots(state, expected), QList<int>());
    }
}

TEST_F(FltConfigFileTest, MissingOrUnreadableFileChangesNothingAndSaysSo)
{
    TFilterSlots state = oldSlots();
    EXPECT_TRUE(LoadFilterConfigXml(path(), state)); // missing: a first start
    write("not xml");
    EXPECT_FALSE(LoadFilterConfigXml(path(), state));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.xml")));
    EXPECT_TRUE(LoadFilterConfigXml(m_dir.filePath(QStringLiteral("folder.xml")), state));
    EXPECT_EQ(differingSlots(state, oldSlots()), QList<int>());
}

TEST_F(FltConfigFileTest, WhatIsWrittenReadsBackExactly)
{
    TFilterSlots written;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TFilterConfig &slot = written[n];
        InitFilterConfig(slot);
        ApplyDefaultFilterColors(slot, n);
        slot.sFilter = n == 1 ? QString() : QStringLiteral("pät <%1> & \"x\"\t  ").arg(n);
        slot.bCase = n % 2;
        slot.bNot = n % 3 == 0;
        slot.bAddFilter = n % 4 == 0;
        slot.bAddFilterAnd = n % 5 != 0;
        slot.bEnabled = n > 7;
        slot.bAddAnd = n % 2 == 0;
        for (int i = 1; i <= AddFilterCount; ++i)
            slot.aAddFilter[i] = {i == 3 ? QStringLiteral(" ") : QStringLiteral("add%1\r\n%2").arg(n).arg(i), i % 2 == 0,
                                  i == 4, i != 5};
    }
    written[15].FontColor = 0xFFFFFFFFu;
    QString error;
    ASSERT_TRUE(SaveFilterConfigXml(path(), written, &error)) << error.toStdString();
    const QByteArray first = read();
    TFilterSlots loaded = oldSlots();
    ASSERT_TRUE(LoadFilterConfigXml(path(), loaded));
    EXPECT_EQ(differingSlots(loaded, written), QList<int>());
    ASSERT_TRUE(SaveFilterConfigXml(path(), loaded, &error));
    EXPECT_EQ(read(), first);
}

TEST_F(FltConfigFileTest, WrittenFileHasTheFormatOtherVersionsRead)
{
    TFilterSlots state;
    for (TFilterConfig &slot : state)
        InitFilterConfig(slot);
    state[1].sFilter = QStringLiteral("ERROR");
    state[1].BkgndColor = 0x00FF00;
    ASSERT_TRUE(SaveFilterConfigXml(path(), state));
    const QByteArray text = read();
    EXPECT_EQ(text.count("<filter_config_entry>"), 15);
    EXPECT_EQ(text.count("<aAddFilterEntry>"), 75);
    EXPECT_EQ(text.count("<sFilter/>"), 14 + 75); // an empty pattern: no text node
    EXPECT_TRUE(text.contains("<sFilter>ERROR</sFilter>\n    <FontColor>16777215</FontColor>\n"
                              "    <BkgndColor>65280</BkgndColor>\n    <bCase>0</bCase>\n    <bNot>0</bNot>\n"
                              "    <bAddFilter>0</bAddFilter>\n    <bAddFilterAnd>1</bAddFilterAnd>\n"
                              "    <bEnabled>0</bEnabled>\n    <bAddAnd>1</bAddAnd>\n    <aAddFilter>\n"
                              "      <aAddFilterEntry>\n        <sFilter/>\n        <bCase>0</bCase>\n"
                              "        <bNot>0</bNot>\n        <bAct>1</bAct>\n      </aAddFilterEntry>"))
        << text.left(800).toStdString();
    EXPECT_FALSE(text.contains("iCount") || text.contains("bActive") || text.contains("bFixed"));
}

TEST_F(FltConfigFileTest, FailedWriteIsReportedAndKeepsTheFileInPlace)
{
    const TFilterSlots state = oldSlots();
    QString error;
    EXPECT_FALSE(SaveFilterConfigXml(m_dir.filePath(QStringLiteral("no/such/folder/f.xml")), state, &error));
    EXPECT_FALSE(error.isEmpty());

    // A file the program could not read is the user's, and is not replaced.
    write("<filter_config><filter_config_entry>");
    error.clear();
    EXPECT_FALSE(SaveFilterConfigXml(path(), state, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(), "<filter_config><filter_config_entry>");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fltconfig_1.xml")});
}

TEST_F(FltConfigFileTest, WriteIntoReadOnlyFolderFailsAndLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(SaveFilterConfigXml(path(), oldSlots()));
    const QByteArray before = read();
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    TFilterSlots changed = oldSlots();
    changed[1].sFilter = QStringLiteral("new");
    QString error;
    EXPECT_FALSE(SaveFilterConfigXml(path(), changed, &error));
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(), before);
}

} // namespace
