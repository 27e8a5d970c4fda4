#include "support/screenshot.h"
#include "hexdump/frm_about.h"
#include "hexdump/frm_block.h"
#include "hexdump/frm_goto.h"
#include "hexdump/frm_info.h"
#include "hexdump/frm_main.h"
#include "hexdump/frm_settings.h"
#include "hexdump/nibbletsetup.h"
#include "routines/formplacement.h"
#include "platform/registry.h"
#include "support/modaldialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace nibblet;

namespace {

QByteArray counting(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(i));
    return bytes;
}

struct Message
{
    QString caption, text;
};

// A main window over a file of counting bytes in a settings folder of its own; messages are
// recorded instead of shown.
struct MainFixture
{
    explicit MainFixture(int Bytes = 300, QStringList Arguments = {})
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        SetupNibbletRoutines();
        file = dir.filePath("data.bin");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(counting(Bytes));
        f.close();
        if (Arguments.isEmpty())
            Arguments = {"-f", file};
        window = std::make_unique<TRMZ_MainForm>(NibbletStart{dir.filePath("nibblet.ini"), Arguments});
        window->OnMessage = [this](const QString &c, const QString &t, MessageIcon) { messages.push_back({c, t}); };
        window->OpenDocument = [this](const QString &target) { opened << target; };
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        grid()->setFocus();
    }
    THexGrid *grid() const { return window->Grid(); }
    void key(int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(grid(), Qt::Key(k), m); }
    QPoint cellCentre(std::int64_t offset) const
    {
        const int bpr = grid()->BytesPerRow();
        return grid()->CellRect(int(offset % bpr) + 1, offset / bpr + 1).center();
    }
    void doubleClick(std::int64_t offset) { QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(offset)); }

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<TRMZ_MainForm> window;
    std::vector<Message> messages;
    QStringList opened;
};

} // namespace

TEST(NibbletMain, OpensTheCommandLineFileAndShowsIt)
{
    QTemporaryDir other;
    const QString path = other.filePath("cmd.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(counting(300));
    file.close();
    MainFixture f(10, {"-x", "-f", path});
    EXPECT_TRUE(f.messages.empty());
    EXPECT_EQ(f.window->FileName(), path);
    EXPECT_EQ(f.grid()->DataSize(), 300);
    EXPECT_TRUE(f.window->Action("CsvHex_TB")->isChecked());
    EXPECT_EQ(f.window->Settings().pasteMode, 1);
    EXPECT_TRUE(f.window->windowTitle().startsWith("Holmvardt Nibbleter - "));
    EXPECT_TRUE(f.window->Action("AllCopy_TB")->isEnabled());
    EXPECT_TRUE(f.window->Action("pmSave")->isEnabled());
    EXPECT_GE(f.window->width(), 540);
    SaveScreenshot(*f.window, "main_window");
}

TEST(NibbletMain, TrailingFileOptionNamesNoFile)
{
    MainFixture f(10, {"-f"});
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_FALSE(f.grid()->HasData());
    EXPECT_TRUE(f.window->Action("Search_TB")->isEnabled());
}

TEST(NibbletMain, EmptyFileFifoAndLowerCaseOptions)
{
    MainFixture f(0);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].text, "empty file !");
    EXPECT_EQ(f.messages[0].caption, "Information");
    EXPECT_EQ(f.grid()->GetCursorOffset(), -1);
    EXPECT_TRUE(f.window->Action("Search_TB")->isEnabled());
    EXPECT_EQ(f.window->StatusPanel(2)->text(), "");

    MainFixture upper(10, {"-F", "whatever"});
    EXPECT_FALSE(upper.grid()->HasData());
    EXPECT_TRUE(upper.messages.empty());
}

