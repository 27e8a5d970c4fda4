// The smaller plug-in set-up windows offscreen with real clicks: the rule editor, the parameter
// editor, selector frames, choosers, the processor test window and the result viewer list.
#include "components/BevelLabel.h"
#include "engine/datadefs.h"
#include "engine/idcounters.h"
#include "plugins/fr_addlinefmt.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_profile.h"
#include "plugins/fr_resviewerset.h"
#include "plugins/frm_decoderset.h"
#include "plugins/frm_procparams.h"
#include "plugins/frm_proctest.h"
#include "plugins/frm_setdecoderprof.h"
#include "plugins/frm_setviewerapp.h"
#include "plugins/pluginsetup.h"
#include "pluginfixture.h"
#include "scriptedmsgdialog.h"
#include "../support/modaldialogs.h"
#include "../support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {


class PluginWindowsTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        ResultViewerXmlFile = folder() + QStringLiteral("resultviewer.xml");
        ProfileXmlFile = folder() + QStringLiteral("decoder_profile.xml");
        ResultViewerIdCounter = 0;
        AddBuiltInResultViewers();
    }
};

TEST_F(PluginWindowsTest, RuleEditorRoundTripsEveryField)
{
    TAddLineFmt_Frame editor;
    const TAddLineProc cleared = editor.GetRule();
    EXPECT_FALSE(cleared.bActive);
    EXPECT_FALSE(cleared.bChars);
    EXPECT_EQ(cleared.iChars, 0);
    TAddLineProc rule;
    rule.bActive = true;
    rule.bChars = true;
    rule.iChars = -7;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rule.msgStr[i][j] = QStringLiteral(" p%1%2 ").arg(i).arg(j);
    editor.SetRule(rule);
    EXPECT_EQ(editor.findChild<QLineEdit *>(QStringLiteral("Prfx_21_Edit"))->text(), QStringLiteral(" p21 "));
    EXPECT_FALSE(editor.Prfx_Edit[0][0]->isEnabled());
    const TAddLineProc back = editor.GetRule();
    EXPECT_TRUE(back.bActive);
    EXPECT_TRUE(back.bChars);
    EXPECT_EQ(back.iChars, -7);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(back.msgStr[i][j], rule.msgStr[i][j]);
    editor.show();
    QTest::mouseClick(editor.PrfxTxt_RB, Qt::LeftButton);
    EXPECT_TRUE(editor.Prfx_Edit[2][2]->isEnabled());
    EXPECT_FALSE(editor.Prfx_SE->isEnabled());
    EXPECT_EQ(editor.GetRule().iChars, -7); // the count stays while patterns are chosen
}

TEST_F(PluginWindowsTest, ParameterEditorAppendsDefaultsAndHandsBackOnCancel)
{
    TPreprocEntry &processor = addProcessor(3, sampleProcessor());
    processor.sParam = QStringLiteral("<p>");
    addDecoder(4, sampleDecoder(), QStringLiteral("<d>"));
    TProcParams_Form editor;
    editor.SetParams(QStringLiteral("x"));
    editor.Processor = 3;
    editor.DecoderIdx = 4;
    WhenNextModalShows([&](QDialog &) {
        QTest::mouseClick(editor.AddParam_TB, Qt::LeftButton);
        QTest::mouseClick(editor.AddParam_TB, Qt::LeftButton);
        SaveScreenshot(editor, "processor_parameters");
        QTest::mouseClick(editor.Cancel_BitBtn, Qt::LeftButton);
    });
    editor.exec();
    EXPECT_EQ(editor.GetParams(), QStringLiteral("x<p><d><p><d>"));
    editor.Processor.reset();
    editor.DecoderIdx.reset();
    editor.AddParam_TBClick();
    EXPECT_EQ(editor.GetParams(), QStringLiteral("x<p><d><p><d>"));
}

