#include "engine/mainsettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A new file holds every key once, in the order and with the default text below.
const char kDefaultFile[] = R"([Main]
Version=1.0
InitDir=@PROG@
MainFontName=Courier New
MainFontColor=0
MainFontSize=10
MainBkgndColor=16777215
MainOpenDir=@PROG@
MainSaveDir=@PROG@
MainConfigDir=@PROG@
MainDllDir=@PROG@
MainSelForeColor=65535
MainSelBackColor=8388608
CurrentLineForeColor=65535
CurrentLineBackColor=8388608
MainInsertLineBefore=0
MainInsertLineAfter=0
MainInsertLineBeforeText=//--------BEGIN------------//
MainInsertLineAfterText=//-----------END------------//
IniSelBringToFront=0
MainHighlight=1
MainButtonBar=1
MainToolBar=1
Utf8=0

[PreProcessor]
SaveFileFlag=0
IniPreProcDLL=0
PreProcDll=

[SearchStrings]
String_1=
String_2=
String_3=
String_4=
String_5=

[Display]
SelectBar=1
Top=200
Left=200
Height=200
Width=500

[Monitor]
HookMsg=0
HookMsgFile=

[Decoder]
MsgFmt=0

[General]
ChunkSize=255
SplitSize=0
FilterFn=@CFG@fltconfig_0.xml
BeginText=
EndText=
LoadDir=@HOME@
SaveDir=
DecoderProfIdx=-1
DecoderIdx=-1
DecoderSid=-1
Decoder=0
FileSize=4
LongLineColor=16711680
LastSaveDir=@HOME@
MaxLines=50
HideSideMenu=1
BeforeLines=0
AfterLines=0
AfterColor=16777215
BeforeColor=16777215
AfterFontColor=0
BeforeFontColor=0
FilterFileIdx=0
DecoderResultMode=0
DecoderResultViewer=1
ShowLiveStatus=0
ShowFilterResult=1
MaxDecodings=100
IniHelpBrowserFn=
IniUpdate_Auto=0
ToolName_1=Tool_1
ToolApp_1=
ToolFileParam_1=
ToolParams_1=
ToolAddToFile_1=
ToolCaption_1=T1
ToolProcIdx_1=-1
ToolFileExt_1=
ToolName_2=Tool_2
ToolApp_2=
ToolFileParam_2=
ToolParams_2=
ToolAddToFile_2=
ToolCaption_2=T2
ToolProcIdx_2=-1
ToolFileExt_2=
ToolName_3=Tool_3
ToolApp_3=
ToolFileParam_3=
ToolParams_3=
ToolAddToFile_3=
ToolCaption_3=T3
ToolProcIdx_3=-1
ToolFileExt_3=
DecBtn_1_Down=0
DecBtn_2_Down=0
DecBtn_3_Down=0
DecBtn_4_Down=0
DecBtn_5_Down=0

[DirectDec]
Profile=1
ProfIdx=-1
DecIdx=-1
DecSid=-1
PreprocIdx=-1
ResultIdx=1

[PreProc]
LastFile=
LastIdx=-1

[IniCol]
Act=0
BegAct=1
EndAct=1
BegCol=0
EndCol=0
BegTxt=
EndTxt=
BegEot=0
EndEot=1

[Grab]
MonLines=20
ThrdSleep=100

[Player]
ProcIdx=-1
ProcFile=
PipeServer=0
PipeName=Corvana_Pipe_3
Freq=1
ProfileIdx=-1
DecoderIdx=-1
MsgProc=1
DecoderSid=-1
PlayerLog=1
PlayerLogDebug=0
ManuFreq=1
FreqIdx=-1
FreqMin=100
FreqMax=60

[ProcTest]
MsgTxt=
ParamTxt=
Msg=1
Fn=
InitParamTxt=

[DecTest]
MsgTxt=
ParamTxt=
Msg=1
Fn=
InitParamTxt=
)";

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class MainSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("prog");
        QDir(dir.path()).mkpath("cfg");
        QDir(dir.path()).mkpath("home");
        context = {dir.filePath("prog") + "/", dir.filePath("cfg") + "/", 3, dir.filePath("home") + "/"};
        file = dir.filePath("cfg/corvana_3.ini");
    }

    QByteArray expectedDefaults() const
    {
        QByteArray text(kDefaultFile);
        text.replace("@PROG@", context.ProgramFolder.toUtf8());
        text.replace("@CFG@", context.ConfigFolder.toUtf8());
        text.replace("@HOME@", context.FallbackFolder.toUtf8());
        return text;
    }

    QTemporaryDir dir;
    TSettingsContext context;
    QString file;
};

