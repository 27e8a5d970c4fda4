#include "support/modaldialogs.h"
#include "support/screenshot.h"
#include "hexdump/frm_crc.h"
#include "hexdump/frm_main.h"
#include "hexdump/frm_save.h"
#include "hexdump/frm_search.h"
#include "hexdump/SysHtKey.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace nibblet;

namespace {

struct CrcFixture
{
    CrcFixture()
    {
        form.OnError = [this](const QString &text) { errors << text; };
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QString calculate(const QString &input)
    {
        form.CRCInput_Memo->setPlainText(input);
        QTest::mouseClick(form.Calc_BitBtn, Qt::LeftButton);
        return form.Result_Edit->text();
    }
    TCRC_Form form;
    QStringList errors;
};

// A main window over a file whose messages are recorded instead of shown.
struct WindowFixture
{
    explicit WindowFixture(const QByteArray &Bytes)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        file = dir.filePath("data.bin");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(Bytes);
        f.close();
        window = std::make_unique<TRMZ_MainForm>(NibbletStart{dir.filePath("nibblet.ini"), {"-f", file}});
        window->OnMessage = [this](const QString &c, const QString &t, MessageIcon) { messages << c + "|" + t; };
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    TSearch_Form *search() const { return window->SearchForm(); }
    // Searches as the dialog's button does and waits for the file search to end.
    void searchFor(const QString &hex)
    {
        search()->HexSearch_Edit->setText(hex);
        QTest::mouseClick(search()->Search_BitBtn, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Grid()->RunningSearches() == 0; }, 10000));
    }
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<TRMZ_MainForm> window;
    QStringList messages;
};

} // namespace

TEST(SearchForm, FileSearchMarksTheWholePatternAndSaysNotFound)
{
    QByteArray bytes(200000, 'x');
    QByteArray pattern(200, 'p');
    pattern[199] = 'q';
    bytes.replace(1000, 127, QByteArray(127, 'p')); // the first 127 bytes alone are no hit
    bytes.replace(65534, 200, pattern);             // across the old chunk border
    WindowFixture f(bytes);
    f.window->Action("Search_TB")->trigger();
    ASSERT_TRUE(f.search()->isVisible());
    f.searchFor(QString::fromLatin1(pattern.toHex()));
    EXPECT_EQ(f.window->Grid()->GetCursorOffset(), 65534);
    EXPECT_EQ(f.window->Grid()->SelStart(), 65534);
    EXPECT_EQ(f.window->Grid()->SelLength(), 200);
    EXPECT_TRUE(f.window->Action("CopySel_TB")->isEnabled());
    EXPECT_EQ(f.window->NextSearchStart(), 65535);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(";").toStdString();
    SaveScreenshot(*f.search(), "search_dialog");

    f.window->SearchProgress(8, 3); // the grid's progress, while the dialog shows
    EXPECT_EQ(f.search()->Search_Gauge->value(), 37);

    f.searchFor("414243");
    EXPECT_EQ(f.messages, QStringList{"|not found"});
    EXPECT_EQ(f.search()->Search_Gauge->value(), 0);

    // The file vanished: its error first, then not found.
    f.messages.clear();
    QFile::remove(f.file);
    f.searchFor("78");
    EXPECT_EQ(f.messages, QStringList({"Error|could not open file !", "|not found"}));
}

TEST(SearchForm, EditsMirrorEachOtherAndDropWhatIsNotHex)
{
    WindowFixture f("abc");
    f.window->Action("Search_TB")->trigger();
    TSearch_Form &s = *f.search();
    EXPECT_FALSE(s.HexSearch_Edit->isReadOnly());
    EXPECT_TRUE(s.AsciiSearch_Edit->isReadOnly());
    s.HexSearch_Edit->setFocus();
    QTest::keyClicks(s.HexSearch_Edit, "41");
    EXPECT_EQ(s.AsciiSearch_Edit->text(), "A");
    QTest::keyClicks(s.HexSearch_Edit, "g");
    EXPECT_EQ(s.HexSearch_Edit->text(), "41");
    EXPECT_EQ(s.HexSearch_Edit->cursorPosition(), 2);
    QTest::keyClicks(s.HexSearch_Edit, "0");
    EXPECT_EQ(s.AsciiSearch_Edit->text(), "A"); // odd length leaves it as it was
    QTest::mouseClick(s.Ascii_RB, Qt::LeftButton);
    EXPECT_TRUE(s.HexSearch_Edit->isReadOnly());
    s.AsciiSearch_Edit->clear();
    QTest::keyClicks(s.AsciiSearch_Edit, "Hi");
    EXPECT_EQ(s.HexSearch_Edit->text(), "4869");
}