TEST_F(PluginWindowsTest, SelectorsResolveIdsWhenRead)
{
    TDecoderListEntry &decoder = addDecoder(0, sampleDecoder());
    decoder.sName = QStringLiteral("dec");
    decoder.msgList[1]->sName = QStringLiteral("one");
    TDecoder_Frame decoderFrame;
    decoderFrame.SetSizeAndItem(0, 1);
    EXPECT_EQ(decoderFrame.LabelText(), QStringLiteral("dec [one]"));
    decoderFrame.ShowItem(0, 99);
    EXPECT_EQ(decoderFrame.LabelText(), QStringLiteral("none"));
    decoderFrame.ShowItem(-1, -1);
    EXPECT_EQ(decoderFrame.Selected(), nullptr);

    TPreProcessor_Frame processorFrame;
    processorFrame.ShowItem(-1);
    EXPECT_EQ(processorFrame.LabelText(), QStringLiteral("none"));
    EXPECT_EQ(processorFrame.SelectedIdx(), std::optional<std::int32_t>(-1)); // the built-in entry
    addProcessor(5, sampleProcessor()).sName = QStringLiteral("proc");
    processorFrame.ShowItem(5);
    EXPECT_EQ(processorFrame.LabelText(), QStringLiteral("proc"));
    PreprocList.pop_back(); // deleted elsewhere: the frame reads none
    EXPECT_EQ(processorFrame.SelectedIdx(), std::nullopt);

    decoderFrame.ShowItem(0, 1);
    FreeDecoderMsgList(decoder.msgList); // a new library without that message
    EXPECT_EQ(decoderFrame.Selected(), nullptr);
    EXPECT_FALSE(decoderFrame.SelectedId().IsSet());
}

