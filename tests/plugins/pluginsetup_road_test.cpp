// The plug-in set-up through the real settings dialog with real clicks and the sample plug-ins:
// a decoder added from outside its folder, tested, a processor added, a profile built with both,
// chosen as the default, refused deletes, and everything found again after the lists are read
// anew as at a restart. Each list page and dialog is saved as a screenshot.
#include "../corvana/mainwindow/mainwindowfixture.h"

#include "components/BevelLabel.h"
#include "engine/configlists.h"
#include "corvana/setting.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_decoderset.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_preprocset.h"
#include "plugins/fr_profile.h"
#include "plugins/fr_profileset.h"
#include "plugins/fr_resviewerset.h"
#include "plugins/frm_decoder.h"
#include "plugins/frm_decprof.h"
#include "plugins/frm_preproc.h"
#include "plugins/frm_testdecoder.h"
#include "scriptedmsgdialog.h"
#include "../support/modaldialogs.h"
#include "../support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {


void clickRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    ASSERT_TRUE(row);
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    ASSERT_EQ(tree->currentItem(), row);
}

QTreeWidgetItem *rowNamed(QTreeWidget *tree, const QString &name)
{
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 1);
    return found.isEmpty() ? nullptr : found.front();
}

class PluginSetupRoadTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        outside = dir.filePath(QStringLiteral("downloads/"));
        ASSERT_TRUE(QDir().mkpath(outside));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANA_SAMPLE_DECODER), outside + QStringLiteral("corv_sample_decoder.so")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANA_SAMPLE_PROCESSOR), outside + QStringLiteral("corv_sample_processor.so")));
        openSettings();
    }
    void TearDown() override
    {
        settings.reset();
        MainWindowTest::TearDown();
    }
    void openSettings()
    {
        settings = std::make_unique<TSetting_Form>();
        Setting_Form = settings.get();
        settings->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings.get()));
    }
    void page(int number) { settings->SelectSettingsPage(number); }

    QString outside;
    std::unique_ptr<TSetting_Form> settings;
};