TEST(NibbletMain, StatusBarFollowsTheCursorKeys)
{
    MainFixture f(300);
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.grid()->GetCursorOffset(), 17);
    QTest::qWait(1);
    QApplication::processEvents();
    EXPECT_EQ(f.window->StatusPanel(2)->text(), "11 [17]");
    EXPECT_EQ(f.window->StatusPanel(4)->text(), "0x11");
    EXPECT_EQ(f.window->StatusPanel(5)->text(), "17");
    EXPECT_EQ(f.window->StatusPanel(7)->text(), "0001.0001");
}

TEST(NibbletGrid, LeftAndRightWrapBetweenRowsInBothModes)
{
    MainFixture f(300);
    for (THexGridMode mode : {gmHex, gmDec}) {
        for (bool ascii : {true, false}) {
            f.grid()->SetGridMode(mode);
            f.grid()->SetAscii(ascii);
            const int bpr = f.grid()->BytesPerRow();
            f.grid()->GoToOffset(2 * bpr); // first byte of row 3
            f.key(Qt::Key_Left);
            EXPECT_EQ(f.grid()->GetCursorOffset(), 2 * bpr - 1);
            f.key(Qt::Key_Right);
            EXPECT_EQ(f.grid()->GetCursorOffset(), 2 * bpr);
            f.grid()->GoToOffset(0);
            f.key(Qt::Key_Left);
            EXPECT_EQ(f.grid()->GetCursorOffset(), 0);
        }
    }
}

TEST(NibbletGrid, MarkingByDoubleClickRightClickKeyAndEsc)
{
    MainFixture f(300);
    f.doubleClick(5);
    f.doubleClick(9);
    EXPECT_EQ(f.grid()->SelStart(), 5);
    EXPECT_EQ(f.grid()->SelLength(), 5);
    f.doubleClick(2);
    EXPECT_EQ(f.grid()->SelStart(), 2);
    EXPECT_EQ(f.grid()->SelLength(), 8);
    EXPECT_TRUE(f.window->Action("CopySel_TB")->isEnabled());
    f.window->Action("CopySel_TB")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0203040506070809");
    f.key(Qt::Key_Escape);
    EXPECT_EQ(f.grid()->SelLength(), 0);

    f.grid()->GoToOffset(20);
    f.key(Qt::Key_S, Qt::ControlModifier);
    f.grid()->GoToOffset(23);
    f.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.grid()->SelStart(), 20);
    EXPECT_EQ(f.grid()->SelLength(), 4);

    f.key(Qt::Key_Escape);
    f.grid()->SetMouseSelect(msRClick);
    QTest::mouseClick(f.grid()->viewport(), Qt::RightButton, {}, f.cellCentre(40));
    EXPECT_EQ(f.grid()->SelStart(), 40);
    EXPECT_EQ(f.grid()->SelLength(), 1);
}

TEST(NibbletGrid, KeySelectTakesLettersOnly)
{
    MainFixture f(30);
    QStringList errors;
    f.grid()->OnError = [&](const QString &, const QString &t) { errors << t; };
    f.grid()->SetKeySelect(QLatin1Char('1'));
    EXPECT_EQ(errors, QStringList{"values A..Z allowed"});
    EXPECT_EQ(f.grid()->KeySelect(), QLatin1Char('S'));
    f.grid()->SetKeySelect(QLatin1Char('m'));
    EXPECT_EQ(f.grid()->KeySelect(), QLatin1Char('M'));
    f.key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(f.grid()->SelLength(), 1);
}

TEST(NibbletGrid, AsciiPaneClickMovesTheCursor)
{
    MainFixture f(300);
    const QRect row2 = f.grid()->CellRect(f.grid()->PlaceholderCol(), 2);
    const QPoint pane(f.grid()->AsciiPaneLeft() + 3 * f.grid()->AsciiCellWidth() + 2, row2.center().y());
    QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, pane);
    EXPECT_EQ(f.grid()->GetCursorOffset(), 16 + 3);
}

