// The file viewer's windows driven as a user does: start, the view buttons and their messages,
// opening through the command line and the Open dialog, the frames, the About box and the licence
// window. Pictures of the main window in each view are saved under the build folder.
#include "components/BevelLabel.h"
#include "components/HexGrid.h"
#include "components/bytesource.h"
#include "routines/routinessetup.h"
#include "tests/support/modaldialogs.h"
#include "tests/viewer/pagelynfixture.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/workfolder.h"
#include "viewer/fr_qkhex.h"
#include "viewer/fr_qkimage.h"
#include "viewer/fr_qktext.h"
#include "viewer/frm_about.h"
#include "viewer/frm_license.h"
#include "viewer/frm_pagelyn.h"
#include "viewer/textpane.h"
#include "viewer/waitwindow.h"
#include "viewer/xmlview/fr_qkxml.h"
#include "viewer/xmlview/fr_xmlview.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>
#include <QApplication>
#include <QTimer>
#include <QTreeView>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

using namespace pagelyn;
using namespace viewertest;

namespace {

void SaveScreenshot(QWidget &Window, const QString &Name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + Name + QStringLiteral(".png");
    ASSERT_TRUE(Window.grab().toImage().save(path)) << path.toStdString();
}

struct SeenMessage
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with OK and keeps what it said.
std::shared_ptr<SeenMessage> AnswerNextMessage()
{
    auto seen = std::make_shared<SeenMessage>();
    WhenModalShows<QMessageBox>([seen](QMessageBox &box) {
        seen->caption = box.windowTitle();
        seen->text = box.text();
        seen->icon = box.icon();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    return seen;
}

class PagelynWindow : public PagelynFixture
{
protected:
    TPagelyn_Form &Start(const QStringList &Arguments = {})
    {
        m_form = std::make_unique<TPagelyn_Form>(m_work->Path(), ParseViewerArguments(Arguments));
        m_form->OpenUrl = [this](const QUrl &url) { m_opened << url; };
        // The Open and Save dialogs answer from the test's list, in order; an empty entry cancels.
        m_form->AskFileToOpen = [this]() -> std::optional<QString> { return NextAnswer(); };
        m_form->AskFileToSave = [this](const QString &Suggested) -> std::optional<QString> {
            m_suggested = Suggested;
            return NextAnswer();
        };
        m_form->show();
        // A start that ends the program closes the window before it is ever exposed.
        if (!Arguments.contains(QStringLiteral("-f"))) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        }
        return *m_form;
    }
    // Started on the file, shown once the window's start has opened it.
    TPagelyn_Form &StartOn(const QString &Path)
    {
        TPagelyn_Form &form = Start({QStringLiteral("-f"), Path});
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.ViewKind() != vkNone || !form.isVisible(); }));
        return form;
    }
    std::optional<QString> NextAnswer()
    {
        ++m_asked;
        if (m_answers.isEmpty() || m_answers.constFirst().isEmpty()) {
            if (!m_answers.isEmpty())
                m_answers.removeFirst();
            return std::nullopt;
        }
        return m_answers.takeFirst();
    }
    void ChooseInOpenDialog(const QString &Path) { m_answers << Path; }
    void CancelOpenDialog() { m_answers << QString(); }

    QString Input(const QString &Name) const { return m_inputs.filePath(Name); }
    QStringList WorkFiles() const { return QDir(m_work->Path()).entryList(QDir::Files); }

    QList<QUrl> m_opened;
    QStringList m_answers;
    int m_asked = 0;
    QString m_suggested;
};

QList<QToolButton *> ViewButtons(TPagelyn_Form &Form)
{
    return {Form.Hex_TB, Form.Text_TB, Form.Xml_TB, Form.Web_TB, Form.Img_TB, Form.Video_TB};
}

QImage Colourful(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, Width, Height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(Width / 4, Height / 4, Width / 2, Height / 2, Qt::red);
    return image;
}

} // namespace

