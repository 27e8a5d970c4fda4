// Decoding a line of the shipped sample log in the real main window with the shipped sample
// decoder, processor and profile, set up in the program folder as the build ships them.
#include "../corvana/mainwindow/mainwindowfixture.h"

#include "components/CButton.h"
#include "engine/configlists.h"
#include "routines/textroutines.h"
#include "filters/filterslots.h"
#include "filters/frm_copyarea.h"
#include "modaldialogs.h"
#include "plugins/XmlViewer.h"
#include "plugins/decoderequest.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_msgdecoder.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_profile.h"
#include "plugins/fr_viewer.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/frm_directdecode.h"
#include "plugins/frm_filepreproc.h"
#include "scriptedmsgdialog.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QDirIterator>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {

class MainWindowDecodeTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QDir shipped(QStringLiteral(CORVANA_PROGRAM_DIR));
        for (const char *folder : {"Profile", "DecoderDll", "PreProcessorDll"}) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("prog/") + folder));
            QDirIterator files(shipped.filePath(QLatin1String(folder)), QDir::Files);
            while (files.hasNext()) {
                const QString file = files.next();
                ASSERT_TRUE(QFile::copy(file, dir.filePath(QStringLiteral("prog/%1/").arg(folder) +
                                                           QFileInfo(file).fileName())));
            }
        }
        MainWindowTest::SetUp();
    }

    void decodeRow(int row)
    {
        grid().setCurrentRow(row);
        focusGrid();
        QTest::keyClick(&grid(), Qt::Key_F5);
    }

    // Marks the rows First to Last with F10 and decodes the area through the copy-area dialog's
    // decoder choice.
    void decodeArea(int first, int last)
    {
        WhenModalShows<TCopyArea_Form>([](TCopyArea_Form &dialog) {
            ASSERT_TRUE(dialog.Decoder_RB->isEnabled());
            dialog.Decoder_RB->setChecked(true);
            QTest::mouseClick(dialog.OK_Button, Qt::LeftButton);
        });
        focusGrid();
        grid().setCurrentRow(first);
        QTest::keyClick(&grid(), Qt::Key_F10);
        grid().setCurrentRow(last);
        QTest::keyClick(&grid(), Qt::Key_F10);
    }

    QColor lampColor() const { return form->DecStat_Panel->palette().color(QPalette::Window); }

    // The result windows open now.
    static std::vector<TXmlViewerForm *> resultWindows()
    {
        std::vector<TXmlViewerForm *> windows;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<TXmlViewerForm *>(widget); window && window->isVisible())
                windows.push_back(window);
        return windows;
    }
    // The result text of the one result window open; empty unless exactly one is.
    static QString shownResult()
    {
        const auto windows = resultWindows();
        return windows.size() == 1 ? QString::fromUtf8(windows.front()->Frame()->XmlText) : QString();
    }
};