TEST(NibbletMain, ClipboardImportInEachPasteMode)
{
    MainFixture f(300);
    QGuiApplication::clipboard()->setText("0x0A, 0X1b ,$ff,7");
    f.window->Action("CsvHex_TB")->trigger();
    f.window->Action("ImportHex_TB")->trigger();
    EXPECT_EQ(f.grid()->DataSize(), 4);
    EXPECT_FALSE(f.grid()->FromFile());
    EXPECT_EQ(f.grid()->ReadByteAt(1), 0x1B);
    EXPECT_EQ(f.window->windowTitle(), "Holmvardt Nibbleter - [clipboard]");
    QGuiApplication::clipboard()->setText("no hex at all: ,,,");
    f.window->Action("CsvDec_TB")->trigger();
    EXPECT_EQ(f.window->Settings().pasteMode, 2);
    f.window->Action("ImportHex_TB")->trigger();
    EXPECT_EQ(f.grid()->DataSize(), 4); // nothing changed
}

TEST(NibbletMain, BlockCommandsWalkAndSelect)
{
    MainFixture f(300);
    f.window->Settings().blockAct = true;
    f.window->Settings().blockOff = 16;
    f.window->Settings().blockSize = 8;
    WhenModalShows<TBlock_Form>([](TBlock_Form &d) { d.OK_BitBtn->click(); });
    f.window->Action("Block_TB")->trigger();
    EXPECT_TRUE(f.window->Action("NextBlock_TB")->isEnabled());
    f.grid()->GoToOffset(40);
    for (std::int64_t expected : {39, 31, 23, 16, 16}) {
        f.window->Action("PrevBlock_TB")->trigger();
        EXPECT_EQ(f.grid()->GetCursorOffset(), expected);
    }
    f.grid()->GoToOffset(27);
    f.window->Action("NextBlock_TB")->trigger();
    EXPECT_EQ(f.grid()->GetCursorOffset(), 32);
    f.grid()->GoToOffset(27);
    f.window->Action("SelBlock_TB")->trigger();
    EXPECT_EQ(f.grid()->SelStart(), 24);
    EXPECT_EQ(f.grid()->SelLength(), 8);
    QApplication::processEvents();
    f.window->UpdateStatusBar();
    EXPECT_EQ(f.window->StatusPanel(9)->text(), "2");
    SaveScreenshot(*f.window, "main_window_blocks");
}

TEST(NibbletDialogs, BlockDialogEditPairsAndLimits)
{
    MainFixture f(300);
    TBlock_Form &d = *f.window->BlockForm();
    WhenModalShows<TBlock_Form>([&](TBlock_Form &dialog) {
        QTest::mouseClick(dialog.OffHex_Edit, Qt::LeftButton);
        QTest::keyClicks(dialog.OffHex_Edit, "1f");
        EXPECT_EQ(dialog.OffHex_Edit->text(), "1F");
        EXPECT_EQ(dialog.OffDec_Edit->text(), "31");
        QTest::mouseClick(dialog.SizeDec_Edit, Qt::LeftButton);
        dialog.SizeDec_Edit->setText("0");
        EXPECT_EQ(dialog.SizeDec_Edit->text(), "1");
        QTest::mouseClick(dialog.OffDec_Edit, Qt::LeftButton);
        dialog.OffDec_Edit->setText("999");
        EXPECT_EQ(dialog.OffDec_Edit->text(), "300");
        dialog.Activate_CB->setChecked(true);
        SaveScreenshot(dialog, "block_dialog");
        dialog.OK_BitBtn->click();
    });
    f.window->ShowBlockDialog();
    EXPECT_TRUE(f.window->Settings().blockAct);
    EXPECT_EQ(f.window->Settings().blockOff, 300);
    EXPECT_EQ(f.window->Settings().blockSize, 1);
    EXPECT_EQ(f.grid()->BlockOffset(), 300);
    Q_UNUSED(d);
}

