// The built-in result viewer driven with real mouse and key events, and result viewer programs
// started for real.
#include "components/fr_HexGrid.h"
#include "engine/configlists.h"
#include "plugins/XmlViewer.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/frm_xmlresult.h"
#include "plugins/resultwindowlist.h"
#include "plugins/showresult.h"
#include "tests/support/scriptedmsgdialog.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Message Msg of three fields over the bytes 41 42 0A 43; field c is a group of two nibbles.
const char *const Result = R"(<Result><Msg pos="0.0" datlen="32" dr="the message">)"
                           R"(<a pos="0.0" datlen="8" dr="first\nbyte">41</a><b pos="1.0" datlen="16">420A</b>)"
                           R"(<c pos="3.0"><hi pos="3.0" datlen="4">4</hi><lo pos="3.4" datlen="4">3</lo></c></Msg>)"
                           R"(<JQT_RequestInputData>41420A43</JQT_RequestInputData></Result>)";

void save(QWidget &widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(CORVANA_SCREENSHOT_DIR));
    const QString path = QStringLiteral(CORVANA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    ASSERT_TRUE(widget.grab().toImage().save(path)) << path.toStdString();
}

// Waits until Done holds, letting events run.
template <typename Done> bool waitFor(Done done, int ms = 5000)
{
    for (QElapsedTimer t; !done();) {
        if (!t.isValid())
            t.start();
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

struct ViewerWindow
{
    QPointer<TXmlViewerForm> form = new TXmlViewerForm;
    TXmlViewer_Frame &frame = *form->Frame();
    QTreeView &tree = *frame.Xml_VST();

    explicit ViewerWindow(const QByteArray &Text = Result, int Rows = 1)
    {
        EXPECT_TRUE(frame.LoadXml(Text, Rows));
        form->show();
        frame.SetupView();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    ~ViewerWindow() { delete form.data(); }

    QModelIndex rowNamed(const QString &Name)
    {
        const auto found = frame.Model()->match(frame.Model()->index(0, 1), Qt::DisplayRole, Name, 1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    void clickRow(const QString &Name)
    {
        const QModelIndex index = rowNamed(Name);
        ASSERT_TRUE(index.isValid()) << Name.toStdString();
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index.siblingAtColumn(2)).center());
    }
    void clickByte(int Offset)
    {
        CellGrid &grid = *frame.ByteView()->HexGrid();
        const int n = frame.ByteView()->BytesPerRow();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(Offset % n + 1, Offset / n + 1).center());
        QTest::qWait(150); // the report is posted; the viewer then waits 100 ms
    }
    QString currentName() { return tree.currentIndex().isValid() ? tree.currentIndex().siblingAtColumn(1).data().toString() : QString(); }
    const THexGridFrameState &bytes() { return frame.ByteView()->State(); }
};

} // namespace

TEST(XmlViewerFrame, TreeValuePanesAndByteViewWorkTogether)
{
    ViewerWindow w;
    EXPECT_EQ(w.frame.Model()->rowCount(), 1);
    EXPECT_EQ(w.frame.Model()->index(0, 0).data().toString(), "0001");
    EXPECT_TRUE(w.tree.isExpanded(w.frame.Model()->index(0, 0)));
    EXPECT_EQ(w.frame.ByteView()->HexText, "41420A43");

    w.clickRow("b");
    EXPECT_EQ(w.currentName(), "b");
    EXPECT_EQ(w.bytes().RangeBase, 1);
    EXPECT_EQ(w.bytes().RangeLength, 2);
    EXPECT_EQ(w.frame.Value_Memo()->toPlainText(), "420A");
    QTest::mouseClick(w.frame.Ascii_TB(), Qt::LeftButton);
    EXPECT_EQ(w.frame.Value_Memo()->toPlainText(), QString("B") + QChar(127));
    QTest::mouseClick(w.frame.Text_TB(), Qt::LeftButton);
    EXPECT_EQ(w.frame.Value_Memo()->toPlainText(), "B\n");

    w.clickRow("a");
    EXPECT_EQ(w.frame.AddInfo_Memo()->toPlainText(), "first\nbyte");
    // The arrow key moves on to the next row and marks its bytes.
    QTest::keyClick(&w.tree, Qt::Key_Down);
    EXPECT_EQ(w.currentName(), "b");
    EXPECT_EQ(w.bytes().RangeBase, 1);

    // A byte picked in the byte view selects the field that holds it: the first leaf of group c.
    w.clickByte(3);
    EXPECT_EQ(w.currentName(), "hi");
    EXPECT_EQ(w.bytes().RangeBase, 3);
    w.clickByte(0);
    EXPECT_EQ(w.currentName(), "a");
    save(*w.form, QStringLiteral("result_window"));

    // Show XML fills the one result-XML window.
    TResultXml_Form xmlForm;
    ResultXml_Form = &xmlForm;
    QTest::mouseClick(w.frame.Xml_TB(), Qt::LeftButton);
    EXPECT_TRUE(xmlForm.isVisible());
    EXPECT_EQ(xmlForm.Xml_Memo()->toPlainText(), QString::fromUtf8(Result));
    xmlForm.hide();
}

TEST(XmlViewerFrame, ManyResultsBuildARowWhenItIsFirstSelected)
{
    QByteArray text = "<Multi_Decoder_Result>";
    for (int i = 0; i < 150; ++i)
        text += "<R><M pos=\"0.0\"><f pos=\"0.0\" datlen=\"8\">0" + QByteArray::number(i % 10) +
                "</f><g pos=\"1.0\" datlen=\"8\">00</g></M><JQT_RequestInputData>0" + QByteArray::number(i % 10) +
                "00</JQT_RequestInputData></R>";
    text += "</Multi_Decoder_Result>";
    ViewerWindow w(text, 150);
    ResultTreeModel &model = *w.frame.Model();
    EXPECT_EQ(model.rowCount(), 150);
    const QModelIndex row7 = model.index(7, 0);
    EXPECT_EQ(model.index(7, 3).data().toString(), ""); // not built yet
    EXPECT_TRUE(model.hasChildren(row7));
    EXPECT_FALSE(model.flags(row7).testFlag(Qt::ItemNeverHasChildren)); // its fields come later
    EXPECT_FALSE(model.flags(model.index(7, 2)).testFlag(Qt::ItemNeverHasChildren));
    w.tree.scrollTo(row7);
    QTest::mouseClick(w.tree.viewport(), Qt::LeftButton, {}, w.tree.visualRect(model.index(7, 2)).center());
    EXPECT_EQ(model.index(7, 3).data().toString(), "2.0");
    EXPECT_EQ(model.rowCount(row7), 2);
    // The view keeps no expanded state for a leaf.
    for (int column : {0, 3})
        EXPECT_TRUE(model.flags(model.index(0, column, row7)).testFlag(Qt::ItemNeverHasChildren)) << column;
    // Another result brings its own input bytes.
    EXPECT_EQ(w.frame.ByteView()->HexText, "0700");
    save(*w.form, QStringLiteral("result_window_150_results"));
}

TEST(XmlViewerFrame, EscapeClosesTheWindowFromTreeOrValueBox)
{
    for (bool inTree : {true, false}) {
        ViewerWindow w;
        QWidget *target = inTree ? static_cast<QWidget *>(&w.tree) : w.frame.Value_Memo();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return w.form.isNull(); })) << inTree;
    }
}