TEST_F(MainWindowDecodeTest, F5DecodesTheSelectedSampleLineWithTheShippedProfile)
{
    ASSERT_EQ(DecoderList.size(), 2u);
    EXPECT_EQ(DecoderList[1]->msgList.size(), 3u);
    ASSERT_EQ(ProfileList.size(), 2u);
    // The start timer makes the shipped profile the default.
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    EXPECT_FALSE(form->DecodeLibraries->Decoder.IsBound());

    form->OpenLogFile(QStringLiteral(CORVANA_SAMPLE_LOG), false);
    ASSERT_TRUE(TextList && TextList->Count() > 3);
    ASSERT_TRUE(TextList->GetLine(0, 1).endsWith("rx frame=0204d574e40241"));
    decodeRow(0);
    // The result went to its window, and the list is empty again.
    EXPECT_TRUE(DecodingTexts.isEmpty());
    const QString result = shownResult();
    EXPECT_TRUE(result.contains(QStringLiteral("<type pos=\"0.0\" datlen=\"8\" dr=\"Measurement\">02</type>")))
        << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("<check pos=\"6.0\" datlen=\"8\" dr=\"ok\">41</check>")));
    // The pre-processor of the profile put the message into capitals.
    EXPECT_TRUE(result.contains(QStringLiteral("<JQT_RequestInputData>0204D574E40241</JQT_RequestInputData>")));
    EXPECT_TRUE(form->DecodeLibraries->Decoder.IsBound());
    EXPECT_TRUE(QTest::qWaitFor([this] { return lampColor() == QColor(0x00, 0xFF, 0x00); }, 3000));

    const QString shot = QStringLiteral(CORVANA_SCREENSHOT_DIR "/decoded.png");
    QDir().mkpath(QFileInfo(shot).path());
    EXPECT_TRUE(form->grab().toImage().save(shot));

    // The result window: a field picked in the tree marks its byte and shows its value.
    ASSERT_EQ(resultWindows().size(), 1u);
    TXmlViewer_Frame &viewer = *resultWindows().front()->Frame();
    EXPECT_EQ(viewer.ByteView()->HexText, "0204D574E40241");
    const QModelIndexList check = viewer.Model()->match(viewer.Model()->index(0, 1), Qt::DisplayRole,
                                                        QStringLiteral("check"), 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(check.size(), 1);
    QTreeView &tree = *viewer.Xml_VST();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(check[0].siblingAtColumn(2)).center());
    EXPECT_EQ(viewer.ByteView()->State().RangeBase, 6);
    EXPECT_EQ(viewer.ByteView()->State().RangeLength, 1);
    EXPECT_EQ(viewer.Value_Memo()->toPlainText(), "41");
    EXPECT_EQ(viewer.AddInfo_Memo()->toPlainText(), "ok");
    const QString resultShot = QStringLiteral(CORVANA_SCREENSHOT_DIR "/decoded_result_window.png");
    EXPECT_TRUE(resultWindows().front()->grab().toImage().save(resultShot));

    // An idle line holds no frame: the user is told, and there is no result to show.
    QApplication::setActiveWindow(form.get());
    ScriptedMsgDialog dialog;
    dialog.answer(1).answer(1);
    decodeRow(1);
    ASSERT_EQ(dialog.questions().size(), 2u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("No data for decoding !"));
    EXPECT_EQ(dialog.questions()[1].Text, QStringLiteral("result empty"));
    EXPECT_EQ(form->ResultWindows().Count(), 1u); // the first result's window stays

    // The getters of area decoding and the direct decoder's line in place of the selection.
    EXPECT_EQ(form->GetMainLineMessage(0, 0).Message, "0204D574E40241");
    EXPECT_EQ(form->GetMainLineMessage(0, -1).Message, "20240318090000790Fbfae0204d574e40241");
    EXPECT_TRUE(form->GetMainLineMessage(5000, 0).RawLine.isEmpty());
    form->DirectDecodeLine = QByteArray("typed frame=01010000");
    EXPECT_EQ(form->GetSelectedMessage(0).Message, "01010000");
    form->DirectDecodeLine.reset();

    form->close();
    EXPECT_FALSE(form->DecodeLibraries->Decoder.IsBound());
}

TEST_F(MainWindowDecodeTest, TheDecodeButtonActsOnlyWhileTheMainGridHasTheFocus)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    form->OpenLogFile(QStringLiteral(CORVANA_SAMPLE_LOG), false);
    grid().setCurrentRow(0);
    focusGrid();
    form->MainDecode_TB->click();
    EXPECT_EQ(form->ResultWindows().Count(), 1u);

    form->ResultWindows().CloseAll();
    form->Edit_Memo->setVisible(true);
    form->Edit_Memo->setFocus();
    form->MainDecode_TB->click();
    EXPECT_EQ(form->ResultWindows().Count(), 0u);
}

TEST_F(MainWindowDecodeTest, TheDecoderToolButtonShowsTheDirectDecoderCentredAndHidesIt)
{
    auto *tool = new TDirectDecode_Form;
    DirectDecode_Form = tool;
    form->ConnectDirectDecoder(*tool);
    form->DirectDecode_TB->click();
    EXPECT_TRUE(form->DirectDecode_TB->isChecked());
    ASSERT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->size(), QSize(700, 580));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(tool->pos(),
              QPoint(screen.left() + (screen.width() - 700) / 2, screen.top() + (screen.height() - 580) / 2));
    form->DirectDecode_TB->click();
    EXPECT_FALSE(tool->isVisible());

    tool->showMinimized();
    form->DirectDecode_TB->click();
    EXPECT_FALSE(tool->isMinimized());
    EXPECT_TRUE(form->DirectDecode_TB->isChecked());
    // Its own close releases the main window's button.
    QTest::mouseClick(tool->Exit_TB, Qt::LeftButton);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(form->DirectDecode_TB->isChecked());
    delete tool;
}