TEST(SearchForm, ClipboardDataIsSearchedInMemoryWithoutMark)
{
    WindowFixture f("abc");
    QApplication::clipboard()->setText("00 11 22 33 44 55");
    f.window->ImportClipboard();
    ASSERT_TRUE(f.window->FileName().isEmpty());
    f.window->Action("Search_TB")->trigger();
    f.search()->HexSearch_Edit->setText("3344");
    QTest::mouseClick(f.search()->Search_BitBtn, Qt::LeftButton);
    EXPECT_EQ(f.window->Grid()->GetCursorOffset(), 3);
    EXPECT_EQ(f.window->Grid()->SelLength(), 0);
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(SaveForm, SavesAllOrTheMarkedBytesAndRefusesTheShownFile)
{
    QByteArray bytes;
    for (int i = 0; i < 16; ++i)
        bytes.append(char(i));
    WindowFixture f(bytes);
    TSave_Form &s = *f.window->SaveForm();
    QString target = f.dir.filePath("saved.txt");
    s.AskSavePath = [&] { return target; };
    s.show();
    EXPECT_FALSE(s.Sel_RB->isEnabled());
    EXPECT_EQ(s.Cancel_BitBtn->text(), "Cacel");
    SaveScreenshot(s, "save_dialog");
    QTest::mouseClick(s.Save_BitBtn, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    auto read = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(read(), "000102030405060708090A0B0C0D0E0F");
    EXPECT_EQ(f.window->Grid()->SelLength(), 0); // the mark is as it was

    f.window->Grid()->SetSelStart(2);
    f.window->Grid()->SetSelLength(3);
    s.show();
    ASSERT_TRUE(s.Sel_RB->isEnabled());
    s.Sel_RB->setChecked(true);
    s.Csv_CB->setChecked(true);
    s.Prfx_CB->setChecked(true);
    s.Append_CB->setChecked(true);
    QTest::mouseClick(s.Save_BitBtn, Qt::LeftButton);
    EXPECT_EQ(read(), "000102030405060708090A0B0C0D0E0F0x02,0x03,0x04,");
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(";").toStdString();

    target = f.file;
    s.show();
    s.Bin_RB->setChecked(true);
    s.Append_CB->setChecked(false);
    QTest::mouseClick(s.Save_BitBtn, Qt::LeftButton);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith("Error|") && f.messages[0].contains("is the file shown"));
    EXPECT_EQ(read(), bytes);
}

// Off X11 the exchange says it is not available and never blinks or types.
// The file dialog of Save asks before it replaces an existing file, but not when Append is
// checked: the file is then added to, not replaced. The question, when it comes, is answered
// yes, so the save goes on either way.
TEST(SaveForm, FileDialogAsksToReplaceOnlyWithoutAppend)
{
    WindowFixture f(QByteArray("\x01\x02", 2));
    TSave_Form &s = *f.window->SaveForm();
    const QString target = f.dir.filePath("kept.txt");
    for (const bool append : {true, false}) {
        SCOPED_TRACE(append ? "append" : "replace");
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        s.show();
        s.Hex_RB->setChecked(true);
        s.Append_CB->setChecked(append);
        bool asked = false;
        // Watches for the question for as long as the file dialog is up.
        QTimer question;
        question.setInterval(5);
        QObject::connect(&question, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
                asked = true;
                if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
            }
        });
        question.start();
        WhenModalShows<QFileDialog>([&](QFileDialog &dialog) {
            SaveScreenshot(dialog, QStringLiteral("save_file_dialog_") + (append ? "append" : "replace"));
            // The name typed as a user types it, and Return.
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(target);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(s.Save_BitBtn, Qt::LeftButton);
        question.stop();
        EXPECT_EQ(asked, !append);
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), append ? QByteArray("old0102") : QByteArray("0102"));
    }
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(";").toStdString();
}

TEST(Exchange, NotAvailableWithoutX11)
{
    if (QGuiApplication::platformName() == "xcb")
        GTEST_SKIP() << "runs off X11";
    WindowFixture f("ABC");
    f.window->ConnectTarget();
    EXPECT_EQ(f.messages,
              QStringList{"Nibbleter - Information|The exchange with a target window is not available here."});
    EXPECT_FALSE(f.window->LedBlinking());
    f.messages.clear();
    f.window->SendData();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains("Target window not found !"));
}