TEST(XmlViewerForm, CascadeOfModeOne)
{
    int k = 0;
    const QSize window(700, 500), desktop(1920, 1080);
    EXPECT_EQ(CascadePosition(k, window, desktop), QPoint(200, 300));
    EXPECT_EQ(CascadePosition(k, window, desktop), QPoint(220, 320));
    EXPECT_EQ(CascadePosition(k, window, desktop), QPoint(240, 340));
    EXPECT_EQ(CascadePosition(k, window, desktop), QPoint(260, 360));
    k = 15; // 300 + 300 + 500 reaches past 1080
    EXPECT_EQ(CascadePosition(k, window, desktop), QPoint(10, 10));
    EXPECT_EQ(CascadePosition(k, window, desktop), QPoint(200, 300));
}

class ShowDecoderResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        QDir(m_temp.path()).mkpath(QStringLiteral("records"));
        qputenv("VIEWER_RECORD_DIR", m_temp.filePath(QStringLiteral("records")).toUtf8());
        AddBuiltInResultViewers();
        auto entry = std::make_unique<TResultViewerEntry>();
        InitResultViewerEntry(*entry);
        entry->sFn = QStringLiteral(VIEWER_RECORDER);
        entry->sParam = QStringLiteral("--view \"<!file!>\"");
        m_viewerIdx = entry->idx;
        ResultViewerList.push_back(std::move(entry));
        m_target.Windows = &m_windows;
        m_target.TempFolder = m_temp.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        m_windows.CloseAll();
        FreeResultViewerList();
    }
    QStringList records()
    {
        QStringList texts;
        for (const QString &name : QDir(m_temp.filePath(QStringLiteral("records"))).entryList({"*.args"}, QDir::Files)) {
            QFile file(m_temp.filePath(QStringLiteral("records/") + name));
            file.open(QIODevice::ReadOnly);
            texts << QString::fromUtf8(file.readAll());
        }
        texts.sort();
        return texts;
    }

    QTemporaryDir m_temp;
    TResultWindowList m_windows;
    TResultShowTarget m_target;
    std::int32_t m_viewerIdx = 0;
};