class DirectDecoderTest : public MainWindowDecodeTest
{
protected:
    void SetUp() override
    {
        MainWindowDecodeTest::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
        ASSERT_EQ(DecoderList.size(), 2u);
        // The choices live in the process's settings: start every test from their defaults, not from
        // what an earlier test in this process stored.
        IniSettings.DirectDec = {};
        tool = new TDirectDecode_Form;
        DirectDecode_Form = tool;
        form->ConnectDirectDecoder(*tool);
        form->DirectDecode_TB->click();
        ASSERT_TRUE(tool->isVisible());
    }
    void TearDown() override
    {
        delete tool;
        MainWindowDecodeTest::TearDown();
    }
    void type(const QString &text)
    {
        tool->MsgFrame->Msg_Memo->setFocus();
        QTest::keyClicks(tool->MsgFrame->Msg_Memo, text);
    }
    QString box() const { return tool->MsgFrame->Msg_Memo->toPlainText(); }
    TDirectDecode_Form *tool = nullptr;
};

TEST_F(DirectDecoderTest, DecodesTheTypedMessageWithTheChosenMessageTypeOrProfile)
{
    const TDecoderListEntry &decoder = *DecoderList[1];
    tool->Decoder_Frame1->ShowItem(decoder.idx, 1);
    QTest::mouseClick(tool->Decoder_RB, Qt::LeftButton);
    EXPECT_TRUE(tool->ResultViewer_Frame1->isEnabled());
    EXPECT_FALSE(tool->Profile_Frame1->isEnabled());
    type(QStringLiteral("0204d574e40241"));
    // A box here would block the test: record it instead, so the failure says what went wrong.
    QStringList boxes;
    const MsgDialogResponder previous = SetMsgDialogResponder([&boxes](const MsgDialogQuestion &Question) {
        boxes << Question.Text;
        return 1;
    });
    QTest::mouseClick(tool->Decode_BitBtn, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    QString result = shownResult();
    EXPECT_TRUE(result.contains(QStringLiteral("<type pos=\"0.0\" datlen=\"8\" dr=\"Measurement\">02</type>")))
        << result.toStdString();
    // No profile: the message went to the decoder as typed.
    EXPECT_TRUE(result.contains(QStringLiteral("<JQT_RequestInputData>0204d574e40241</JQT_RequestInputData>")));
    for (TXmlViewerForm *window : resultWindows())
        window->close();
    EXPECT_EQ(form->DecodeRequest.DecoderIdx, decoder.idx);
    EXPECT_FALSE(form->DecodeRequest.UseProfile);
    EXPECT_FALSE(form->DirectDecodeLine.has_value());

    // The profile applies its pre-processor (capitals) and its prefix rule to the box's text.
    tool->Profile_Frame1->ShowItem(0);
    QTest::mouseClick(tool->Profile_RB, Qt::LeftButton);
    EXPECT_FALSE(tool->ResultViewer_Frame1->isEnabled());
    tool->MsgFrame->Msg_Memo->setPlainText(QStringLiteral("frame=0204d574e40241"));
    QTest::mouseClick(tool->Decode_BitBtn, Qt::LeftButton);
    result = shownResult();
    EXPECT_TRUE(result.contains(QStringLiteral("<JQT_RequestInputData>0204D574E40241</JQT_RequestInputData>")))
        << result.toStdString();
    EXPECT_TRUE(form->DecodeRequest.UseProfile);
    EXPECT_EQ(form->DecodeRequest.ProfileIdx, 0);
    EXPECT_FALSE(form->DirectDecodeLine.has_value());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    SetMsgDialogResponder(previous);

    const QString shot = QStringLiteral(CORVANA_SCREENSHOT_DIR "/directdecode.png");
    QDir().mkpath(QFileInfo(shot).path());
    EXPECT_TRUE(tool->grab().toImage().save(shot));
}

TEST_F(DirectDecoderTest, AFailedDecodeStillHandsTheSelectionBack)
{
    tool->Profile_Frame1->ShowItem(0);
    QTest::mouseClick(tool->Profile_RB, Qt::LeftButton);
    ScriptedMsgDialog dialog;
    dialog.answer(1).answer(1);
    QTest::mouseClick(tool->Decode_BitBtn, Qt::LeftButton); // an empty box
    ASSERT_EQ(dialog.questions().size(), 2u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("No data for decoding !"));
    EXPECT_TRUE(resultWindows().empty()) << dialog.questions()[1].Text.toStdString();
    EXPECT_FALSE(form->DirectDecodeLine.has_value());
    EXPECT_TRUE(DecodingTexts.isEmpty());
}

TEST_F(DirectDecoderTest, FormatRunsTheChosenProcessorAndRestoreBringsTheTextBack)
{
    // Without a processor the box is emptied; Restore shows the text again.
    type(QStringLiteral("ab12"));
    QTest::mouseClick(tool->Format_TB, Qt::LeftButton);
    EXPECT_TRUE(box().isEmpty());
    QTest::mouseClick(tool->Restore_TB, Qt::LeftButton);
    EXPECT_EQ(box(), QStringLiteral("ab12"));

    // A processor chosen while the window is open is loaded by the next Format, from its own copy.
    ASSERT_GE(PreprocList.size(), 2u);
    tool->PreProcessor_Frame1->ShowItem(PreprocList[1]->idx);
    QTest::mouseClick(tool->Format_TB, Qt::LeftButton);
    EXPECT_EQ(box(), QStringLiteral("AB12"));
    ASSERT_TRUE(tool->ProcModule.HoldsModule());
    EXPECT_TRUE(tool->ProcModule.Module()->path().startsWith(DirectProcFolder));
    EXPECT_EQ(tool->OrigMsg, QStringLiteral("ab12"));
    QTest::mouseClick(tool->Clear_TB, Qt::LeftButton);
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(tool->OrigMsg.isEmpty());

    QGuiApplication::clipboard()->setText(QStringLiteral("41 42"));
    type(QStringLiteral("ff"));
    QTest::mouseClick(tool->Paste_TB, Qt::LeftButton);
    EXPECT_EQ(box(), QStringLiteral("41 42"));
}

TEST_F(DirectDecoderTest, ClosingAndReopeningKeepsTheChoices)
{
    const TDecoderListEntry &decoder = *DecoderList[1];
    tool->Decoder_Frame1->ShowItem(decoder.idx, 1);
    tool->Profile_Frame1->ShowItem(0);
    tool->PreProcessor_Frame1->ShowItem(PreprocList[1]->idx);
    tool->ResultViewer_Frame1->ShowItem(-1); // none stores 0
    QTest::mouseClick(tool->Decoder_RB, Qt::LeftButton);
    QTest::mouseClick(tool->Exit_TB, Qt::LeftButton);
    EXPECT_FALSE(tool->ProcModule.HoldsModule());
    const TDirectDecSettings &stored = IniSettings.DirectDec;
    EXPECT_EQ(stored.DecIdx, decoder.idx);
    EXPECT_EQ(stored.DecSid, 1);
    EXPECT_EQ(stored.ProfIdx, 0);
    EXPECT_EQ(stored.PreprocIdx, PreprocList[1]->idx);
    EXPECT_EQ(stored.ResultIdx, 0);
    EXPECT_FALSE(stored.Profile);

    form->DirectDecode_TB->click();
    ASSERT_TRUE(tool->isVisible());
    EXPECT_TRUE(tool->Decoder_RB->isChecked());
    EXPECT_EQ(tool->Decoder_Frame1->SelectedId(), (TDecoderMsgId{decoder.idx, 1}));
    EXPECT_EQ(tool->Profile_Frame1->SelectedIdx(), std::optional<std::int32_t>(0));
    EXPECT_EQ(tool->ResultViewer_Frame1->LabelText(), QStringLiteral("none"));
    // The processor is loaded again at the show.
    EXPECT_TRUE(tool->ProcModule.HoldsModule());
}

TEST_F(MainWindowDecodeTest, F5InTheFilterResultGridDecodesTheListedLine)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Show_Timer->isActive(); }));
    form->OpenLogFile(QStringLiteral(CORVANA_SAMPLE_LOG), false);
    FilterSlots[1].sFilter = QStringLiteral("frame=01");
    FilterSlots[1].bEnabled = true;
    form->RefreshFilterButtons();
    grid().setCurrentRow(0); // a measurement frame
    focusGrid();
    QTest::mouseClick(form->Sel_CB[0], Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(form.get());
    platform::VirtualGrid &listed = *FilterResult_Form->Filter_Grid;
    ASSERT_GT(listed.rowCount(), 1);
    listed.ensureRowVisible(1);
    QTest::mouseClick(listed.viewport(), Qt::LeftButton, {}, QPoint(20, listed.rowRect(1).center().y()));
    ASSERT_TRUE(listed.hasFocus());
    QTest::keyClick(&listed, Qt::Key_F5);
    EXPECT_TRUE(shownResult().contains(QStringLiteral("dr=\"Status\">01</type>"))) << shownResult().toStdString();
}

