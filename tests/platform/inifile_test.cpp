#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::IniFile;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath("settings.ini"); }

    void writeText(const QByteArray &text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray readText() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
};

const QByteArray kSample = "; made by hand\n"
                           "[Main]\n"
                           "Plain=hello\n"
                           "  Spaced  =   some value  \n"
                           "DQ=\"quoted\"\n"
                           "SQ='single'\n"
                           "Lone=\"\n"
                           "Mixed=\"abc'\n"
                           "Inner=a\"b\"c\n"
                           "TwoQuotes=\"\"\n"
                           "Empty=\n"
                           "Num=42\n"
                           "Neg=-17\n"
                           "Big=2147483648\n"
                           "NumBad=12abc\n"
                           "NumQuoted=\"7\"\n"
                           "Hex=$1F\n"
                           "BoolOne=1\n"
                           "BoolTrue=true\n"
                           "BoolTen=10\n"
                           "BoolZero=0\n"
                           "Equals=a=b\n"
                           "[display]\n"
                           "Key=in display\n";

TEST_F(IniFileTest, ReadsFollowTheValueRules)
{
    struct Case
    {
        const char *section;
        const char *key;
        const char *string; // read with default "D"
        int integer;        // read with default -1
        bool boolean;       // read with default true
    };
    const Case cases[] = {
        {"Main", "Plain", "hello", -1, false},
        {"Main", "Spaced", "some value", -1, false},
        {"Main", "DQ", "quoted", -1, false},
        {"Main", "SQ", "single", -1, false},
        {"Main", "Lone", "\"", -1, false},
        {"Main", "Mixed", "\"abc'", -1, false},
        {"Main", "Inner", "a\"b\"c", -1, false},
        {"Main", "TwoQuotes", "", -1, true},
        {"Main", "Empty", "", -1, true},
        {"Main", "Num", "42", 42, false},
        {"Main", "Neg", "-17", -17, false},
        {"Main", "Big", "2147483648", -1, false},
        {"Main", "NumBad", "12abc", -1, true},
        {"Main", "NumQuoted", "7", 7, false},
        {"Main", "Hex", "$1F", -1, false},
        {"Main", "BoolOne", "1", 1, true},
        {"Main", "BoolTrue", "true", -1, false},
        {"Main", "BoolTen", "10", 10, true},
        {"Main", "BoolZero", "0", 0, false},
        {"Main", "Equals", "a=b", -1, false},
        {"MAIN", "plain", "hello", -1, false},
        {"Display", "KEY", "in display", -1, false},
        {"Main", "Missing", "D", -1, true},
        {"Nowhere", "Plain", "D", -1, true},
        {"display", "Plain", "D", -1, true},
    };
    for (const QByteArray &content : {kSample, QByteArray(kSample).replace("\n", "\r\n")}) {
        writeText(content);
        const IniFile ini(path());
        EXPECT_TRUE(ini.loadError().isEmpty());
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key + (content.contains('\r') ? " CRLF" : " LF"));
            EXPECT_EQ(ini.readString(c.section, c.key, "D"), QString::fromUtf8(c.string));
            EXPECT_EQ(ini.readInteger(c.section, c.key, -1), c.integer);
            EXPECT_EQ(ini.readBool(c.section, c.key, true), c.boolean);
        }
    }
}

TEST_F(IniFileTest, ExistenceOfSectionsAndValues)
{
    writeText(kSample + "; comment=not a key\n[Empty]\n");
    IniFile ini(path());
    EXPECT_TRUE(ini.sectionExists("main"));
    EXPECT_TRUE(ini.sectionExists("Empty"));
    EXPECT_FALSE(ini.sectionExists("Other"));
    EXPECT_TRUE(ini.valueExists("MAIN", "empty"));
    EXPECT_FALSE(ini.valueExists("Main", "Key"));
    EXPECT_FALSE(ini.valueExists("display", "; comment"));
    ini.eraseSection("MAIN");
    EXPECT_FALSE(ini.sectionExists("Main"));
    EXPECT_FALSE(ini.valueExists("Main", "Plain"));
    EXPECT_EQ(ini.readString("Display", "Key", ""), "in display");
}