TEST(NibbletDialogs, GoToMovesWithinTheData)
{
    MainFixture f(300);
    f.window->ShowGoToDialog();
    TGoTo_Form &g = *f.window->GoToForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_EQ(g.GotoDec_Edit->text(), "0");
    g.GotoDec_Edit->setText("100");
    EXPECT_EQ(g.Goto_Edit->text(), "64");
    g.BitBtn1->click();
    EXPECT_EQ(f.grid()->GetCursorOffset(), 100);
    g.Sub_CB->setChecked(true);
    g.GotoDec_Edit->setText("250");
    g.BitBtn1->click();
    EXPECT_EQ(f.grid()->GetCursorOffset(), 0);
    g.Add_CB->setChecked(true);
    EXPECT_FALSE(g.Sub_CB->isChecked());
    f.grid()->GoToOffset(100);
    g.GotoDec_Edit->setText("250");
    g.BitBtn1->click();
    EXPECT_EQ(f.grid()->GetCursorOffset(), 100); // past the end: stays
    SaveScreenshot(g, "goto_dialog");
    g.close();
}

TEST(NibbletDialogs, SettingsDialogStoresAndIsWritten)
{
    MainFixture f(300);
    WhenModalShows<TSettings_Form>([](TSettings_Form &d) {
        EXPECT_TRUE(d.CTRLA_RB->isEnabled() == d.Activate_CB->isChecked());
        d.Activate_CB->setChecked(true);
        QTest::mouseClick(d.Activate_CB, Qt::LeftButton);
        EXPECT_FALSE(d.CTRLA_RB->isEnabled());
        EXPECT_FALSE(d.Home_RB->isEnabled());
        d.RightClick_RB->setChecked(true);
        d.ClpbrdPasteMode_ComboBox->setCurrentIndex(2);
        SaveScreenshot(d, "settings_dialog");
        d.OK_BitBtn->click();
    });
    f.window->ShowSettingsDialog();
    EXPECT_EQ(f.grid()->MouseSelect(), msRClick);
    EXPECT_TRUE(f.window->Action("CsvDec_TB")->isChecked());
    const TNibbletSettings saved = LoadSettings(f.dir.filePath("nibblet.ini"));
    EXPECT_FALSE(saved.mouseDblClk);
    EXPECT_FALSE(saved.remoteSel);
    EXPECT_EQ(saved.pasteMode, 2);

    WhenModalShows<TSettings_Form>([](TSettings_Form &d) {
        d.DblClick_RB->setChecked(true);
        d.Cancel_BitBtn->click();
    });
    f.window->ShowSettingsDialog();
    EXPECT_EQ(f.grid()->MouseSelect(), msRClick);
}