// A marked area of the sample log decoded line by line into one result window (display mode 0
// shows an area's results together), the libraries let go afterwards.
TEST_F(MainWindowDecodeTest, AMarkedAreaIsDecodedIntoOneResultWindow)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    TCopyArea_Form copyArea;
    CopyArea_Form = &copyArea;
    form->OpenLogFile(QStringLiteral(CORVANA_SAMPLE_LOG), false);
    IniSettings.DecoderResultMode = 0;
    IniSettings.MaxDecodings = 10;
    decodeArea(0, 40);

    // Rows 0 to 10 (MaxDecodings past the first): eleven lines, each decoded into a result (the
    // sample decoder answers a line without a frame too).
    const int frames = 11;
    ASSERT_EQ(resultWindows().size(), 1u);
    ResultTreeModel &model = *resultWindows().front()->Frame()->Model();
    EXPECT_EQ(model.rowCount(), frames);
    EXPECT_EQ(model.index(frames - 1, 0).data().toString(), QString::number(frames).rightJustified(4, QLatin1Char('0')));
    EXPECT_TRUE(resultWindows().front()->windowTitle().startsWith(QStringLiteral("Decoder_")));
    EXPECT_TRUE(DecodingTexts.isEmpty());
    EXPECT_FALSE(form->DecodeLibraries->Decoder.IsBound());
    CopyArea_Form = nullptr;
}

