// Decoder results on their whole road: the bytes a real plug-in hands back (the echo decoder
// returns the line's hex digits as bytes, so a test chooses every byte), taken by the decode call
// and shown in the built-in viewer's windows, with the boxes they raise answered by script.
#include "routines/textroutines.h"
#include "plugins/XmlViewer.h"
#include "plugins/decoderequest.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/frm_xmlresult.h"
#include "plugins/resultwindowlist.h"
#include "plugins/resultxml.h"
#include "plugins/showresult.h"
#include "tests/support/scriptedmsgdialog.h"

#include "pluginfixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

class ResultRoadTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        addDecoder(2, copyOf(variantPlugin("corv_dec_echo"), "echo.so"));
        libraries.LoadDecoderByIdx(2);
        ASSERT_TRUE(libraries.Decoder.IsBound());
        target.Windows = &windows;
        target.TempFolder = subFolder(QStringLiteral("temp"));
        ResultXml_Form = &xmlForm;
    }
    void TearDown() override
    {
        windows.CloseAll();
        QCoreApplication::processEvents();
        ResultXml_Form = nullptr;
        PluginTest::TearDown();
    }

    // What the decoder gives for one log line per text, each line carrying its text as hex digits.
    QList<QByteArray> decode(const QList<QByteArray> &Texts)
    {
        QList<QByteArray> results;
        for (const QByteArray &text : Texts) {
            TDecodeRequest request{2, 1, false, -1, 1};
            const QByteArray line = BytesToHex(text.constData(), text.size());
            DecodeSelection(libraries, request, true, [&line] { return line; }, results);
        }
        return results;
    }
    // Decodes Texts and shows them in display mode Mode; the result windows shown afterwards.
    std::vector<TXmlViewerForm *> show(const QList<QByteArray> &Texts, int Mode)
    {
        QList<QByteArray> results = decode(Texts);
        EXPECT_EQ(results.size(), Texts.size());
        ShowDecoderResult(target, 1, Mode, std::int32_t(results.size()), results);
        std::vector<TXmlViewerForm *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TXmlViewerForm *>(widget); form && form->isVisible())
                shown.push_back(form);
        return shown;
    }
    static QModelIndex rowNamed(TXmlViewer_Frame &Frame, const QString &Name)
    {
        const auto found = Frame.Model()->match(Frame.Model()->index(0, 1), Qt::DisplayRole, Name, 1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    static void clickRow(TXmlViewer_Frame &Frame, const QModelIndex &Index)
    {
        QTreeView &tree = *Frame.Xml_VST();
        tree.scrollTo(Index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(Index.siblingAtColumn(2)).center());
    }
    QString shownXml(TXmlViewer_Frame &Frame)
    {
        QTest::mouseClick(Frame.Xml_TB(), Qt::LeftButton);
        const QString text = xmlForm.Xml_Memo()->toPlainText();
        xmlForm.hide();
        return text;
    }

    TResultWindowList windows;
    TResultShowTarget target;
    TResultXml_Form xmlForm;
};

void saveScreenshot(QWidget &Window, const QString &Name)
{
    QDir().mkpath(QStringLiteral(CORVANA_SCREENSHOT_DIR));
    const QString path = QStringLiteral(CORVANA_SCREENSHOT_DIR "/") + Name + QStringLiteral(".png");
    EXPECT_TRUE(Window.grab().toImage().save(path)) << path.toStdString();
}

struct EncodingCase
{
    const char *name;
    QByteArray result;
    QString description; // the "dr" of field f as it must be shown
};

const QString Cafe = QStringLiteral("caf") + QChar(0xE9);

std::vector<EncodingCase> encodingCases()
{
    const auto result = [](const char *declaration, const char *dr, const char *value) {
        return QByteArray(declaration) + "<R><M><f pos=\"0.0\" datlen=\"8\" dr=\"" + dr + "\">" + value +
               "</f><g pos=\"1.0\" datlen=\"8\">42</g></M><JQT_RequestInputData>4142</JQT_RequestInputData></R>";
    };
    return {
        {"UndeclaredUtf8", result("", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9"), Cafe + QStringLiteral(" ") + QChar(0x20AC)},
        // Undeclared and not UTF-8: the suite's 8-bit code page, where 0x80 is the euro sign.
        {"Undeclared8Bit", result("", "caf\xE9 \x80", "caf\xE9"), Cafe + QStringLiteral(" ") + QChar(0x20AC)},
        {"Latin1", result("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", "caf\xE9 \xA3", "caf\xE9"),
         Cafe + QStringLiteral(" ") + QChar(0xA3)},
        {"Windows1252", result("<?xml version='1.0' encoding='windows-1252'?>", "caf\xE9 \x80", "caf\xE9"),
         Cafe + QStringLiteral(" ") + QChar(0x20AC)},
        {"DeclaredUtf8", result("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9"),
         Cafe + QStringLiteral(" ") + QChar(0x20AC)},
    };
}

} // namespace

TEST_F(ResultRoadTest, EveryResultIsReadInTheEncodingItDeclares)
{
    for (const EncodingCase &c : encodingCases()) {
        SCOPED_TRACE(c.name);
        // The decoder's bytes reach the result list unchanged.
        EXPECT_EQ(decode({c.result}), QList<QByteArray>{c.result});
        const std::vector<TXmlViewerForm *> shown = show({c.result}, 0);
        ASSERT_EQ(shown.size(), 1u);
        TXmlViewer_Frame &frame = *shown.front()->Frame();
        const QModelIndex f = rowNamed(frame, "f");
        ASSERT_TRUE(f.isValid());
        EXPECT_EQ(f.siblingAtColumn(5).data().toString(), c.description);
        EXPECT_EQ(f.siblingAtColumn(4).data().toString(), Cafe);
        clickRow(frame, f);
        EXPECT_EQ(frame.AddInfo_Memo()->toPlainText(), c.description);
        EXPECT_EQ(frame.Value_Memo()->toPlainText(), Cafe);
        EXPECT_TRUE(shownXml(frame).contains(c.description)) << shownXml(frame).toStdString();
    }
    // All in one window: each result is read in its own encoding inside the joining wrapper.
    QList<QByteArray> all;
    for (const EncodingCase &c : encodingCases())
        all << c.result;
    const std::vector<TXmlViewerForm *> shown = show(all, 2);
    ASSERT_EQ(shown.size(), 1u);
    ResultTreeModel &model = *shown.front()->Frame()->Model();
    ASSERT_EQ(model.rowCount(), int(all.size()));
    shown.front()->Frame()->Xml_VST()->expandAll();
    saveScreenshot(*shown.front(), QStringLiteral("result_encodings"));
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_EQ(model.index(0, 5, model.index(r, 0)).data().toString(), encodingCases()[std::size_t(r)].description)
            << r;
}

TEST_F(ResultRoadTest, AFieldWithAnUnreadablePosIsReportedAndItsMessageShownIncomplete)
{
    const QByteArray cut = "<R><M pos=\"0.0\"><a pos=\"0.0\" datlen=\"8\">01</a><b pos=\"x.3\" datlen=\"8\">02</b>"
                           "<c pos=\"2.0\" datlen=\"8\">03</c></M><JQT_RequestInputData>010203</JQT_RequestInputData></R>";
    const QByteArray whole = "<R><M pos=\"0.0\"><a pos=\"0.0\" datlen=\"8\">01</a></M>"
                             "<JQT_RequestInputData>01</JQT_RequestInputData></R>";
    {
        // Built at load time: the box comes with the window.
        ScriptedMsgDialog dialogs;
        dialogs.answer(1);
        const std::vector<TXmlViewerForm *> shown = show({cut}, 0);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(dialogs.questions().size(), 1u);
        EXPECT_EQ(dialogs.questions()[0].Title, "General Error");
        EXPECT_EQ(dialogs.questions()[0].Text, "Fatal Initialization Error !");
        TXmlViewer_Frame &frame = *shown.front()->Frame();
        const QModelIndex message = frame.Model()->index(0, 0);
        EXPECT_EQ(frame.Model()->rowCount(message), 2); // a and b; c is never reached
        EXPECT_FALSE(rowNamed(frame, "c").isValid());
        EXPECT_EQ(frame.Model()->index(0, 3).data().toString(), ""); // no length: not complete
        EXPECT_EQ(rowNamed(frame, "a").siblingAtColumn(3).data().toString(), "1.0");
        saveScreenshot(*shown.front(), QStringLiteral("result_cut_at_unreadable_pos"));
    }
    {
        // Built when first selected, in a window of more than 100 results: the box comes then.
        QList<QByteArray> texts(101, whole);
        texts[50] = cut;
        ScriptedMsgDialog dialogs;
        const std::vector<TXmlViewerForm *> shown = show(texts, 2);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(dialogs.questions().empty());
        TXmlViewer_Frame &frame = *shown.front()->Frame();
        dialogs.answer(1);
        clickRow(frame, frame.Model()->index(50, 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.questions().size() == 1; }, 3000));
        EXPECT_EQ(dialogs.questions()[0].Text, "Fatal Initialization Error !");
        EXPECT_EQ(frame.Model()->rowCount(frame.Model()->index(50, 0)), 2);
        EXPECT_EQ(frame.Model()->index(50, 3).data().toString(), "");
        clickRow(frame, frame.Model()->index(49, 2));
        EXPECT_EQ(frame.Model()->index(49, 3).data().toString(), "1.0");
        EXPECT_EQ(dialogs.questions().size(), 1u);
    }
}

TEST_F(ResultRoadTest, AnUnreadableResultIsReportedWithTheParsersReasonAndLine)
{
    struct Case
    {
        const char *name;
        QByteArray result;
        const char *reason;
    };
    const Case cases[] = {
        {"TagMismatch", "<R>\r\n<M>01</M>\r\n<N>\r\n</R>", "(line 4)"},
        {"DeclaredUtf8ButNot", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\ncaf\xE9</R>", "(line 3)"},
        {"CutShort", "<R><M>01</M>", "(line 1)"},
        {"MessagePos", "<R><M pos=\"x.0\"><a>01</a><b>02</b></M></R>", "unreadable pos of message M"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMsgDialog dialogs;
        dialogs.answer(1);
        EXPECT_TRUE(show({c.result}, 1).empty());
        ASSERT_EQ(dialogs.questions().size(), 1u);
        EXPECT_EQ(dialogs.questions()[0].Title, "Error");
        const QString text = dialogs.questions()[0].Text;
        EXPECT_TRUE(text.startsWith("result empty\nDecoder_0: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << text.toStdString();
    }
    // One result of two unreadable: the other is shown, and the one left out is still named.
    ScriptedMsgDialog dialogs;
    dialogs.answer(1);
    const QByteArray good = "<R><M pos=\"0.0\" datlen=\"8\">01</M></R>";
    EXPECT_EQ(show({good, cases[0].result}, 1).size(), 1u);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_TRUE(dialogs.questions()[0].Text.startsWith("Decoder_1: ")) << dialogs.questions()[0].Text.toStdString();
    EXPECT_TRUE(dialogs.questions()[0].Text.contains("(line 4)"));
}

TEST_F(ResultRoadTest, ALargeValueIsShownCutWithANoteInEveryPane)
{
    // The value: "41" then "C3A9" pairs, text "A" then e-acute, far beyond what a pane lays out.
    QByteArray value = "41";
    while (value.size() < 3'000'000)
        value += "C3A9";
    const QByteArray dr(200'000, 'd');
    const QByteArray result = "<R><M pos=\"0.0\"><big pos=\"0.0\" datlen=\"8\" dr=\"" + dr + "\">" + value +
                              "</big></M><JQT_RequestInputData>41</JQT_RequestInputData></R>";
    const std::vector<TXmlViewerForm *> shown = show({result}, 0);
    ASSERT_EQ(shown.size(), 1u);
    TXmlViewer_Frame &frame = *shown.front()->Frame();
    const QString valueNote = results::CutNote(value.size()), valueBoxNote = results::CutNote(value.size(), true);
    const QString drNote = results::CutNote(dr.size()), drBoxNote = results::CutNote(dr.size(), true);

    const QModelIndex big = rowNamed(frame, "big");
    ASSERT_TRUE(big.isValid());
    EXPECT_EQ(big.siblingAtColumn(4).data().toString(), QString::fromLatin1(value.left(results::CellTextLimit)) + valueNote);
    EXPECT_EQ(big.siblingAtColumn(5).data().toString(), QString::fromLatin1(dr.left(results::CellTextLimit)) + drNote);

    clickRow(frame, big);
    // In the boxes the note stands on a line of its own, in sight whatever the box's width.
    EXPECT_EQ(frame.Value_Memo()->toPlainText(), QString::fromLatin1(value.left(results::BoxTextLimit)) + valueBoxNote);
    EXPECT_EQ(frame.AddInfo_Memo()->toPlainText(), QString::fromLatin1(dr.left(results::BoxTextLimit)) + drBoxNote);
    saveScreenshot(*shown.front(), QStringLiteral("result_large_value"));
    // As text: the cut falls inside a character, which is left out whole.
    QTest::mouseClick(frame.Text_TB(), Qt::LeftButton);
    const QString text = frame.Value_Memo()->toPlainText();
    EXPECT_EQ(text, QStringLiteral("A") + QString(results::BoxTextLimit / 2 - 1, QChar(0xE9)) + valueBoxNote);
    QTest::mouseClick(frame.Ascii_TB(), Qt::LeftButton);
    EXPECT_TRUE(frame.Value_Memo()->toPlainText().endsWith(valueBoxNote));
    EXPECT_EQ(frame.Value_Memo()->toPlainText().size(), results::BoxTextLimit + valueBoxNote.size());

    // The raw XML: its one long line cut the same way, the rest whole.
    const QString xml = shownXml(frame);
    EXPECT_TRUE(xml.startsWith("<R><M pos=\"0.0\"><big")) << xml.left(100).toStdString();
    EXPECT_TRUE(xml.endsWith(results::CutNote(result.size()))) << xml.right(100).toStdString();
    EXPECT_LE(xml.size(), results::BoxTextLimit + 64);
}