TEST_F(PluginWindowsTest, ChoosersHandBackTheFocusedRowWhicheverButtonClosesThem)
{
    addDecoder(0, sampleDecoder()).sName = QStringLiteral("dec");
    TDecoder_Frame decoderFrame;
    decoderFrame.show();
    // A focused decoder row chooses its first message, even through Cancel.
    WhenNextModalShows([&](QDialog &chooser) {
        auto &form = static_cast<TDecoderSet_Form &>(chooser);
        QTreeWidgetItem *row = form.ListFrame->Tree->topLevelItem(1);
        form.ListFrame->Tree->collapseAll();
        QTest::mouseClick(form.ListFrame->Tree->viewport(), Qt::LeftButton, {},
                          form.ListFrame->Tree->visualItemRect(row).center());
        QTest::mouseClick(form.Cancel_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(decoderFrame.Button, Qt::LeftButton);
    EXPECT_EQ(decoderFrame.SelectedId(), (TDecoderMsgId{0, 0}));

    // The built-in decoder has no messages: none.
    WhenNextModalShows([&](QDialog &chooser) {
        auto &form = static_cast<TDecoderSet_Form &>(chooser);
        form.ListFrame->Tree->setCurrentItem(form.ListFrame->Tree->topLevelItem(0));
        QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(decoderFrame.Button, Qt::LeftButton);
    EXPECT_EQ(decoderFrame.LabelText(), QStringLiteral("none"));

    // A profile deleted meanwhile reads as none in its frame; a chooser handed its id focuses no
    // row and hands back none.
    addProfile(3).sName = QStringLiteral("p3");
    TProfile_Frame profileFrame;
    profileFrame.ShowItem(3);
    ProfileList.pop_back();
    EXPECT_EQ(profileFrame.SelectedIdx(), std::nullopt);
    WhenNextModalShows([&](QDialog &chooser) {
        auto &form = static_cast<TSetDecoderProf_Form &>(chooser);
        EXPECT_EQ(form.ListFrame->Tree->currentItem(), nullptr);
        EXPECT_FALSE(form.ListFrame->Edit_TB->isEnabled());
        EXPECT_TRUE(form.ListFrame->Dupl_TB->isEnabled());
        QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    });
    EXPECT_EQ(TSetDecoderProf_Form::Instance(nullptr).Choose(3), std::nullopt);
    delete DecoderSet_Form.data();
    delete SetDecoderProf_Form.data();
}

TEST_F(PluginWindowsTest, ProcessorTestWindowLogsMissingExportsAndFillsPlaceholders)
{
    IniSettings.ProcTest.MsgTxt = QStringLiteral("ab");
    IniSettings.ProcTest.ParamTxt = QStringLiteral("<!orig_msg!>");
    TProcTest_Form window;
    window.SetEntry(variantPlugin("corv_dec_no_msg_export"));
    QStringList log;
    WhenNextModalShows([&](QDialog &) {
        EXPECT_EQ(window.Param_Memo->toPlainText(), QStringLiteral("<!orig_msg!>"));
        QTest::mouseClick(window.Load_TB, Qt::LeftButton);
        EXPECT_FALSE(window.OpenDialog_TB->isEnabled());
        QTest::mouseClick(window.HexMsg_TB, Qt::LeftButton);
        QTest::mouseClick(window.Start_TB, Qt::LeftButton);
        SaveScreenshot(window, "test_processor_window");
        log = window.Log_Memo->toPlainText().split(QLatin1Char('\n'));
        window.reject();
    });
    window.exec();
    ASSERT_GE(log.size(), 9);
    EXPECT_EQ(log[0], QStringLiteral("load library ok"));
    EXPECT_EQ(log[1], QStringLiteral("StartDataProcessorMsg ok"));
    EXPECT_EQ(log[2], QStringLiteral("StartDataProcessorFile failed"));
    EXPECT_EQ(log[7], QStringLiteral("InitDataProcessorDialog failed"));
    EXPECT_EQ(log[8], QStringLiteral("result: 1"));
    // The message went as hex, and the placeholder got the hex message.
    const QString output = log.mid(9).join(QLatin1Char('\n'));
    EXPECT_TRUE(output.contains(QStringLiteral("<JQT_RequestInputData>6162<"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("<paramLen>14</paramLen>"))) << output.toStdString(); // "origmsg=6162\r\n"
    EXPECT_EQ(IniSettings.ProcTest.MsgTxt, QStringLiteral("ab"));
}

TEST_F(PluginWindowsTest, ResultViewerListAddsEditsAndKeepsTheBuiltIns)
{
    const QString program = copyOf(sampleProcessor(), QStringLiteral("viewer_program"));
    TResultViewerSet_Frame1 list;
    list.resize(560, 300);
    list.InitList();
    list.ShowList();
    list.show();
    EXPECT_EQ(list.Tree->topLevelItem(1)->text(2), QStringLiteral("n/a"));
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TViewerEntry_Form &>(d);
        dialog.Name_Edit->clear();
        dialog.FilePicker = [&] { return program; };
        QTest::mouseClick(dialog.DllFn_TB, Qt::LeftButton);
        SaveScreenshot(dialog, "result_viewer_dialog");
        QTest::mouseClick(dialog.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(list.Add_TB, Qt::LeftButton);
    ASSERT_EQ(ResultViewerList.size(), 3u);
    EXPECT_EQ(ResultViewerList[2]->sName, QStringLiteral("ResultViewer_2"));
    SaveScreenshot(list, "result_viewer_list");

    // Cancelling after browsing to another program leaves the entry as it was.
    WhenNextModalShows([&](QDialog &d) {
        auto &dialog = static_cast<TViewerEntry_Form &>(d);
        dialog.FilePicker = [&] { return folder() + QStringLiteral("other"); };
        QTest::mouseClick(dialog.DllFn_TB, Qt::LeftButton);
        QTest::mouseClick(dialog.Cancel_BitBtn, Qt::LeftButton);
    });
    list.EditEntry();
    EXPECT_EQ(ResultViewerList[2]->sFn, program);

    ScriptedMsgDialog box;
    box.answer(1);
    list.Tree->setCurrentItem(list.Tree->topLevelItem(1));
    ASSERT_EQ(list.FocusedIdx(), 1) << list.Tree->topLevelItem(1)->text(1).toStdString();
    QTest::mouseClick(list.Del_TB, Qt::LeftButton);
    ASSERT_EQ(box.questions().size(), 1u);
    EXPECT_EQ(box.questions()[0].Text, QStringLiteral("Item cannot be deleted!"));
    EXPECT_EQ(ResultViewerList.size(), 3u);
    delete ViewerEntry_Form.data();
}

} // namespace