// Area decoding hands each result on as the decoder's bytes: results in an 8-bit encoding,
// declared or not, show their own characters in the one result window.
TEST_F(MainWindowDecodeTest, AreaResultsAreReadInTheirOwnEncoding)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    auto entry = std::make_unique<TDecoderListEntry>();
    entry->idx = 77;
    entry->sName = QStringLiteral("echo");
    entry->sDllFn = QStringLiteral(CORVANA_ECHO_DECODER);
    auto type = std::make_unique<TDecoderMsgEntry>();
    type->iSid = 1;
    type->pDecoder = entry.get();
    entry->msgList.push_back(std::move(type));
    DecoderList.push_back(std::move(entry));
    IniSettings.Decoder = true;
    IniSettings.DecoderIdx = 77;
    IniSettings.DecoderSid = 1;
    IniSettings.DecoderResultMode = 0;

    // Each log line is the hex of the result the echo decoder gives back.
    const QByteArray results[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><M><f pos=\"0.0\" dr=\"caf\xE9\">01</f><g/></M></R>",
        "<R><M><f pos=\"0.0\" dr=\"caf\xE9 \x80\">01</f><g/></M></R>",
    };
    QByteArray log;
    for (const QByteArray &result : results)
        log += BytesToHex(result.constData(), result.size()) + "\n";
    TCopyArea_Form copyArea;
    CopyArea_Form = &copyArea;
    form->OpenLogFile(writeLog("encodings.log", log), false);
    decodeArea(0, 1);

    ASSERT_EQ(resultWindows().size(), 1u);
    ResultTreeModel &model = *resultWindows().front()->Frame()->Model();
    ASSERT_EQ(model.rowCount(), 2);
    const QString cafe = QStringLiteral("caf") + QChar(0xE9);
    EXPECT_EQ(model.index(0, 5, model.index(0, 0)).data().toString(), cafe);
    EXPECT_EQ(model.index(0, 5, model.index(1, 0)).data().toString(), cafe + QStringLiteral(" ") + QChar(0x20AC));
    CopyArea_Form = nullptr;
}

// Counts the paint events of one widget, with the time of each.
class PaintRecorder : public QObject
{
public:
    PaintRecorder(QWidget *widget, const QElapsedTimer &clock) : m_clock(clock) { widget->installEventFilter(this); }
    std::vector<qint64> paints;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(m_clock.elapsed());
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// The sample decoder reports progress through the host call while it decodes an F7 frame: seven
// positions, 200 ms apart. The wait window's bar follows each at once, inside the one decoder
// call, and the main window repaints at most once a second.
TEST_F(MainWindowDecodeTest, ADecoderReportsProgressWhileItsCallRunsAndTheWaitBarFollows)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    QByteArray log = "rx frame=f70701020302010302\r\n";
    for (int i = 0; i < 5; ++i)
        log += "rx frame=0204d574e40241\r\n";
    form->OpenLogFile(writeLog(QStringLiteral("progress.log"), log), false);
    TCopyArea_Form copyArea;
    CopyArea_Form = &copyArea;
    IniSettings.DecoderResultMode = 0;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<qint64, int>> bar;
    QObject::connect(Wait_Form->Wait_Gauge, &QProgressBar::valueChanged, form.get(),
                     [&](int value) {
                         bar.emplace_back(clock.elapsed(), value);
                         // The wait window as the user sees it inside the decoder's call.
                         if (bar.size() == 4 && value == 3)
                             Wait_Form->grab().save(QStringLiteral(CORVANA_SCREENSHOT_DIR "/wait_progress.png"));
                     });
    PaintRecorder mainPaints(form.get(), clock);
    decodeArea(0, 5);
    ASSERT_EQ(resultWindows().size(), 1u);
    CopyArea_Form = nullptr;

