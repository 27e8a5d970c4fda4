// The decoder button frame and the user tool frame of the settings dialog, typed into for real.
#include "engine/configlists.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_decoderbtn.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_profile.h"
#include "plugins/fr_tools.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void shot(QWidget &widget, const char *name)
{
    const QString path = QStringLiteral(CORVANA_SCREENSHOT_DIR "/") + QLatin1String(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(widget.grab().toImage().save(path));
}

class SettingsFramesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddNoneProfileEntry();
        auto profile = std::make_unique<TProfileEntry>();
        InitProfileEntry(*profile);
        profile->idx = 4;
        profile->sName = QStringLiteral("frames");
        ProfileList.push_back(std::move(profile));
        AddNonePreprocEntry();
        auto processor = std::make_unique<TPreprocEntry>();
        processor->idx = 6;
        processor->sName = QStringLiteral("capitals");
        processor->sDllFn = QStringLiteral(CORVANA_SAMPLE_PROCESSOR); // listed only while its library exists
        PreprocList.push_back(std::move(processor));
    }
    void TearDown() override
    {
        FreeProfileList();
        FreePreprocList();
    }
};

TEST_F(SettingsFramesTest, DecoderButtonFrameShowsTheEntryAndReadsTheControlsBack)
{
    TDecoderBtn_Frame frame;
    frame.resize(560, 200);
    frame.show();
    TDecoderBtn entry;
    InitDecoderButton(entry);
    entry.bActive = true;
    entry.sHint = QStringLiteral("frames by profile");
    entry.bDecoder = false;
    entry.idxProfile = 4;
    frame.SetEntry(&entry);
    EXPECT_TRUE(frame.Act_CB->isChecked());
    EXPECT_TRUE(frame.Profile_RB->isChecked());
    EXPECT_EQ(frame.Profile_Frame1->LabelText(), QStringLiteral("frames"));
    EXPECT_TRUE(frame.Profile_Frame1->isEnabled());
    EXPECT_FALSE(frame.Decoder_Frame1->isEnabled());
    EXPECT_EQ(frame.Decoder_Frame1->LabelText(), QStringLiteral("none"));
    shot(frame, "decoderbtnframe.png");

    QTest::mouseClick(frame.Decoder_RB, Qt::LeftButton);
    EXPECT_TRUE(frame.Decoder_Frame1->isEnabled());
    EXPECT_FALSE(frame.Profile_Frame1->isEnabled());
    frame.Hint_Edit->clear();
    QTest::keyClicks(frame.Hint_Edit, QStringLiteral("typed"));
    TDecoderBtn back;
    frame.GetEntry(back);
    EXPECT_TRUE(back.bDecoder);
    EXPECT_EQ(back.sHint, QStringLiteral("typed"));
    EXPECT_EQ(back.idxProfile, 4);
    EXPECT_EQ(back.idxDecoder, -1);
    EXPECT_EQ(back.iSid, -1);

    // Neither a profile nor a decoder: "Active" is cleared.
    TDecoderBtn empty;
    InitDecoderButton(empty);
    empty.bActive = true;
    frame.SetEntry(&empty);
    EXPECT_FALSE(frame.Act_CB->isChecked());
    frame.SetEntry(nullptr); // nothing changes
    EXPECT_FALSE(frame.Act_CB->isChecked());
}

TEST_F(SettingsFramesTest, ToolFrameRoundTripsTheToolAndLimitsItsShortFields)
{
    TTool_Frame frame;
    frame.resize(560, 260);
    frame.show();
    TToolSettings tool;
    tool.ToolName = QStringLiteral("Viewer");
    tool.ToolApp = QStringLiteral("/usr/bin/less");
    tool.ToolFileParam = QStringLiteral("-f");
    tool.ToolParams = QStringLiteral("-N");
    tool.ToolAddToFile = QStringLiteral("head");
    tool.ToolCaption = QStringLiteral("V");
    tool.ToolFileExt = QStringLiteral("txt");
    tool.ToolProcIdx = 6;
    frame.SetEntry(tool);
    EXPECT_EQ(frame.PreProcessor_Frame1->LabelText(), QStringLiteral("capitals"));
    shot(frame, "toolframe.png");
    TToolSettings back;
    frame.GetEntry(back);
    EXPECT_EQ(back, tool);

    // A processor no longer listed comes back as -1.
    tool.ToolProcIdx = 99;
    frame.SetEntry(tool);
    frame.GetEntry(back);
    EXPECT_EQ(back.ToolProcIdx, -1);

    // Typing goes into the tool at once; caption and extension take three characters, the name 25.
    frame.Caption_Edit->clear();
    QTest::keyClicks(frame.Caption_Edit, QStringLiteral("ABCD"));
    frame.FileExt_Edit->clear();
    QTest::keyClicks(frame.FileExt_Edit, QStringLiteral("logs"));
    frame.Name_Edit->clear();
    QTest::keyClicks(frame.Name_Edit, QString(30, QLatin1Char('n')));
    frame.GetEntry(back);
    EXPECT_EQ(back.ToolCaption, QStringLiteral("ABC"));
    EXPECT_EQ(back.ToolFileExt, QStringLiteral("log"));
    EXPECT_EQ(back.ToolName, QString(25, QLatin1Char('n')));
    EXPECT_EQ(back.ToolApp, QStringLiteral("/usr/bin/less"));
}

} // namespace
