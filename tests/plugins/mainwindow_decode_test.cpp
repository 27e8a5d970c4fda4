// Decoding a line of the shipped sample log in the real main window with the shipped sample
// decoder, processor and profile, set up in the program folder as the build ships them.
#include "../core/mainwindow/mainwindowfixture.h"

#include "components/CButton.h"
#include "core/engine/configlists.h"
#include "filters/filterslots.h"
#include "filters/frm_copyarea.h"
#include "modaldialogs.h"
#include "plugins/XmlViewer.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/frm_directdecode.h"
#include "scriptedmsgdialog.h"

#include <QDirIterator>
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
    tool->resize(300, 200);
    form->DirectDecode_TB->click();
    EXPECT_TRUE(form->DirectDecode_TB->isChecked());
    ASSERT_TRUE(tool->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(tool->pos(),
              QPoint(screen.left() + (screen.width() - 300) / 2, screen.top() + (screen.height() - 200) / 2));
    form->DirectDecode_TB->click();
    EXPECT_FALSE(tool->isVisible());

    tool->showMinimized();
    form->DirectDecode_TB->click();
    EXPECT_FALSE(tool->isMinimized());
    EXPECT_TRUE(form->DirectDecode_TB->isChecked());
    delete tool;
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
    WhenModalShows<TCopyArea_Form>([](TCopyArea_Form &dialog) {
        ASSERT_TRUE(dialog.Decoder_RB->isEnabled());
        dialog.Decoder_RB->setChecked(true);
        QTest::mouseClick(dialog.OK_Button, Qt::LeftButton);
    });
    focusGrid();
    grid().setCurrentRow(0);
    QTest::keyClick(&grid(), Qt::Key_F10);
    grid().setCurrentRow(40);
    QTest::keyClick(&grid(), Qt::Key_F10);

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

} // namespace