    // The reported positions, in order and nothing between them: they came during the call.
    const std::vector<int> reported{1, 2, 3, 2, 1, 3, 2};
    const auto first = std::search(bar.begin(), bar.end(), reported.begin(), reported.end(),
                                   [](const auto &change, int value) { return change.second == value; });
    ASSERT_NE(first, bar.end()) << "bar changes: " << bar.size();
    // The main window repainted at the first report (just before the bar took it), not at the
    // next three, which came within 600 ms, and once more among the last three, which end 1.2 s
    // after the first.
    const auto paintsIn = [&](qint64 after, qint64 upTo) {
        return std::count_if(mainPaints.paints.begin(), mainPaints.paints.end(),
                             [&](qint64 t) { return t > after && t <= upTo; });
    };
    EXPECT_GE((first + 6)->first - first->first, 1150);
    EXPECT_EQ(paintsIn(first->first, (first + 3)->first), 0);
    EXPECT_EQ(paintsIn((first + 3)->first, (first + 6)->first), 1);
}

} // namespace

namespace {

class DecoderButtonsTest : public MainWindowDecodeTest
{
protected:
    void setButtons(int shown, std::initializer_list<int> active)
    {
        InitDecoderButtons();
        DecoderButtonsShown = shown;
        for (int k : active) {
            DecoderButtons[k].bActive = true;
            DecoderButtons[k].sHint = QStringLiteral("button %1").arg(k);
            DecoderButtons[k].idxProfile = 0;
            DecoderButtons[k].bDecoder = false;
        }
    }
    TMyColorButton *button(int k) const { return form->Dec_CB[std::size_t(k - 1)]; }
    bool down(int k) const { return button(k)->ButtonSub()->bpDown(); }
    void click(int k) { QTest::mouseClick(button(k), Qt::LeftButton, {}, QPoint(10, 8)); }
};

TEST_F(DecoderButtonsTest, TheNumberShownAndTheEntriesSetTheButtons)
{
    setButtons(2, {1, 3});
    form->UpdateDecoderButtons();
    EXPECT_TRUE(button(1)->isVisible());
    EXPECT_TRUE(button(2)->isVisible());
    for (int k : {3, 4, 5})
        EXPECT_FALSE(button(k)->isVisible()) << k;
    // Hidden or not, every button gets its look.
    EXPECT_EQ(button(1)->Caption(), QStringLiteral("D1"));
    EXPECT_EQ(button(3)->Caption(), QStringLiteral("D3"));
    EXPECT_EQ(button(1)->Hint(), QStringLiteral("button 1"));
    EXPECT_EQ(button(1)->ButtonMain()->bmBorderLineColor(), TColor(0x00FF00));
    EXPECT_EQ(button(1)->ButtonMain()->bmBkgndColor(), TColor(0xCEF1FF));
    EXPECT_TRUE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->Caption().isEmpty());
    EXPECT_EQ(button(2)->ButtonMain()->bmBorderLineColor(), TColor(0x808080));
    EXPECT_EQ(button(2)->ButtonMain()->bmBkgndColor(), TColor(0xEAEAEA));
    EXPECT_FALSE(button(2)->isEnabled());
    const QString shot = QStringLiteral(CORVANA_SCREENSHOT_DIR "/decoderbuttons.png");
    QDir().mkpath(QFileInfo(shot).path());
    EXPECT_TRUE(form->grab().toImage().save(shot));
}

TEST_F(DecoderButtonsTest, PressingOneActiveButtonReleasesTheOthersAndPressingItAgainReleasesIt)
{
    setButtons(3, {1, 3});
    form->UpdateDecoderButtons();
    click(1);
    EXPECT_TRUE(down(1));
    click(3);
    EXPECT_TRUE(down(3));
    EXPECT_FALSE(down(1));
    // The next decode takes button 3's profile.
    EXPECT_TRUE(SelectDecodeRequest([this](int k) { return down(k); }).UseProfile);
    click(3);
    EXPECT_FALSE(down(3));
    EXPECT_FALSE(down(1));

    // An inactive button pressed through code is released again.
    button(2)->ButtonSub()->SetbpDown(true);
    form->DecoderButtonClick(2);
    EXPECT_FALSE(down(2));
}