TEST_F(PagelynWindow, StartsEmptyWithoutAFile)
{
    TPagelyn_Form &form = Start();
    EXPECT_EQ(form.windowTitle(), "Pagelyner");
    EXPECT_EQ(form.geometry(), QRect(50, 50, 850, 600));
    EXPECT_EQ(form.Top_Panel->height(), 47);
    EXPECT_EQ(form.Status_Panel->height(), 51);
    EXPECT_EQ(form.File_Label->Caption(), "");
    EXPECT_EQ(form.ProcFile_Label->Caption(), "");
    EXPECT_EQ(form.OrigSize_label->Caption(), "0");
    EXPECT_EQ(form.ProcSize_Label->Caption(), "0");
    for (QToolButton *button : ViewButtons(form))
        EXPECT_FALSE(button->isChecked()) << button->text().toStdString();
    EXPECT_EQ(form.ActiveFrame(), nullptr);
    // The tool bar from the left and from the right.
    EXPECT_EQ(form.Open_TB->geometry(), QRect(8, 3, 40, 40));
    EXPECT_EQ(form.Save_TB->x(), 52);
    EXPECT_EQ(form.Hex_TB->x(), 110);
    EXPECT_EQ(form.Xml_TB->x(), form.Text_TB->x() + 44);
    EXPECT_EQ(form.Exit_TB->geometry().right() + 1, form.Top_Panel->width() - 8);
    EXPECT_EQ(form.About_TB->x(), form.Exit_TB->x() - 44);
    SaveScreenshot(form, "pagelyn-empty");
}

TEST_F(PagelynWindow, FileFromTheCommandLineIsShownInHexThenAsTextByItsButton)
{
    const QString path = Input("notes #1 with spaces.txt");
    const QByteArray content = "first line\r\nsecond line\rthird\nlast, ten thousand: 10000\n";
    WriteBytes(path, content);
    TPagelyn_Form &form = StartOn(path);
    ASSERT_EQ(form.ViewKind(), vkHex);
    EXPECT_EQ(form.ActiveFrame(), form.HexFile_Frame1);
    EXPECT_TRUE(form.Hex_TB->isChecked());
    EXPECT_EQ(form.File_Label->Caption(), "notes #1 with spaces.txt");
    EXPECT_EQ(form.ProcFile_Label->Caption(), "notes #1 with spaces.txt");
    EXPECT_EQ(form.OrigSize_label->Caption(), QString::number(content.size()));
    EXPECT_EQ(form.HexFile_Frame1->HexGrid1->DataSize(), content.size());
    EXPECT_EQ(form.WorkFile(), form.WorkFolder() + "notes #1 with spaces.txt");
    SaveScreenshot(form, "pagelyn-hex");

    QTest::mouseClick(form.Text_TB, Qt::LeftButton);
    EXPECT_EQ(form.ViewKind(), vkText);
    EXPECT_TRUE(form.Text_TB->isChecked());
    EXPECT_FALSE(form.Hex_TB->isChecked());
    EXPECT_TRUE(form.HexFile_Frame1->isHidden());
    EXPECT_TRUE(form.TextFile_Frame1->MemoText().startsWith("first line\nsecond line\nthird\n"));
    SaveScreenshot(form, "pagelyn-text");

    // "OS" hands the processed file to the desktop as a file URL: "#" and blanks stay the name's.
    QTest::mouseClick(form.OS_TB, Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].toLocalFile(), form.ProcFile());
    EXPECT_TRUE(m_opened[0].isLocalFile());
}

TEST_F(PagelynWindow, ViewButtonsTellWhenTheirViewDoesNotFit)
{
    WriteBytes(Input("plain.txt"), "nothing to picture");
    TPagelyn_Form &form = StartOn(Input("plain.txt"));
    ASSERT_EQ(form.ViewKind(), vkHex);
    QTest::mouseClick(form.Text_TB, Qt::LeftButton);

    struct ButtonCase
    {
        QToolButton *button;
        QString caption;
        QString text;
    };
    const ButtonCase cases[] = {
        {form.Img_TB, "ERROR", "No Image detected!"},
        {form.Xml_TB, "ERROR", "No XML detected!"},
    };
    for (const ButtonCase &c : cases) {
        const auto seen = AnswerNextMessage();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(seen->caption, c.caption);
        EXPECT_EQ(seen->text, c.text);
        EXPECT_EQ(seen->icon, QMessageBox::Critical);
        // The text view stays, with its button down.
        EXPECT_EQ(form.ViewKind(), vkText) << c.text.toStdString();
        EXPECT_TRUE(form.Text_TB->isChecked());
        EXPECT_FALSE(c.button->isChecked()) << c.text.toStdString();
    }
}