TEST_F(PluginSetupRoadTest, DecoderProcessorProfileAndDefaultSurviveARestart)
{
    // ---- Add the sample decoder from outside the decoder folder ----
    page(3);
    TDecoderSet_Frame *decoders = settings->DecoderList;
    SaveScreenshot(*settings, "settings_decoders_empty");
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TDecoder_Form &>(d);
        dialog.FilePicker = [&] { return outside + QStringLiteral("corv_sample_decoder.so"); };
        QTest::mouseClick(dialog.DllFn_TB, Qt::LeftButton);
        EXPECT_EQ(dialog.Msg_ListBox->count(), 3);
        QTest::keyClicks(dialog.Name_Edit, QStringLiteral("frames"));
        QTest::keyClicks(dialog.Param_Memo, QStringLiteral("mode=1"));
        SaveScreenshot(dialog, "decoder_dialog_add");
        QTest::mouseClick(dialog.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(decoders->AddDecoder_TB, Qt::LeftButton);
    ASSERT_EQ(DecoderList.size(), 2u);
    EXPECT_EQ(DecoderList[1]->sName, QStringLiteral("frames"));
    EXPECT_EQ(QFileInfo(DecoderList[1]->sDllFn).absolutePath() + QLatin1Char('/'), DecoderDllFolder);
    QTreeWidgetItem *decoderRow = rowNamed(decoders->Tree, QStringLiteral("frames"));
    ASSERT_TRUE(decoderRow);
    EXPECT_EQ(decoderRow->childCount(), 3);
    EXPECT_EQ(decoderRow->child(1)->text(2), QStringLiteral("[SID: 2]"));
    SaveScreenshot(*settings, "settings_decoders");

    // ---- Test it on its "Measurement" message ----
    IniSettings.DecTest.MsgTxt = QStringLiteral("0204d574e40241");
    clickRow(decoders->Tree, decoderRow->child(1));
    QStringList log;
    WhenNextModalShows([&](QDialog &d) {
        auto &window = static_cast<TTestDecoder_Form &>(d);
        EXPECT_FALSE(window.Start_TB->isEnabled());
        QTest::mouseClick(window.Load_TB, Qt::LeftButton);
        EXPECT_TRUE(window.GetMsg_TB->isEnabled());
        QTest::mouseClick(window.Start_TB, Qt::LeftButton);
        SaveScreenshot(window, "test_decoder_window");
        QTest::mouseClick(window.Cancel_BitBtn, Qt::LeftButton);
        log = window.Log_Memo->toPlainText().split(QLatin1Char('\n'));
    });
    QTest::mouseClick(decoders->TestDecoder_TB, Qt::LeftButton);
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log.mid(0, 4), QStringList({QStringLiteral("load library ok"), QStringLiteral("StartDataProcessorMsg ok"),
                                          QStringLiteral("GetDataProcessorDescription ok"),
                                          QStringLiteral("GetDecoderMessages ok")}));
    EXPECT_EQ(log[4], QStringLiteral("result: 1"));
    EXPECT_TRUE(log[5].contains(QStringLiteral("dr=\"Measurement\""))) << log[5].toStdString();
    EXPECT_EQ(log.back(), QStringLiteral("free library ok"));

    // ---- Add the sample processor ----
    page(4);
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TPreProc_Form &>(d);
        dialog.FilePicker = [&] { return outside + QStringLiteral("corv_sample_processor.so"); };
        QTest::mouseClick(dialog.DllFn_TB, Qt::LeftButton);
        QTest::keyClicks(dialog.Name_Edit, QStringLiteral("capitals"));
        SaveScreenshot(dialog, "processor_dialog_add");
        QTest::mouseClick(dialog.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(settings->PreProcList->Add_TB, Qt::LeftButton);
    ASSERT_EQ(PreprocList.size(), 2u);
    EXPECT_EQ(PreprocList[1]->sName, QStringLiteral("capitals"));
    SaveScreenshot(*settings, "settings_processors");

    // ---- Build a profile with both, choosing through the selectors ----
    page(2);
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TDecoderProf_Form &>(d);
        EXPECT_EQ(dialog.Name_Edit->text(), QStringLiteral("Decoder_Profile_0"));
        WhenNextModalShows([&](QDialog &chooser) {
            auto *list = chooser.findChild<TPreProcSet_Frame *>();
            EXPECT_FALSE(list->Edit_TB->isEnabled());
            clickRow(list->Tree, rowNamed(list->Tree, QStringLiteral("capitals")));
            QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("OK_BitBtn")), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.PreProcessor_Frame1->Button, Qt::LeftButton);
        EXPECT_EQ(dialog.PreProcessor_Frame1->LabelText(), QStringLiteral("capitals"));
        WhenNextModalShows([&](QDialog &chooser) {
            auto *list = chooser.findChild<TDecoderSet_Frame *>();
            EXPECT_FALSE(list->DelDecoder_TB->isEnabled());
            clickRow(list->Tree, rowNamed(list->Tree, QStringLiteral("Measurement")));
            SaveScreenshot(chooser, "decoder_chooser");
            // Cancel applies the focused row as well.
            QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("Cancel_BitBtn")), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.Decoder_Frame1->Button, Qt::LeftButton);
        EXPECT_EQ(dialog.Decoder_Frame1->LabelText(), QStringLiteral("frames [Measurement]"));
        SaveScreenshot(dialog, "profile_dialog_add");
        QTest::mouseClick(dialog.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(settings->ProfileList->Add_TB, Qt::LeftButton);
    ASSERT_EQ(ProfileList.size(), 2u);
    const TProfileEntry &profile = *ProfileList[1];
    EXPECT_EQ(profile.idx, 0);
    EXPECT_EQ(profile.iDecoderIdx, DecoderList[1]->idx);
    EXPECT_EQ(profile.iDecMsgSid, 2);
    EXPECT_EQ(profile.iPreprocIdx, PreprocList[1]->idx);
    EXPECT_EQ(rowNamed(settings->ProfileList->Tree, QStringLiteral("Decoder_Profile_0"))->text(2),
              QStringLiteral("Measurement"));
    SaveScreenshot(*settings, "settings_profiles");

    // ---- Delete refusals while the profile uses both ----
    {
        ScriptedMsgDialog box;
        box.answer(1).answer(1);
        page(3);
        clickRow(decoders->Tree, rowNamed(decoders->Tree, QStringLiteral("frames")));
        QTest::mouseClick(decoders->DelDecoder_TB, Qt::LeftButton);
        page(4);
        clickRow(settings->PreProcList->Tree, rowNamed(settings->PreProcList->Tree, QStringLiteral("capitals")));
        QTest::mouseClick(settings->PreProcList->Del_TB, Qt::LeftButton);
        ASSERT_EQ(box.questions().size(), 2u);
        EXPECT_EQ(box.questions()[0].Text, QStringLiteral("Decoder is in use by Decoder-Profile Idx: 0 and cannot be deleted!"));
        EXPECT_EQ(box.questions()[1].Text, QStringLiteral("Pre-Processor is in use by profile Idx0 and cannot be deleted!"));
    }
    EXPECT_EQ(DecoderList.size(), 2u);
    EXPECT_EQ(PreprocList.size(), 2u);

    // ---- Choose the profile as the default and take it with OK ----
    page(1);
    QTest::mouseClick(settings->Profile_RB, Qt::LeftButton);
    WhenNextModalShows([&](QDialog &chooser) {
        auto *list = chooser.findChild<TProfileSet_Frame *>();
        clickRow(list->Tree, rowNamed(list->Tree, QStringLiteral("Decoder_Profile_0")));
        QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("OK_BitBtn")), Qt::LeftButton);
    });
    QTest::mouseClick(settings->ProfileSelector->Button, Qt::LeftButton);
    EXPECT_EQ(settings->ProfileSelector->LabelText(), QStringLiteral("Decoder_Profile_0"));
    SaveScreenshot(*settings, "settings_decoding");
    page(5);
    SaveScreenshot(*settings, "settings_result_viewers");
    QTest::mouseClick(settings->OK_BitBtn, Qt::LeftButton);
    EXPECT_EQ(IniSettings.DecoderProfIdx, 0);
    EXPECT_FALSE(IniSettings.Decoder);
    settings.reset();

    // ---- Restart: the lists read anew from their files ----
    FreeProfileList();
    FreePreprocList();
    FreeDecoderList();
    AddNoneDecoderEntry();
    QString error;
    ASSERT_TRUE(LoadDecoderList(DecoderXmlFile, QStringList{ProgDecoderDllFolder}, &error)) << error.toStdString();
    AddNonePreprocEntry();
    ASSERT_TRUE(LoadPreprocList(PreprocXmlFile, QStringList{ProgPreProcessorDllFolder}));
    AddNoneProfileEntry();
    ASSERT_TRUE(LoadProfileList(ProfileXmlFile));
    openSettings();
    page(3);
    decoderRow = rowNamed(settings->DecoderList->Tree, QStringLiteral("frames"));
    ASSERT_TRUE(decoderRow);
    EXPECT_EQ(decoderRow->childCount(), 3);
    EXPECT_EQ(DecoderList[1]->sParam, QStringLiteral("mode=1"));
    EXPECT_TRUE(rowNamed(settings->PreProcList->Tree, QStringLiteral("capitals")));
    EXPECT_EQ(rowNamed(settings->ProfileList->Tree, QStringLiteral("Decoder_Profile_0"))->text(2),
              QStringLiteral("Measurement"));
    EXPECT_EQ(settings->ProfileSelector->LabelText(), QStringLiteral("Decoder_Profile_0"));
    EXPECT_TRUE(settings->Profile_RB->isChecked());
}