TEST_F(DecoderButtonsTest, DownFlagsFromTheLastRunPressOnceInOrderSoTheHighestStaysDown)
{
    setButtons(5, {1, 2, 4});
    DecoderButtons[2].bDownAtStart = true;
    DecoderButtons[4].bDownAtStart = true;
    form->UpdateDecoderButtons();
    EXPECT_TRUE(down(4));
    EXPECT_FALSE(down(2));
    EXPECT_FALSE(DecoderButtons[2].bDownAtStart);
    EXPECT_FALSE(DecoderButtons[4].bDownAtStart);
    // The state is what the settings keep for the next start.
    form->SaveSettings();
    EXPECT_EQ(IniSettings.DecBtnDown, (std::array<bool, 5>{false, false, false, true, false}));
    form->UpdateDecoderButtons();
    EXPECT_FALSE(down(4));
}

TEST_F(DecoderButtonsTest, TheButtonLeftDownIsDownAgainAfterARestart)
{
    setButtons(3, {1, 2});
    DecoderButtons[2].idxProfile = -1;
    DecoderButtons[2].bDecoder = true;
    DecoderButtons[2].idxDecoder = DecoderList[1]->idx;
    DecoderButtons[2].iSid = 2;
    ASSERT_TRUE(SaveDecoderBtnList(DecoderBtnXmlFile));
    form->UpdateDecoderButtons();
    click(2);
    ASSERT_TRUE(down(2));
    form->close(); // saves the settings, as the end of the program does

    // A new start reads everything from the files.
    IniSettings = TMainSettings();
    InitDecoderButtons();
    form.reset();
    form = std::make_unique<TMain_Form>(nullptr, QStringList{});
    Main_Form = form.get();
    form->AttachFilterWindows();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(down(2));
    EXPECT_FALSE(down(1));
    const TDecodeRequest request = SelectDecodeRequest([this](int k) { return down(k); });
    EXPECT_FALSE(request.UseProfile);
    EXPECT_EQ(request.DecoderIdx, DecoderList[1]->idx);
    EXPECT_EQ(request.MsgSid, 2);
}

} // namespace

namespace {

// The program started from a folder that holds a library under the name the shipped lists give
// the sample processor and decoder: that library is never loaded, and decoding takes the ones
// beside the program.
class StartedBesidePlantedLibraryTest : public MainWindowDecodeTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        marker = dir.filePath(QStringLiteral("marker.txt"));
        qputenv("CORVANA_MARKER_FILE", QFile::encodeName(marker));
        const QString started = dir.filePath(QStringLiteral("started/"));
        ASSERT_TRUE(QDir().mkpath(started));
        for (const char *name : {"corv_sample_processor.so", "corv_sample_decoder.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANA_MARKER_LIBRARY), started + QLatin1String(name)));
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(started));
        MainWindowDecodeTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowDecodeTest::TearDown();
        QDir::setCurrent(previous);
        qunsetenv("CORVANA_MARKER_FILE");
    }
    QString marker, previous;
};

TEST_F(StartedBesidePlantedLibraryTest, EveryRoadTakesTheLibrariesBesideTheProgram)
{
    ASSERT_GE(PreprocList.size(), 2u);
    EXPECT_EQ(PreprocList[1]->sDllFn, ProgPreProcessorDllFolder + QStringLiteral("corv_sample_processor.so"));
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    form->OpenLogFile(QStringLiteral(CORVANA_SAMPLE_LOG), false);
    decodeRow(0);
    const QString result = shownResult();
    EXPECT_TRUE(result.contains(QStringLiteral("<JQT_RequestInputData>0204D574E40241</JQT_RequestInputData>")))
        << result.toStdString();
    EXPECT_FALSE(QFile::exists(marker));

    TFilePreProc_Form window(form.get());
    FilePreProc_Form = &window;
    form->ConnectFilePreProc(window);
    IniSettings.PreProc.LastFile = QStringLiteral(CORVANA_SAMPLE_LOG);
    IniSettings.PreProc.LastIdx = PreprocList[1]->idx;
    QTimer::singleShot(0, &window, [&window] { QTest::mouseClick(window.OK_BitBtn, Qt::LeftButton); });
    form->PreProc_TB->click();
    EXPECT_EQ(CurrentFileName, TempFolder + QStringLiteral("frames.log.out"));
    FilePreProc_Form = nullptr;
    EXPECT_FALSE(QFile::exists(marker));

    // The direct decoder's processor.
    auto *tool = new TDirectDecode_Form;
    DirectDecode_Form = tool;
    form->ConnectDirectDecoder(*tool);
    form->DirectDecode_TB->click();
    tool->PreProcessor_Frame1->ShowItem(PreprocList[1]->idx);
    tool->MsgFrame->Msg_Memo->setPlainText(QStringLiteral("ab12"));
    QTest::mouseClick(tool->Format_TB, Qt::LeftButton);
    EXPECT_EQ(tool->MsgFrame->Msg_Memo->toPlainText(), QStringLiteral("AB12"));
    delete tool;
    EXPECT_FALSE(QFile::exists(marker));
}