TEST_F(PagelynWindow, AButtonThatCannotShowItsViewFallsBackToHexWhenNothingWasShown)
{
    TPagelyn_Form &form = Start();
    const auto seen = AnswerNextMessage();
    QTest::mouseClick(form.Img_TB, Qt::LeftButton);
    EXPECT_EQ(seen->text, "No Image detected!");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(form.ViewKind(), vkHex);
    EXPECT_TRUE(form.Hex_TB->isChecked());
}

TEST_F(PagelynWindow, AnXmlFileOpensInTheXmlViewExpanded)
{
    WriteBytes(Input("result.xml"), "<?xml version=\"1.0\"?>\n<r>\n  <m a=\"1\">text</m>\n</r>\n");
    TPagelyn_Form &form = StartOn(Input("result.xml"));
    ASSERT_EQ(form.ViewKind(), vkXml);
    EXPECT_TRUE(form.Xml_TB->isChecked());
    QTreeView *tree = form.XmlFile_Frame1->xmlView()->tree();
    ASSERT_EQ(tree->model()->rowCount(), 1);
    const QModelIndex root = tree->model()->index(0, 0);
    EXPECT_EQ(root.data().toString(), "r");
    EXPECT_TRUE(tree->isExpanded(root));
    EXPECT_EQ(tree->model()->index(0, 3, root).data().toString(), "text");
    SaveScreenshot(form, "pagelyn-xml");
}

TEST_F(PagelynWindow, PicturesAreShownAsImagesAndStretchedOnlyWhenLarger)
{
    ASSERT_TRUE(Colourful(300, 200).save(Input("small.png")));
    TPagelyn_Form &form = StartOn(Input("small.png"));
    ASSERT_EQ(form.ViewKind(), vkImage);
    EXPECT_TRUE(form.Img_TB->isChecked());
    EXPECT_EQ(form.QK_Image_Frame1->H_Label->Caption(), "200");
    EXPECT_EQ(form.QK_Image_Frame1->W_Label->Caption(), "300");
    EXPECT_FALSE(form.QK_Image_Frame1->Image1->Stretch());
    EXPECT_EQ(form.QK_Image_Frame1->Image1->PictureRect().size(), QSize(300, 200));
    SaveScreenshot(form, "pagelyn-image");

    // A picture larger than the view is shrunk into it, its aspect kept.
    ASSERT_TRUE(Colourful(3000, 1000).save(Input("wide.png")));
    ChooseInOpenDialog(Input("wide.png"));
    QTest::mouseClick(form.Open_TB, Qt::LeftButton);
    ASSERT_EQ(form.ViewKind(), vkImage);
    EXPECT_TRUE(form.QK_Image_Frame1->Image1->Stretch());
    const QRect shown = form.QK_Image_Frame1->Image1->PictureRect();
    EXPECT_EQ(shown.width(), form.QK_Image_Frame1->Image1->width());
    EXPECT_NEAR(shown.height() * 3, shown.width(), 3);

    // A file that is no picture after a picture gets its own view.
    WriteBytes(Input("after.bin"), QByteArray(100, '\x05'));
    ChooseInOpenDialog(Input("after.bin"));
    QTest::mouseClick(form.Open_TB, Qt::LeftButton);
    EXPECT_EQ(int(form.ViewKind()), int(vkHex)) << form.ProcFile().toStdString();
    EXPECT_TRUE(form.QK_Image_Frame1->isHidden());
}