TEST_F(PluginSetupRoadTest, ANewDecoderLibraryKeepsItsProfilesAndShowsTheProfilesNote)
{
    page(3);
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TDecoder_Form &>(d);
        dialog.FilePicker = [&] { return outside + QStringLiteral("corv_sample_decoder.so"); };
        QTest::mouseClick(dialog.DllFn_TB, Qt::LeftButton);
        QTest::mouseClick(dialog.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(settings->DecoderList->AddDecoder_TB, Qt::LeftButton);
    ASSERT_EQ(DecoderList.size(), 2u);
    // The default name used up a number below the entry's id.
    EXPECT_EQ(DecoderList[1]->sName, QStringLiteral("decoder_%1").arg(DecoderList[1]->idx - 1));
    const std::int32_t decoder = DecoderList[1]->idx;
    auto profile = std::make_unique<TProfileEntry>();
    InitProfileEntry(*profile);
    profile->idx = 0;
    profile->sName = QStringLiteral("uses text");
    profile->iDecoderIdx = decoder;
    profile->iDecMsgSid = 17;
    ProfileList.push_back(std::move(profile));
    settings->ReloadSettingFrames();
    const auto profileRow = [this] { return rowNamed(settings->ProfileList->Tree, QStringLiteral("uses text")); };
    ASSERT_TRUE(profileRow());
    EXPECT_EQ(profileRow()->text(2), QStringLiteral("Text"));

    ScriptedMsgDialog box;
    box.answer(1);
    QTreeWidget *tree = settings->DecoderList->Tree;
    clickRow(tree, tree->topLevelItem(1)->child(0));
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TDecoder_Form &>(d);
        EXPECT_EQ(dialog.Msg_ListBox->count(), 3);
        SaveScreenshot(dialog, "decoder_dialog_edit");
        dialog.FilePicker = [] { return QStringLiteral(CORVANA_PLUGIN_DIR "/corv_dec_msgs_zero.so"); };
        QTest::mouseClick(dialog.DllFn_TB, Qt::LeftButton);
        QTest::mouseClick(dialog.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(settings->DecoderList->EditDecoder_TB, Qt::LeftButton);
    ASSERT_EQ(box.questions().size(), 1u);
    EXPECT_EQ(box.questions()[0].Text, QStringLiteral("Note : Your Decoder-Profiles have to be updated!"));
    EXPECT_EQ(settings->Settings_PageControl->currentIndex(), 2);
    // The page the note opens shows what the profile decodes now: its message type is gone.
    ASSERT_TRUE(profileRow());
    EXPECT_EQ(profileRow()->text(2), QString());
    SaveScreenshot(*settings, "profiles_after_new_decoder_library");
    EXPECT_EQ(ProfileList[1]->iDecoderIdx, decoder);
    EXPECT_EQ(ProfileList[1]->iDecMsgSid, 17);
    ASSERT_EQ(DecoderList[1]->msgList.size(), 1u);
    EXPECT_EQ(DecoderList[1]->msgList[0]->sName, QStringLiteral("default_msg"));
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 1);
}

} // namespace