// A configuration that took over the shipped lists when they still numbered the processor 0.
class EarlierShippedListsTest : public MainWindowDecodeTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath(QStringLiteral("cfg/Quarbeck/Corvana64/"));
        ASSERT_TRUE(QDir().mkpath(config));
        const auto write = [&](const char *name, const QByteArray &text) {
            QFile file(config + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        write("preproc.xml", "<preproc_dll><preproc_dll_entry><idx>0</idx><sName>Text processor (sample)</sName>"
                             "<sDllFn>corv_sample_processor.so</sDllFn><sParam>mode=upper</sParam>"
                             "</preproc_dll_entry></preproc_dll>");
        QFile shippedProfile(QStringLiteral(CORVANA_PROGRAM_DIR "/Profile/decoder_profile.xml"));
        ASSERT_TRUE(shippedProfile.open(QIODevice::ReadOnly));
        QByteArray profile = shippedProfile.readAll();
        ASSERT_TRUE(profile.contains("<iPreprocIdx>1</iPreprocIdx>"));
        write("decoder_profile.xml", profile.replace("<iPreprocIdx>1</iPreprocIdx>", "<iPreprocIdx>0</iPreprocIdx>"));
        write("corvana_1.ini", "[Player]\r\nProcIdx=0\r\n[PreProc]\r\nLastIdx=0\r\n");
        MainWindowDecodeTest::SetUp();
    }
};

TEST_F(EarlierShippedListsTest, TheProcessorNumberedZeroIsRenumberedWithEveryReferenceToIt)
{
    ASSERT_EQ(PreprocList.size(), 2u);
    EXPECT_EQ(PreprocList[1]->idx, 1);
    ASSERT_NE(FindProfileById(0), nullptr);
    EXPECT_EQ(FindProfileById(0)->iPreprocIdx, 1);
    EXPECT_EQ(IniSettings.Player.ProcIdx, 1);
    EXPECT_EQ(IniSettings.PreProc.LastIdx, 1);
    // Written back, so the next start finds the lists mended.
    QFile preproc(PreprocXmlFile), profiles(ProfileXmlFile);
    ASSERT_TRUE(preproc.open(QIODevice::ReadOnly));
    ASSERT_TRUE(profiles.open(QIODevice::ReadOnly));
    EXPECT_TRUE(preproc.readAll().contains("<idx>1</idx>"));
    EXPECT_TRUE(profiles.readAll().contains("<iPreprocIdx>1</iPreprocIdx>"));

    // The profile decodes with its pre-processor as before.
    ASSERT_TRUE(QTest::qWaitFor([] { return IniSettings.DecoderProfIdx == 0; }, 3000));
    form->OpenLogFile(QStringLiteral(CORVANA_SAMPLE_LOG), false);
    decodeRow(0);
    EXPECT_TRUE(shownResult().contains(QStringLiteral("<JQT_RequestInputData>0204D574E40241</JQT_RequestInputData>")));
}

TEST_F(MainWindowDecodeTest, ThePreProcessorButtonOpensTheProcessedCopyAsTheLog)
{
    ASSERT_GE(PreprocList.size(), 2u);
    TFilePreProc_Form window(form.get());
    FilePreProc_Form = &window;
    form->ConnectFilePreProc(window);
    IniSettings.PreProc.LastFile = QStringLiteral(CORVANA_SAMPLE_LOG);
    IniSettings.PreProc.LastIdx = PreprocList[1]->idx;
    // The window is modal: Start is pressed from inside its loop.
    QTimer::singleShot(0, &window, [&window] { QTest::mouseClick(window.OK_BitBtn, Qt::LeftButton); });
    form->PreProc_TB->click();
    ASSERT_TRUE(TextList);
    EXPECT_EQ(CurrentFileName, TempFolder + QStringLiteral("frames.log.out"));
    EXPECT_TRUE(TextList->GetLine(0, 1).endsWith("RX FRAME=0204D574E40241"));
    FilePreProc_Form = nullptr;
}

} // namespace