TEST_F(IniFileTest, SavingKeepsWhatItDidNotWrite)
{
    writeText("; top comment\r\n"
              "[Main]\r\n"
              "Unknown = kept as it is \r\n"
              "Width=100\r\n"
              "Height=50\r\n"
              "\r\n"
              "; about the next section\r\n"
              "[Extra]\r\n"
              "x=1\r\n");
    IniFile ini(path());
    EXPECT_TRUE(ini.writeInteger("main", "HEIGHT", 60));
    EXPECT_TRUE(ini.writeInteger("Main", "Width", 100)); // unchanged: the line stays as it is
    EXPECT_TRUE(ini.writeString("Main", "Added", "new"));
    EXPECT_TRUE(ini.writeBool("Later", "Flag", true));
    EXPECT_TRUE(ini.writeBool("Later", "Off", false));
    QString error;
    ASSERT_TRUE(ini.save(&error)) << error.toStdString();
    EXPECT_EQ(readText(), "; top comment\r\n"
                          "[Main]\r\n"
                          "Unknown = kept as it is \r\n"
                          "Width=100\r\n"
                          "Height=60\r\n"
                          "Added=new\r\n"
                          "\r\n"
                          "; about the next section\r\n"
                          "[Extra]\r\n"
                          "x=1\r\n"
                          "\r\n"
                          "[Later]\r\n"
                          "Flag=1\r\n"
                          "Off=0\r\n");
}

TEST_F(IniFileTest, ANewFileTakesSectionsInWriteOrder)
{
    IniFile ini(path());
    EXPECT_TRUE(ini.loadError().isEmpty());
    ini.writeString("Main", "a", "1");
    ini.writeString("PreProcessor", "b", "2");
    ini.writeString("Main", "c", "3");
    ini.writeInteger("Display", "Color", 16777215);
    ini.writeInteger("Display", "System", int(0x80000005u));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readText(), "[Main]\na=1\nc=3\n\n[PreProcessor]\nb=2\n\n[Display]\nColor=16777215\nSystem=-2147483643\n");
    EXPECT_EQ(IniFile(path()).readInteger("Display", "System", 0), int(0x80000005u));
}

TEST_F(IniFileTest, StringsSurviveSaveAndLoadUnchanged)
{
    const QString values[] = {
        "plain", "", "\"", "'", "\"a b\"", "'x'", "\"\"", " lead", "trail ", "\tboth\t", "\"half", "a = b",
        "; not a comment", "[not a section]", "Grüße €", "\"'mixed'\"",
    };
    {
        IniFile ini(path());
        for (int i = 0; i < int(std::size(values)); ++i)
            EXPECT_TRUE(ini.writeString("Strings", QString("v%1").arg(i), values[i]));
        ASSERT_TRUE(ini.save());
    }
    const IniFile ini(path());
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(ini.readString("Strings", QString("v%1").arg(i), "<missing>"), values[i]) << i;
    // Values that read back as they stand are not wrapped.
    EXPECT_TRUE(readText().contains("\nv0=plain\n"));
    EXPECT_TRUE(readText().contains("\nv4=\"\"a b\"\"\n"));
}

TEST_F(IniFileTest, WritesTheFormatCannotHoldAreRefused)
{
    writeText("[Main]\nKey=old\n");
    IniFile ini(path());
    struct Case
    {
        const char *section;
        const char *key;
        const char *value;
    };
    const Case refused[] = {
        {"Main", "Key", "two\nlines"}, {"Main", "Key", "cr\ronly"}, {"Main", "a=b", "x"},
        {"Main", "", "x"},             {"Main", " Key", "x"},       {"Main", "[Other]", "x"},
        {"Main", ";x", "x"},           {"Ma]in", "Key", "x"},       {"", "Key", "x"},
        {"Main", "Two\nKeys", "x"},
    };
    for (const Case &c : refused)
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.section << "/" << c.key;
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readText(), "[Main]\nKey=old\n");
}

TEST_F(IniFileTest, AByteOrderMarkIsKept)
{
    writeText("\xEF\xBB\xBF[Main]\nKey=v\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Main", "Key", ""), "v");
    ini.writeString("Main", "Key", "w");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readText(), "\xEF\xBB\xBF[Main]\nKey=w\n");
}

TEST_F(IniFileTest, FailuresAreReportedAndLoseNothing)
{
    IniFile elsewhere(m_dir.filePath("missing/settings.ini"));
    elsewhere.writeString("Main", "Key", "v");
    QString error;
    EXPECT_FALSE(elsewhere.save(&error));
    EXPECT_TRUE(error.contains("missing/settings.ini")) << error.toStdString();

    // Something that cannot be read is never saved over.
    ASSERT_TRUE(QDir().mkpath(path()));
    IniFile unreadable(path());
    EXPECT_FALSE(unreadable.loadError().isEmpty());
    unreadable.writeString("Main", "Key", "v");
    error.clear();
    EXPECT_FALSE(unreadable.save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

} // namespace