TEST_F(ShowDecoderResultTest, ModeOneStartsAViewerPerResultAndClosingEndsThem)
{
    QList<QByteArray> results{"<a>1</a>", "<b>2</b>", "<c>3\n</c>"};
    ShowDecoderResult(m_target, m_viewerIdx, 1, 3, results);
    EXPECT_TRUE(results.isEmpty());
    ASSERT_TRUE(waitFor([&] { return records().size() == 3; }));
    const QStringList texts = records();
    const char *const expected[] = {"<a>1</a>\r\n", "<b>2</b>\r\n", "<c>3\r\n</c>\r\n"};
    for (int i = 0; i < 3; ++i) {
        const QStringList lines = texts[i].split(QLatin1Char('\n'));
        EXPECT_EQ(lines[0], "--view") << i;
        EXPECT_TRUE(lines[1].startsWith(m_target.TempFolder) && lines[1].endsWith(".tmp")) << lines[1].toStdString();
        EXPECT_TRUE(texts[i].endsWith(QString::fromLatin1(expected[i]))) << texts[i].toStdString();
    }
    const std::vector<qint64> pids = m_windows.RunningProgramIds();
    ASSERT_EQ(pids.size(), 3u);
    m_windows.CloseAll();
    EXPECT_EQ(m_windows.Count(), 0u);
    for (qint64 pid : pids)
        EXPECT_NE(::kill(pid_t(pid), 0), 0) << pid; // ended and reaped
}

TEST_F(ShowDecoderResultTest, ModeTwoJoinsForAViewerAndModeZeroKeepsOneWindow)
{
    ResultViewerList.back()->sParam = QStringLiteral("-f <file>");
    QList<QByteArray> results{"<a/>", "<b/>"};
    ShowDecoderResult(m_target, m_viewerIdx, 2, 2, results);
    ASSERT_TRUE(waitFor([&] { return records().size() == 1; }));
    EXPECT_TRUE(records().first().startsWith("-f\n" + m_target.TempFolder));
    EXPECT_TRUE(records().first().endsWith("<a/>\r\n<b/>\r\n"));
    m_windows.CloseAll();

    results = QList<QByteArray>{Result, Result};
    ShowDecoderResult(m_target, 1, 0, 1, results);
    EXPECT_EQ(m_windows.Count(), 1u);
    results = QList<QByteArray>{Result, Result, Result};
    ShowDecoderResult(m_target, 1, 2, 3, results);
    ASSERT_EQ(m_windows.Count(), 1u);
    const auto windows = QApplication::topLevelWidgets();
    const auto shown = std::find_if(windows.begin(), windows.end(), [](QWidget *w) {
        return qobject_cast<TXmlViewerForm *>(w) && w->isVisible();
    });
    ASSERT_NE(shown, windows.end());
    auto *form = static_cast<TXmlViewerForm *>(*shown);
    EXPECT_TRUE(form->windowTitle().startsWith("Decoder_" + m_target.TempFolder));
    EXPECT_EQ(form->Frame()->Model()->rowCount(), 3);
    EXPECT_EQ(form->Frame()->Model()->index(2, 0).data().toString(), "0003");
    // A window the user closes leaves the list.
    form->close();
    EXPECT_TRUE(waitFor([&] { return m_windows.Count() == 0; }));
}

TEST_F(ShowDecoderResultTest, NothingToShowIsReported)
{
    ScriptedMsgDialog dialogs;
    dialogs.answer(1).answer(1).answer(1).answer(1);
    QList<QByteArray> results{Result};
    ShowDecoderResult(m_target, 1, 3, 1, results); // no such mode
    results = QList<QByteArray>{"not xml"};
    ShowDecoderResult(m_target, 1, 1, 1, results);
    results = QList<QByteArray>{Result};
    ShowDecoderResult(m_target, 0, 1, 1, results);
    QFile::remove(QStringLiteral(VIEWER_RECORDER "-gone"));
    ResultViewerList.back()->sFn = QStringLiteral(VIEWER_RECORDER "-gone");
    results = QList<QByteArray>{Result};
    ShowDecoderResult(m_target, m_viewerIdx, 1, 1, results);
    ASSERT_EQ(dialogs.questions().size(), 4u);
    EXPECT_EQ(dialogs.questions()[0].Text, "result empty");
    EXPECT_EQ(dialogs.questions()[0].Title, "Error");
    // Text that is no XML: the parser's reason and line follow.
    EXPECT_TRUE(dialogs.questions()[1].Text.startsWith("result empty\nDecoder_0: ")) << dialogs.questions()[1].Text.toStdString();
    EXPECT_TRUE(dialogs.questions()[1].Text.endsWith("(line 1)")) << dialogs.questions()[1].Text.toStdString();
    EXPECT_EQ(dialogs.questions()[2].Text, "no Result-Viewer found");
    EXPECT_EQ(dialogs.questions()[3].Text, "no Result-Viewer found");
    EXPECT_EQ(m_windows.Count(), 0u);
}