TEST(CrcForm, ModesComputeWithTheirDefaults)
{
    CrcFixture f;
    EXPECT_EQ(f.form.windowTitle(), "CRC");
    EXPECT_EQ(f.form.CrcMode_ComboBox->count(), 6);
    EXPECT_EQ(f.calculate("31 32 33 34 35 36 37 38 39"), "31C3");
    f.form.InitVal_Edit->setText("FFFF");
    EXPECT_EQ(f.calculate("313233343536373839"), "29B1");
    f.form.CrcMode_ComboBox->setCurrentIndex(2);
    EXPECT_EQ(f.form.InitVal_Edit->text(), "0");
    EXPECT_EQ(f.calculate("313233343536373839"), "BB3D");
    f.form.CrcMode_ComboBox->setCurrentIndex(3);
    EXPECT_EQ(f.form.Xor_Edit->text(), "FFFFFFFF");
    EXPECT_TRUE(f.form.Not_CB->isChecked());
    EXPECT_EQ(f.calculate("313233343536373839"), "CBF43926");
    f.form.CrcMode_ComboBox->setCurrentIndex(4);
    EXPECT_EQ(f.calculate("313233343536373839"), "FC891918");
    // ABC is read as 0A BC; the empty item leaves NOT alone and computes nothing.
    EXPECT_EQ(f.calculate("ABC"), f.calculate("0ABC"));
    f.form.CrcMode_ComboBox->setCurrentIndex(5);
    EXPECT_TRUE(f.form.Not_CB->isChecked());
    EXPECT_EQ(f.form.InitVal_Edit->text(), "0");
    EXPECT_EQ(f.calculate("313233"), "");
    EXPECT_TRUE(f.errors.isEmpty());
    SaveScreenshot(f.form, "crc_dialog");
}

TEST(CrcForm, BadValuesAndInputWithoutDigits)
{
    CrcFixture f;
    EXPECT_EQ(f.calculate("xyz"), "");
    EXPECT_TRUE(f.errors.isEmpty());
    f.form.InitVal_Edit->clear();
    EXPECT_EQ(f.calculate("31"), "");
    f.form.InitVal_Edit->setText("0");
    f.form.Xor_Edit->clear();
    EXPECT_EQ(f.calculate("31"), "");
    EXPECT_EQ(f.errors, QStringList({"Error : Initial Value", "Error : XOR Value"}));
    // The value edits take hex keys only.
    f.form.Xor_Edit->setFocus();
    QTest::keyClicks(f.form.Xor_Edit, "1g2Z");
    EXPECT_EQ(f.form.Xor_Edit->text(), "12");
}

TEST(CrcForm, ValuesWrapAtEightDigitsAndRefuseNine)
{
    EXPECT_EQ(ParseCrcValue("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseCrcValue("ffff"), 0xFFFFu);
    EXPECT_FALSE(ParseCrcValue("123456789"));
    EXPECT_FALSE(ParseCrcValue(""));
}

namespace {

// Counts what the hot key asks of the platform; the grab succeeds unless told otherwise.
class CountingGrab : public platform::HotkeyGrab
{
public:
    Result grab(const QString &shortcut) override
    {
        ++grabs;
        last = shortcut;
        held = result == Result::Grabbed;
        return result;
    }
    void release() override
    {
        ++releases;
        held = false;
    }
    bool grabbed() const override { return held; }
    int grabs = 0, releases = 0;
    bool held = false;
    QString last;
    Result result = Result::Grabbed;
};

} // namespace

TEST(SystemHotkey, RegistersOnlyWhenActiveWithAKeyAndAHandler)
{
    auto owned = std::make_unique<CountingGrab>();
    CountingGrab &grab = *owned;
    TSystemHotkey hotkey(std::move(owned));
    EXPECT_EQ(hotkey.Hotkey(), "Ctrl+Shift+A");
    hotkey.SetActive(true); // no handler yet
    EXPECT_EQ(grab.grabs, 0);
    EXPECT_FALSE(hotkey.Registered());
    hotkey.SetOnHotkeyPressed([] {});
    EXPECT_EQ(grab.grabs, 1);
    EXPECT_TRUE(hotkey.Registered());
    hotkey.SetHotkey("Ctrl+Shift+A"); // the same value: nothing again
    EXPECT_EQ(grab.grabs, 1);
    hotkey.SetHotkey("Strg+#");
    EXPECT_EQ(grab.releases, 1);
    EXPECT_EQ(grab.grabs, 2);
    EXPECT_EQ(grab.last, "Strg+#");
    EXPECT_FALSE(hotkey.SetID(0xC000));
    EXPECT_FALSE(hotkey.SetID(-1));
    EXPECT_EQ(hotkey.ID(), 0);
    EXPECT_TRUE(hotkey.SetID(0xBFFF));
    EXPECT_EQ(grab.grabs, 3);
    hotkey.SetHotkey(""); // no key: released and not registered again
    EXPECT_FALSE(hotkey.Registered());
    EXPECT_EQ(grab.grabs, 3);
    hotkey.SetHotkey("Strg+#");
    grab.result = platform::HotkeyGrab::Result::Taken;
    hotkey.SetActive(false);
    hotkey.SetActive(true);
    EXPECT_FALSE(hotkey.Registered());
    EXPECT_EQ(hotkey.LastResult(), platform::HotkeyGrab::Result::Taken);
}