TEST_F(MainSettingsTest, ANewFileHoldsEveryKeyWithItsDefaultInOrder)
{
    const TMainSettings defaults = ReadSettingsFile(file, context);
    EXPECT_EQ(defaults, DefaultSettings(context));
    ASSERT_TRUE(WriteSettingsFile(file, defaults));
    EXPECT_EQ(QString::fromUtf8(readAll(file)).toStdString(), QString::fromUtf8(expectedDefaults()).toStdString());
    TMainSettings reread = defaults;
    reread.Version = "1.0"; // whatever was read, the file says 1.0
    EXPECT_EQ(ReadSettingsFile(file, context), reread);
}

TEST_F(MainSettingsTest, DefaultsOfAFirstStart)
{
    const TMainSettings s = ReadSettingsFile(file, context);
    EXPECT_EQ(s.ChunkSize, 255);
    EXPECT_EQ(s.FileSize, 4);
    EXPECT_EQ(s.MaxLines, 50);
    EXPECT_EQ(s.Grab.MonLines, 20);
    EXPECT_EQ(s.Grab.ThrdSleep, 100);
    EXPECT_EQ(s.MaxDecodings, 100);
    EXPECT_EQ(s.MainFontName, "Courier New");
    EXPECT_EQ(s.MainBkgndColor, 0xFFFFFF);
    EXPECT_EQ(s.FilterFn, context.ConfigFolder + "fltconfig_0.xml");
    EXPECT_EQ(s.Player.PipeName, "Corvana_Pipe_3");
    EXPECT_EQ(s.Tools[2].ToolName, "Tool_3");
    EXPECT_EQ(s.Tools[2].ToolCaption, "T3");
    EXPECT_TRUE(s.FltHighlight);
    EXPECT_TRUE(s.CopyBar);
}

// Every key read from a file with values other than the defaults is written back unchanged,
// so no two keys share a value and none is lost.
TEST_F(MainSettingsTest, EveryKeyRoundTripsAValueOfItsOwn)
{
    QByteArray text = expectedDefaults();
    QList<QByteArray> lines = text.split('\n');
    int serial = 0;
    for (QByteArray &line : lines) {
        const int eq = line.indexOf('=');
        if (eq < 0 || line.startsWith("Version="))
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        ++serial;
        QByteArray other;
        if (value == "0" || value == "1")
            other = value == "0" ? "1" : "0";
        else if (key == "HookMsg" || key == "MsgFmt" || key == "DecoderResultMode" || key == "MsgProc")
            other = QByteArray::number(serial % 200 + 2);
        else if (key == "MainFontSize")
            other = QByteArray::number(serial + 6); // within the sizes a font can have
        else if (key.endsWith("Dir"))
            other = value; // must name a folder that exists
        else if (bool isNumber = false; value.toInt(&isNumber), isNumber)
            other = QByteArray::number(1000 + serial);
        else
            other = "text " + QByteArray::number(serial);
        line = key + '=' + other;
    }
    text = lines.join('\n');
    writeAll(file, text);
    ASSERT_TRUE(WriteSettingsFile(dir.filePath("copy.ini"), ReadSettingsFile(file, context)));
    EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath("copy.ini"))).toStdString(), QString::fromUtf8(text).toStdString());
}