TEST(NibbletDialogs, AboutBoxMeasuresWithoutHoldingTheWindow)
{
    MainFixture f(10);
    WhenModalShows<TAboutForm>([](TAboutForm &d) {
        EXPECT_EQ(d.VersionLabel->text(), "version 2.7.0.100");
        ASSERT_NE(d.UrlLink, nullptr);
        QTest::mouseClick(d.UrlLink, Qt::LeftButton);
        // The window answers while the clock is measured; the result comes later.
        QTest::qWait(TAboutForm::MeasureMs + 100);
        EXPECT_TRUE(d.CPULabel->text().startsWith("on a "));
        SaveScreenshot(d, "about_dialog");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    f.window->ShowAboutDialog();
    EXPECT_EQ(f.opened, QStringList{"https://holmvardt.example"});
}

TEST(NibbletMain, InfoPopupOnRightPress)
{
    MainFixture f(300);
    QTest::mouseClick(f.grid()->viewport(), Qt::RightButton, {}, f.cellCentre(3));
    ASSERT_TRUE(f.window->InfoForm()->isVisible());
    EXPECT_EQ(f.window->InfoForm()->Line(0)->text(), "Size  : 300 bytes");
    SaveScreenshot(*f.window->InfoForm(), "info_popup");
    QTest::mouseClick(f.grid()->viewport(), Qt::RightButton, {}, f.cellCentre(3));
    EXPECT_FALSE(f.window->InfoForm()->isVisible());
}

TEST(NibbletMain, WidthSnapsBackAfterAResize)
{
    MainFixture f(300);
    const int fitted = f.window->width();
    EXPECT_GE(fitted, 540);
    f.window->setMaximumWidth(QWIDGETSIZE_MAX);
    f.window->resize(fitted + 200, f.window->height());
    QTest::qWait(TRMZ_MainForm::WidthFitDelayMs + 100);
    EXPECT_EQ(f.window->width(), fitted);
}

// The fitted width holds the whole tool bar, so every command shows on it and none hides behind
// the bar's extension button: in each view mode, with and without the ASCII column.
TEST(NibbletMain, FittedWidthShowsTheWholeToolBar)
{
    MainFixture f(300);
    QToolBar *bar = f.window->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    struct Case
    {
        const char *name;
        const char *mode;
        bool ascii;
    };
    for (const Case &c : {Case{"hex", "Hex_TB", true}, Case{"hex_without_ascii", "Hex_TB", false},
                          Case{"dec", "Dec_TB", true}, Case{"dec_without_ascii", "Dec_TB", false}}) {
        SCOPED_TRACE(c.name);
        f.window->Action(QString::fromLatin1(c.mode))->trigger();
        if (f.window->Action("Ascii_TB")->isChecked() != c.ascii)
            f.window->Action("Ascii_TB")->trigger();
        QTest::qWait(TRMZ_MainForm::WidthFitDelayMs + 100);
        SaveScreenshot(*f.window, QStringLiteral("main_toolbar_") + QLatin1String(c.name));
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const QWidget *button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr) << action->objectName().toStdString();
            EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->objectName().toStdString();
        }
        for (const QToolButton *extension : bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(extension->isVisible());
    }
}

TEST(NibbletMain, DropOfTwoFilesOpensTheFirst)
{
    MainFixture f(10);
    f.window->OpenDataFile(f.dir.filePath("missing"));
    f.messages.clear();
    EXPECT_TRUE(f.window->FilesDropped({QUrl::fromLocalFile(f.file), QUrl::fromLocalFile(f.dir.filePath("other"))}));
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].text, "Only one file will be opened");
    EXPECT_EQ(f.window->FileName(), f.file);
    f.messages.clear();
    EXPECT_FALSE(f.window->FilesDropped({QUrl::fromLocalFile(f.dir.filePath("missing"))}));
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].text, "File could not be opened");
}

TEST(NibbletSetup, RegistryKeyDataFolderAndPlacement)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    SetupNibbletRoutines();
    EXPECT_EQ(GetInstanceRegKey(), "SOFTWARE\\Pelgrane\\Nibblet\\v2\\Inst0");
    EXPECT_EQ(NibbletSettingsFile(), dir.filePath("config") + "/Pelgrane/Nibblet/nibblet.ini");
    {
        TRMZ_MainForm window(NibbletStart{NibbletSettingsFile(), {}});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.close();
    }
    EXPECT_TRUE(QFile::exists(NibbletSettingsFile()));
    const auto key = platform::RegistryKey::open(GetInstanceRegKey(), false);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->readInt("PosTop_nibblet_main"));
    EXPECT_TRUE(key->readInt("DimWidth_nibblet_main"));
}