TEST_F(PagelynWindow, ZipInputIsUnpackedAndBothFilesGoWhenTheWindowCloses)
{
    MakeZip(Input("pack.zip"), {{"dir/inner.bin", QByteArray(5000, 'z')}, {"second.txt", "second"}});
    const auto seen = AnswerNextMessage();
    TPagelyn_Form &form = StartOn(Input("pack.zip"));
    EXPECT_EQ(seen->caption, "DOZED Pagelyner Information");
    EXPECT_EQ(seen->text, "More than one file in archive! The first file is processed!");
    EXPECT_EQ(seen->icon, QMessageBox::Information);
    ASSERT_EQ(form.ViewKind(), vkHex);
    EXPECT_TRUE(form.Unpacked());
    EXPECT_EQ(form.File_Label->Caption(), "pack.zip");
    EXPECT_EQ(form.ProcFile_Label->Caption(), "inner.bin");
    EXPECT_EQ(form.ProcSize_Label->Caption(), QLocale::system().toString(5000));
    EXPECT_EQ(form.Zip_Label->palette().color(QPalette::WindowText), QColor(0x80, 0xFF, 0x80));
    SaveScreenshot(form, "pagelyn-zip");
    EXPECT_EQ(WorkFiles(), (QStringList{"inner.bin", "pack.zip"}));

    // The unpacked file picked from the work folder is shown on its own; the archive's copy goes.
    const QString inner = form.ProcFile();
    ChooseInOpenDialog(inner);
    QTest::mouseClick(form.Open_TB, Qt::LeftButton);
    EXPECT_EQ(form.ProcFile(), inner);
    EXPECT_FALSE(form.Unpacked());
    EXPECT_EQ(ReadBytes(inner), QByteArray(5000, 'z'));
    EXPECT_EQ(WorkFiles(), QStringList{"inner.bin"});

    form.close();
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(PagelynWindow, FileAboveOneGigabyteEndsTheProgramWithTheMessage)
{
    MakeSparseFile(Input("huge.bin"), 1'000'000'001);
    const auto seen = AnswerNextMessage();
    TPagelyn_Form &form = StartOn(Input("huge.bin"));
    EXPECT_EQ(seen->caption, "ERROR");
    EXPECT_EQ(seen->text, "Files greater than 1 GB are not processed!");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(PagelynWindow, MissingFileLeadsToTheOpenDialogAndACancelEndsTheProgram)
{
    CancelOpenDialog();
    TPagelyn_Form &form = Start({"-f", Input("not-there.txt")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
    EXPECT_EQ(form.OrigSize(), -1);
    EXPECT_EQ(m_asked, 1);
}

TEST_F(PagelynWindow, AFolderOrAFileOfTheDialogItself)
{
    QDir().mkpath(Input("a folder"));
    const auto seen = AnswerNextMessage();
    WriteBytes(Input("picked.txt"), "picked");
    ChooseInOpenDialog(Input("picked.txt"));
    TPagelyn_Form &form = StartOn(Input("a folder"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ViewKind() == vkHex; }));
    EXPECT_EQ(seen->caption, "ERROR");
    EXPECT_TRUE(seen->text.endsWith("cannot be opened: It is a directory")) << seen->text.toStdString();
    EXPECT_EQ(form.ProcFile_Label->Caption(), "picked.txt");

    // Picking the work copy itself in the dialog changes nothing.
    const QString work = form.WorkFile();
    ChooseInOpenDialog(work);
    QTest::mouseClick(form.Open_TB, Qt::LeftButton);
    EXPECT_EQ(form.WorkFile(), work);
    EXPECT_EQ(ReadBytes(work), "picked");
    // A cancel shows the last file again from its work copy.
    CancelOpenDialog();
    QTest::mouseClick(form.Open_TB, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ViewKind(), vkHex);
    EXPECT_EQ(ReadBytes(form.ProcFile()), "picked");
}

TEST_F(PagelynWindow, EscClosesOnlyWhenItReachesTheWindowItself)
{
    WriteBytes(Input("t.txt"), "text");
    TPagelyn_Form &form = StartOn(Input("t.txt"));
    QTest::mouseClick(form.Text_TB, Qt::LeftButton);
    form.activateWindow();
    form.TextFile_Frame1->Text_Memo->setFocus();
    QTest::keyClick(form.TextFile_Frame1->Text_Memo, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_TRUE(form.isVisible());
    form.TextFile_Frame1->Text_Memo->clearFocus();
    form.setFocus();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PagelynWindow, SaveCopiesTheProcessedFile)
{
    MakeGzip(Input("data.gz"), "unpacked content");
    TPagelyn_Form &form = StartOn(Input("data.gz"));
    ASSERT_TRUE(form.Unpacked());
    const QString target = Input("saved.txt");
    m_answers << target;
    QTest::mouseClick(form.Save_TB, Qt::LeftButton);
    EXPECT_EQ(m_suggested, QFileInfo(form.ProcFile()).fileName());
    EXPECT_EQ(ReadBytes(target), "unpacked content");
}

TEST_F(PagelynWindow, ASavedCopyTakesTheModeOfANewFileAndAReplacedFileKeepsItsOwn)
{
    WriteBytes(Input("shown.txt"), "shown content");
    TPagelyn_Form &form = StartOn(Input("shown.txt"));
    struct ModeCase
    {
        mode_t umask;
        int existingMode; // -1: no file of that name yet
        mode_t expected;
    };
    const ModeCase cases[] = {
        {022, -1, 0644}, {077, -1, 0600}, {002, -1, 0664}, {022, 0640, 0640}, {077, 0664, 0664},
    };
    int n = 0;
    for (const ModeCase &c : cases) {
        const QString target = Input(QStringLiteral("saved-%1.txt").arg(n++));
        if (c.existingMode >= 0) {
            WriteBytes(target, "older");
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.existingMode)), 0);
        }
        const mode_t before = ::umask(c.umask);
        m_answers << target;
        QTest::mouseClick(form.Save_TB, Qt::LeftButton);
        ::umask(before);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected) << "umask " << std::oct << c.umask << ", replacing a file: " << (c.existingMode >= 0);
        EXPECT_EQ(ReadBytes(target), "shown content");
    }
}

TEST_F(PagelynWindow, BoundsAreKeptForTheNextStart)
{
    TPagelyn_Form &form = Start();
    form.setGeometry(70, 80, 700, 500);
    form.close();
    m_form.reset();
    TPagelyn_Form &again = Start();
    EXPECT_EQ(again.geometry(), QRect(70, 80, 700, 500));
}

TEST_F(PagelynWindow, HexFrameModesTakeTheirWidthsAndCopy)
{
    WriteBytes(Input("abc.bin"), "ABC");
    TPagelyn_Form &form = StartOn(Input("abc.bin"));
    THexFile_Frame &hex = *form.HexFile_Frame1;
    QTest::mouseClick(hex.DecGrid_TB, Qt::LeftButton);
    // The table's widths, or more where the font needs room for every column and the scroll bar.
    EXPECT_EQ(hex.HexGrid1->GridMode(), gmDec);
    const int decimal = hex.HexGrid1->width();
    EXPECT_EQ(decimal, hex.GridWidthFor(475));
    EXPECT_GE(decimal, 475);
    EXPECT_EQ(hex.minimumWidth(), 490 + decimal - 475);
    SaveScreenshot(form, "pagelyn-hex-decimal");
    form.resize(1200, 700);
    QTest::mouseClick(hex.HexGrid_TB, Qt::LeftButton);
    EXPECT_EQ(hex.HexGrid1->GridMode(), gmHex);
    const int hexWidth = hex.HexGrid1->width();
    EXPECT_EQ(hexWidth, hex.GridWidthFor(680));
    EXPECT_GE(hexWidth, 680);
    EXPECT_EQ(hex.minimumWidth(), 690 + hexWidth - 680);
    QTest::mouseClick(hex.DecGrid_TB, Qt::LeftButton);
    EXPECT_EQ(hex.HexGrid1->width(), decimal);
    QTest::mouseClick(hex.HexGrid_TB, Qt::LeftButton);
    EXPECT_EQ(hex.HexGrid1->width(), hexWidth);

    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(hex.CopyAll_TB, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "414243");

    // With no data the clipboard stays as it was.
    THexFile_Frame empty;
    QGuiApplication::clipboard()->setText("kept");
    QTest::mouseClick(empty.CopyAll_TB, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

namespace {

// The first and last line of the cell's pixels darker than its background; -1 when none.
std::pair<int, int> InkRows(const QImage &Shot, const QRect &Cell)
{
    const QColor background = Shot.pixelColor(Cell.right() - 1, Cell.bottom() - 1);
    int first = -1, last = -1;
    for (int y = Cell.top(); y <= Cell.bottom(); ++y) {
        for (int x = Cell.left(); x <= Cell.right(); ++x) {
            if (QColor(Shot.pixel(x, y)).lightness() + 80 < background.lightness()) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST_F(PagelynWindow, HexViewShowsWholeRowsBesideTheirOffsets)
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char('A' + i % 26);
    WriteBytes(Input("rows.bin"), bytes);
    TPagelyn_Form &form = StartOn(Input("rows.bin"));
    THexFile_Frame &hex = *form.HexFile_Frame1;
    THexGrid *grid = hex.HexGrid1;
    for (QToolButton *mode : {hex.HexGrid_TB, hex.DecGrid_TB}) {
        QTest::mouseClick(mode, Qt::LeftButton);
        QCoreApplication::processEvents();
        SCOPED_TRACE(mode->text().toStdString());
        ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
        // The pane's last character lies within the viewport, left of the scroll bar.
        const int paneRight = grid->AsciiPaneLeft() + grid->BytesPerRow() * grid->AsciiCellWidth();
        EXPECT_LE(paneRight, grid->viewport()->width());
        // An offset's digits stand on the line of their row's byte digits (not the cursor's cell).
        const QImage shot = grid->viewport()->grab().toImage();
        for (std::int64_t row : {1, 2, 5}) {
            const auto offsetInk = InkRows(shot, grid->CellRect(0, row));
            const auto byteInk = InkRows(shot, grid->CellRect(2, row));
            ASSERT_GE(offsetInk.first, 0);
            ASSERT_GE(byteInk.first, 0);
            EXPECT_NEAR(offsetInk.second, byteInk.second, 1) << "row " << row;
        }
        SaveScreenshot(form, mode == hex.HexGrid_TB ? "pagelyn-hex-rows" : "pagelyn-dec-rows");
    }
}

TEST_F(PagelynWindow, TextFrameModesAndLineBreaks)
{
    TTextFile_Frame frame;
    frame.show();
    static const char bytes[] = "one\r\ntwo\rthree\nfour\0hidden";
    const QByteArray mixed(bytes, sizeof bytes - 1);
    frame.LoadTextBytes(&mixed);
    // The "CR+LF" button makes LF breaks, the "LF" button CR+LF, each time from the memo's text.
    EXPECT_EQ(frame.MemoText(), "one\ntwo\nthree\nfour");
    QTest::mouseClick(frame.LF_RB, Qt::LeftButton);
    EXPECT_EQ(frame.MemoText(), "one\r\ntwo\r\nthree\r\nfour");
    QTest::mouseClick(frame.CR_RB, Qt::LeftButton);
    EXPECT_EQ(frame.MemoText(), "one\ntwo\nthree\nfour");

    QTest::mouseClick(frame.BinTB, Qt::LeftButton);
    EXPECT_TRUE(frame.LineBreak_Panel->isHidden());
    EXPECT_EQ(frame.MemoText(), QString("one\x7F\x7Ftwo\x7Fthree\x7F""four\x7Fhidden"));
    // The mode survives a load.
    const QByteArray next("a\tb", 3);
    frame.LoadTextBytes(&next);
    EXPECT_EQ(frame.MemoText(), QString("a\x7F""b"));
    const QByteArray empty;
    frame.LoadTextBytes(&empty);
    EXPECT_EQ(frame.MemoText(), "");
    QTest::mouseClick(frame.TextTB, Qt::LeftButton);
    EXPECT_FALSE(frame.LineBreak_Panel->isHidden());
    EXPECT_EQ(frame.MemoText(), "");
}

TEST_F(PagelynWindow, TheLineBreakChoiceShowsInCopiedText)
{
    TTextFile_Frame frame;
    frame.resize(400, 300);
    frame.show();
    const QByteArray mixed("one\r\ntwo\rthree\nfour");
    frame.LoadTextBytes(&mixed);
    // "CR+LF" copies LF breaks, "LF" copies CR+LF breaks; the screen shows four lines either way.
    struct BreakCase
    {
        QRadioButton *button;
        QString copied;
    };
    for (const BreakCase &c : {BreakCase{frame.LF_RB, "one\r\ntwo\r\nthree\r\nfour"},
                               BreakCase{frame.CR_RB, "one\ntwo\nthree\nfour"}}) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        frame.Text_Memo->setFocus();
        QTest::keyClick(frame.Text_Memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(frame.Text_Memo, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied) << c.button->text().toStdString();
        EXPECT_EQ(frame.Text_Memo->Lines().Count(), 4);
    }
    // A range marked with the mouse: from the start of "two" to the "r" of "three".
    TTextPane &memo = *frame.Text_Memo;
    const int line = memo.fontMetrics().lineSpacing();
    const int column = memo.fontMetrics().horizontalAdvance(QLatin1Char('M'));
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, QPoint(3, line + line / 2));
    QTest::mouseMove(memo.viewport(), QPoint(3 + 2 * column + column / 3, 2 * line + line / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(3 + 2 * column + column / 3, 2 * line + line / 2),
                     memo.viewport()->mapToGlobal(QPointF(3 + 2 * column + column / 3, 2 * line + line / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &move);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, QPoint(3 + 2 * column + column / 3, 2 * line + line / 2));
    EXPECT_EQ(memo.SelectedText(), "two\nth");
    SaveScreenshot(frame, "pagelyn-text-marked");
}

namespace {

// 24 MB of 400,000 numbered lines, every tenth one with a tab, every third ending in CR LF.
QString NumberedLines(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray block;
    for (int i = 0; i < 400000; ++i) {
        block += QByteArray::number(i).rightJustified(8, '0');
        block += i % 10 == 0 ? "\tand a tab" : " plain text";
        block += QByteArray(40, 'x');
        block += i % 3 == 0 ? "\r\n" : "\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    return path;
}

} // namespace

TEST_F(PagelynWindow, TextOfAFileOfManyMegabytesIsReadWhereItLiesAndCanBeCancelled)
{
    const QString path = NumberedLines(Input("big.txt"));
    TPagelyn_Form &form = StartOn(path);
    ASSERT_EQ(form.ViewKind(), vkHex);
    TTextFile_Frame &text = *form.TextFile_Frame1;
    text.WaitWindowAfterMs = 0;

    // Cancelled from the wait window: the view stays as it was. A timer fires meanwhile, so the
    // window answers while the lines are found.
    bool answered = false;
    bool waitShown = false;
    QTimer::singleShot(0, [&] { answered = true; });
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *wait = qobject_cast<TWaitWindow *>(top); wait && wait->isVisible()) {
                waitShown = true;
                SaveScreenshot(*wait, "pagelyn-text-wait");
                QTest::mouseClick(wait->Cancel_Button, Qt::LeftButton);
            }
        }
    });
    QTest::mouseClick(form.Text_TB, Qt::LeftButton);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(waitShown);
    EXPECT_EQ(form.ViewKind(), vkHex);
    EXPECT_TRUE(form.Hex_TB->isChecked());
    EXPECT_FALSE(form.Text_TB->isChecked());

    // Done: the lines are there, read from the file as the view needs them.
    QTest::mouseClick(form.Text_TB, Qt::LeftButton);
    ASSERT_EQ(form.ViewKind(), vkText);
    const TextLines &lines = text.Text_Memo->Lines();
    EXPECT_EQ(lines.Count(), 400001);
    EXPECT_EQ(lines.MaxColumns(), 16 + 9 + 40); // the tab reaches column 16
    EXPECT_LT(lines.MemoryBytes(), std::size_t(1) << 20);
    auto shownLine = [&](std::int64_t i) {
        const std::vector<TextLine> one = lines.Lines(*FileByteSource::Open(form.ProcFile()), i, 1);
        return one.empty() ? QString("none") : text.Text_Memo->TextOf(one[0].start, one[0].start + one[0].length);
    };
    EXPECT_EQ(shownLine(0), "00000000\tand a tab" + QString(40, 'x'));
    EXPECT_EQ(shownLine(123457), "00123457 plain text" + QString(40, 'x'));
    EXPECT_EQ(shownLine(399999), "00399999 plain text" + QString(40, 'x'));
    EXPECT_EQ(shownLine(400000), "");
    // The last screen: Ctrl+End shows the file's end.
    text.Text_Memo->setFocus();
    QTest::keyClick(text.Text_Memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(text.Text_Memo->TopLine(), 399900);
    SaveScreenshot(form, "pagelyn-text-large-end");
}

TEST_F(PagelynWindow, ClosingTheWindowWhileTheTextIsPreparedEndsThePreparation)
{
    // A request to end the program closes the window from the event loop, as here.
    TPagelyn_Form &form = StartOn(NumberedLines(Input("big.txt")));
    form.TextFile_Frame1->WaitWindowAfterMs = 0;
    QTimer::singleShot(0, &form, &QWidget::close);
    QTest::mouseClick(form.Text_TB, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(form.ViewKind(), vkText);
    EXPECT_EQ(form.TextFile_Frame1->Text_Memo->Lines().Count(), 1);
}

TEST_F(PagelynWindow, AboutBoxAndLicenceWindow)
{
    TPagelyn_Form &form = Start();
    TAbout_Form &about = *form.About_Form;
    QList<QUrl> opened;
    about.OpenUrl = [&opened](const QUrl &url) { opened << url; };
    WriteBytes(Input("license.txt"), "The licence words.\n");
    about.License_Form->LicenseFile = Input("license.txt");

    bool aboutSeen = false;
    bool licenceSeen = false;
    WhenModalShows<TAbout_Form>([&](TAbout_Form &box) {
        aboutSeen = true;
        EXPECT_EQ(box.windowTitle(), "About");
        EXPECT_EQ(box.VersionLabel->text(), "version : 1.0.0.0");
        EXPECT_EQ(box.MailLabel->text(), "mailto: " + TAbout_Form::ContactAddress);
        SaveScreenshot(box, "pagelyn-about");

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(box.MailLabel, &enter);
        EXPECT_EQ(box.MailLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box.MailLabel, &leave);
        EXPECT_EQ(box.MailLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        QTest::mouseClick(box.MailLabel, Qt::LeftButton);
        QTest::mouseClick(box.URLLabel, Qt::LeftButton);

        WhenModalShows<TLicense_Form>([&](TLicense_Form &licence) {
            licenceSeen = true;
            EXPECT_EQ(licence.windowTitle(), "Pagelyn License");
            EXPECT_EQ(licence.Memo1->toPlainText(), "The licence words.\n");
            EXPECT_TRUE(licence.Memo1->isReadOnly());
            SaveScreenshot(licence, "pagelyn-license");
            QTest::mouseClick(licence.OK_Btn, Qt::LeftButton);
        });
        QTest::mouseClick(box.License_Btn, Qt::LeftButton);
        QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form.About_TB, Qt::LeftButton);
    EXPECT_TRUE(aboutSeen);
    EXPECT_TRUE(licenceSeen);
    EXPECT_FALSE(about.isVisible());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl("mailto:" + TAbout_Form::ContactAddress));
    EXPECT_EQ(opened[1], QUrl(TAbout_Form::WebAddress));
}

TEST_F(PagelynWindow, LicenceWindowSaysWhenItsTextIsMissing)
{
    TLicense_Form licence;
    licence.LicenseFile = Input("no-licence.txt");
    licence.show();
    EXPECT_TRUE(licence.Memo1->toPlainText().startsWith("The licence text")) << licence.Memo1->toPlainText().toStdString();
}

TEST_F(PagelynWindow, ADroppedFileIsOpenedInPlaceOfTheShownOne)
{
    WriteBytes(Input("first.txt"), "first");
    ASSERT_TRUE(Colourful(40, 30).save(Input("dropped.png")));
    TPagelyn_Form &form = StartOn(Input("first.txt"));
    const QString firstCopy = form.WorkFile();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Input("dropped.png"))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ViewKind() == vkImage; }));
    EXPECT_EQ(form.File_Label->Caption(), "dropped.png");
    EXPECT_FALSE(QFileInfo::exists(firstCopy));

    QMimeData text;
    text.setText("no file");
    QDragEnterEvent refused(QPoint(100, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(&form, &refused);
    EXPECT_FALSE(refused.isAccepted());
}