TEST_F(MainSettingsTest, ValueRulesOfReading)
{
    writeAll(file, "[main]\n"
                   "version=V 9.99 beta\n"
                   "MainFontSize=ten\n"
                   "Utf8=1yes\n"
                   "MainHighlight=yes\n"
                   "MainFontName='Lucida Console'\n"
                   "MainOpenDir=C:\\Logs\\\n"
                   "FltHighlight=0\n"
                   "[IniCol]\n"
                   "BegTxt=\"  x\"\n"
                   "EndTxt=\"\n"
                   "[General]\n"
                   "ToolParams_1=\"a b\"\n");
    const TMainSettings s = ReadSettingsFile(file, context);
    EXPECT_EQ(s.Version, "V 9.99 beta");
    EXPECT_EQ(s.MainFontSize, 10);
    EXPECT_TRUE(s.Utf8);
    EXPECT_FALSE(s.MainHighlight);
    EXPECT_EQ(s.MainFontName, "Lucida Console");
    EXPECT_EQ(s.MainOpenDir, context.FallbackFolder);
    EXPECT_FALSE(s.FltHighlight);
    EXPECT_EQ(s.IniCol.BegTxt, "  x");
    EXPECT_EQ(s.IniCol.EndTxt, "\"");
    EXPECT_EQ(s.Tools[0].ToolParams, "a b");

    ASSERT_TRUE(WriteSettingsFile(file, s));
    const QByteArray written = readAll(file);
    EXPECT_TRUE(written.contains("version=1.0\n"));
    EXPECT_TRUE(written.contains("BegTxt=\"  x\"\n"));
    EXPECT_TRUE(written.contains("MainOpenDir=" + context.FallbackFolder.toUtf8() + "\n"));
    EXPECT_TRUE(written.contains("FltHighlight=0\n")); // never written, so left as it was
    // A value that reading would strip is kept by quoting it.
    TMainSettings quoted = s;
    quoted.Tools[0].ToolParams = "\"a b\"";
    ASSERT_TRUE(WriteSettingsFile(file, quoted));
    EXPECT_EQ(ReadSettingsFile(file, context).Tools[0].ToolParams, "\"a b\"");
}

TEST_F(MainSettingsTest, FontSizesAreHeldWithinWhatTheSettingsDialogAllows)
{
    const struct
    {
        const char *text;
        std::int32_t size;
    } cases[] = {
        {"2147483647", MainFontSizeMax}, {"513", MainFontSizeMax}, {"512", 512}, {"72", 72},
        {"1", 1},                        {"0", MainFontSizeMin},   {"-12", MainFontSizeMin},
        {"-2147483648", MainFontSizeMin},
    };
    for (const auto &c : cases) {
        writeAll(file, QByteArray("[Main]\nMainFontSize=") + c.text + "\n");
        EXPECT_EQ(ReadSettingsFile(file, context).MainFontSize, c.size) << c.text;
    }
}

TEST_F(MainSettingsTest, UnknownKeysAndCommentsSurviveASave)
{
    writeAll(file, "; kept comment\n"
                   "[Main]\n"
                   "Custom=keep me\n"
                   "MainFontSize=12\n"
                   "[Elsewhere]\n"
                   "Other=1\n");
    TMainSettings s = ReadSettingsFile(file, context);
    EXPECT_EQ(s.MainFontSize, 12);
    s.MainFontSize = 14;
    ASSERT_TRUE(WriteSettingsFile(file, s));
    const QByteArray written = readAll(file);
    EXPECT_TRUE(written.startsWith("; kept comment\n[Main]\nCustom=keep me\nMainFontSize=14\n"));
    EXPECT_TRUE(written.contains("[Elsewhere]\nOther=1\n"));
    EXPECT_EQ(written.count("[General]"), 1);
}

TEST_F(MainSettingsTest, AnUnreadableFileGivesTheDefaultsAndIsNotSavedOver)
{
    QDir(dir.path()).mkpath("cfg/corvana_3.ini"); // a folder where the file should be
    QString readError;
    EXPECT_EQ(ReadSettingsFile(file, context, &readError), DefaultSettings(context));
    EXPECT_FALSE(readError.isEmpty());
    QString writeError;
    EXPECT_FALSE(WriteSettingsFile(file, DefaultSettings(context), &writeError));
    EXPECT_FALSE(writeError.isEmpty());
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST_F(MainSettingsTest, ASaveIntoAFolderThatCannotBeWrittenFails)
{
    QString error;
    EXPECT_FALSE(WriteSettingsFile(dir.filePath("missing/corvana_3.ini"), DefaultSettings(context), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(MainSettingsTest, TheDefaultFilterFileIsCopiedOnlyWhenNoneIsThere)
{
    const QString source = context.ConfigFolder + "default_flt.xml";
    const QString target = context.ConfigFolder + "fltconfig_0.xml";
    writeAll(source, "<default/>");
    CopyDefaultFilterFile(context.ConfigFolder);
    EXPECT_EQ(readAll(target), "<default/>");
    writeAll(target, "<mine/>");
    CopyDefaultFilterFile(context.ConfigFolder);
    EXPECT_EQ(readAll(target), "<mine/>");
}

} // namespace