TEST(NibbletSetup, WithoutADataFolderItSaysSoOnceAndSavesNothing)
{
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    std::vector<QString> texts;
    {
        TRMZ_MainForm window(NibbletStart{QString(), {}});
        window.OnMessage = [&](const QString &, const QString &t, MessageIcon) { texts.push_back(t); };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        WhenModalShows<TSettings_Form>([](TSettings_Form &d) { d.OK_BitBtn->click(); });
        window.ShowSettingsDialog(); // would write the file
        window.close();
    }
    QDir::setCurrent(cwd);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains("settings are not saved"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(NibbletMain, SparseFilePast4GiBJumpsToItsEndWithOneRead)
{
    MainFixture f(16);
    const QString sparse = f.dir.filePath("sparse.bin");
    const std::int64_t size = (std::int64_t(5) << 30) + 7;
    const int fd = ::open(QFile::encodeName(sparse).constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::pwrite(fd, "\x41", 1, size - 1);
    ::close(fd);
    f.window->OpenDataFile(sparse);
    ASSERT_EQ(f.grid()->DataSize(), size);
    const std::int64_t reads = f.grid()->Buffer()->Reads();
    f.key(Qt::Key_End, Qt::ControlModifier);
    f.key(Qt::Key_End);
    f.grid()->viewport()->repaint();
    EXPECT_EQ(f.grid()->Buffer()->Reads(), reads + 1);
    EXPECT_EQ(f.grid()->GetCursorOffset(), size - 1);
    EXPECT_EQ(f.grid()->ReadCursorByte(), 0x41);
    QApplication::processEvents();
    EXPECT_EQ(f.window->StatusPanel(2)->text(), "1.4000.0006 [5.368.709.126]");
    // Twelve offset digits need a wider column than eight.
    EXPECT_GT(f.grid()->ColWidth(0), QFontMetrics(f.grid()->FixedFont()).horizontalAdvance("012345678") + 6);
    SaveScreenshot(*f.window, "main_window_past_4gib");
}

TEST(NibbletGrid, CellColoursFollowMarkingAndBlocks)
{
    MainFixture f(300);
    f.grid()->SetBlockMarker(true);
    f.grid()->SetBlockOffset(32);
    f.grid()->SetBlockSize(16);
    f.grid()->SetSelStart(3);
    f.grid()->SetSelLength(2);
    f.grid()->GoToOffset(12);
    const QImage image = f.grid()->viewport()->grab().toImage();
    auto corner = [&](std::int64_t offset) {
        const QRect r = f.grid()->CellRect(int(offset % 16) + 1, offset / 16 + 1);
        return image.pixelColor(r.left() + 2, r.top() + 1);
    };
    auto paneCorner = [&](std::int64_t offset) {
        const QRect r = f.grid()->CellRect(f.grid()->PlaceholderCol(), offset / 16 + 1);
        return image.pixelColor(f.grid()->AsciiPaneLeft() + int(offset % 16) * f.grid()->AsciiCellWidth() + 1, r.top() + 1);
    };
    EXPECT_EQ(corner(4), QColor(255, 128, 128));   // marked
    EXPECT_EQ(corner(33), QColor(166, 202, 240));  // first block
    EXPECT_EQ(corner(49), QColor(Qt::white));      // second block
    EXPECT_EQ(corner(10), QColor(Qt::white));      // before the blocks
    EXPECT_EQ(corner(12), QColor(0, 0, 128));      // the focused cursor
    EXPECT_EQ(paneCorner(4), QColor(255, 182, 182));
    EXPECT_EQ(paneCorner(33), QColor(182, 182, 255));
    EXPECT_EQ(paneCorner(49), QColor(218, 218, 218));
}

TEST(NibbletDialogs, LinkLabelLightsUpUnderTheMouse)
{
    TMouseSensitiveLabel label("https://holmvardt.example");
    QStringList opened;
    label.OnOpen = [&](const QString &t) { opened << t; };
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 128, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"https://holmvardt.example"});
}

TEST(NibbletMain, AFifoAsSettingsFileIsLeftAloneAndTheWindowStartsWithDefaults)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    SetupNibbletRoutines();
    const QString settings = dir.filePath("nibblet.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    const QString data = dir.filePath("data.bin");
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(counting(30));
    file.close();

    std::vector<QString> messages;
    {
        TRMZ_MainForm window(NibbletStart{settings, {"-f", data}});
        window.OnMessage = [&](const QString &, const QString &text, MessageIcon) { messages.push_back(text); };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.Settings().blockColor, TNibbletSettings().blockColor);
        EXPECT_EQ(window.Grid()->DataSize(), 30);
        window.close();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString("The settings could not be saved to %1: Cannot read \"%1\": File could not be opened")
                               .arg(settings));
    struct stat info = {};
    ASSERT_EQ(::lstat(QFile::encodeName(settings).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
