// The column cutter window through the real main window: shown by Column_TB, values typed and
// applied cut the drawn lines, the column fields follow each other, closing keeps the values in
// the settings file and the grids draw whole lines again.
#include "mainwindowfixture.h"

#include "sharedforms/fr_coledit.h"
#include "sharedforms/frm_coledit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

class ColumnCutterTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        IniSettings.IniCol = TIniColSettings();
        colEdit = std::make_unique<TColEdit_Form>();
        ColEdit_Form = colEdit.get();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        form->OpenLogFile(writeLog("cut.log", "0123456789ABCDEF\nid=7 time=12:00:01; ok\n"), false);
        ASSERT_EQ(grid().rowCount(), 2);
    }
    void TearDown() override
    {
        colEdit.reset();
        MainWindowTest::TearDown();
        IniSettings.IniCol = TIniColSettings();
    }
    void openCutter()
    {
        QTest::mouseClick(form->Column_TB, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(colEdit.get()));
        // The show's timer stores what the window shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !colEdit->Show_Timer->isActive(); }));
    }
    static void typeNumber(QSpinBox *spin, int value)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
    }
    void saveScreenshot(const char *name)
    {
        QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER));
        ASSERT_TRUE(colEdit->grab().save(QStringLiteral(SCREENSHOT_FOLDER "/") + QLatin1String(name) + ".png"));
    }
    std::unique_ptr<TColEdit_Form> colEdit;
};

TEST_F(ColumnCutterTest, AppliedColumnsCutTheDrawnLinesUntilTheWindowCloses)
{
    // Off, the line passes whole, even with the window hidden and Act set.
    IniSettings.IniCol.Act = true;
    EXPECT_EQ(ApplyColumnCutter("0123456789ABCDEF"), QByteArray("0123456789ABCDEF"));
    IniSettings.IniCol.Act = false;

    openCutter();
    EXPECT_EQ(form->Column_TB->isChecked(), true);
    EXPECT_EQ(colEdit->Begin_Frame->Column_GB->title(), QStringLiteral("Begin"));
    EXPECT_FALSE(colEdit->Begin_Frame->Col_SpinEdit->isEnabled());
    QTest::mouseClick(colEdit->Active_CB, Qt::LeftButton);
    ASSERT_TRUE(colEdit->Begin_Frame->Col_SpinEdit->isEnabled());
    EXPECT_FALSE(colEdit->Begin_Frame->Text_Edit->isEnabled());
    typeNumber(colEdit->End_Frame->Col_SpinEdit, 10);
    typeNumber(colEdit->Begin_Frame->Col_SpinEdit, 5);
    QTest::mouseClick(colEdit->OK_Button, Qt::LeftButton);
    EXPECT_TRUE(IniSettings.IniCol.Act);
    EXPECT_EQ(IniSettings.IniCol.BegCol, 5);
    EXPECT_EQ(IniSettings.IniCol.EndCol, 10);
    EXPECT_EQ(ApplyColumnCutter("0123456789ABCDEF"), QByteArray("0123ABCDEF"));
    saveScreenshot("column_cutter");

    // Text mode for the begin, with values typed but not applied when the window closes.
    QTest::mouseClick(colEdit->Begin_Frame->Text_RB, Qt::LeftButton);
    ASSERT_TRUE(colEdit->Begin_Frame->Text_Edit->isEnabled());
    EXPECT_FALSE(colEdit->Begin_Frame->Col_SpinEdit->isEnabled());
    QTest::keyClicks(colEdit->Begin_Frame->Text_Edit, QStringLiteral("time="));
    saveScreenshot("column_cutter_text");
    QTest::mouseClick(colEdit->Cancel_Button, Qt::LeftButton);
    EXPECT_FALSE(colEdit->isVisible());
    EXPECT_FALSE(form->Column_TB->isChecked());
    // The file got the values shown at the close.
    EXPECT_FALSE(IniSettings.IniCol.BegAct);
    EXPECT_EQ(IniSettings.IniCol.BegTxt, QStringLiteral("time="));
    const TMainSettings stored = ReadSettingsFile(SettingsFileName, {});
    EXPECT_EQ(stored.IniCol, IniSettings.IniCol);
    // Hidden, nothing is cut.
    EXPECT_EQ(ApplyColumnCutter("0123456789ABCDEF"), QByteArray("0123456789ABCDEF"));

    // Opened again, the window shows those values.
    openCutter();
    EXPECT_TRUE(colEdit->Begin_Frame->Text_RB->isChecked());
    EXPECT_EQ(colEdit->Begin_Frame->Text_Edit->text(), QStringLiteral("time="));
    EXPECT_EQ(colEdit->End_Frame->Col_SpinEdit->value(), 10);
}

TEST_F(ColumnCutterTest, ColumnFieldsFollowEachOtherAndResetWaitsForApply)
{
    openCutter();
    QTest::mouseClick(colEdit->Active_CB, Qt::LeftButton);
    typeNumber(colEdit->End_Frame->Col_SpinEdit, 10);
    typeNumber(colEdit->Begin_Frame->Col_SpinEdit, 20);
    QTest::keyClick(colEdit->Begin_Frame->Col_SpinEdit, Qt::Key_Return);
    EXPECT_EQ(colEdit->End_Frame->Col_SpinEdit->value(), 20);
    typeNumber(colEdit->End_Frame->Col_SpinEdit, 7);
    QTest::keyClick(colEdit->End_Frame->Col_SpinEdit, Qt::Key_Return);
    EXPECT_EQ(colEdit->Begin_Frame->Col_SpinEdit->value(), 7);
    QTest::mouseClick(colEdit->OK_Button, Qt::LeftButton);
    ASSERT_EQ(IniSettings.IniCol.BegCol, 7);

    // A double click on a text field takes the main window's selected line.
    grid().setCurrentRow(1);
    form->Main_GridClick();
    QTest::mouseClick(colEdit->End_Frame->Text_RB, Qt::LeftButton);
    QTest::mouseDClick(colEdit->End_Frame->Text_Edit, Qt::LeftButton);
    EXPECT_EQ(colEdit->End_Frame->Text_Edit->text(), QStringLiteral("id=7 time=12:00:01; ok"));

    QTest::mouseClick(colEdit->Reset_Button, Qt::LeftButton);
    EXPECT_EQ(colEdit->Begin_Frame->Col_SpinEdit->value(), 1);
    EXPECT_EQ(IniSettings.IniCol.BegCol, 7);
}

// Begin and End follow each other only once a field is left (Tab) or confirmed (Enter): the
// digits typed on the way to a number never move the other field.
TEST_F(ColumnCutterTest, ColumnFieldsCoupleWhenAFieldIsLeftOrConfirmed)
{
    openCutter();
    QTest::mouseClick(colEdit->Active_CB, Qt::LeftButton);
    QSpinBox *begin = colEdit->Begin_Frame->Col_SpinEdit, *end = colEdit->End_Frame->Col_SpinEdit;
    struct Case
    {
        const char *name;
        bool intoEnd;
        const char *typed;
        Qt::Key finish;
        int beginAfter, endAfter;
    };
    const Case cases[] = {
        {"End above Begin, confirmed", true, "20", Qt::Key_Return, 12, 20},
        {"End below Begin, left", true, "5", Qt::Key_Tab, 5, 5},
        {"Begin above End, confirmed", false, "40", Qt::Key_Enter, 40, 40},
        {"Begin below End, left", false, "3", Qt::Key_Tab, 3, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        end->setValue(30);
        begin->setValue(12);
        QSpinBox *typedInto = c.intoEnd ? end : begin, *other = c.intoEnd ? begin : end;
        const int otherBefore = other->value();
        typedInto->setFocus();
        typedInto->selectAll();
        for (const QChar digit : QString::fromLatin1(c.typed)) {
            QTest::keyClick(typedInto, digit.toLatin1());
            EXPECT_EQ(other->value(), otherBefore) << "after typing " << digit.toLatin1();
        }
        if (c.intoEnd && c.finish == Qt::Key_Return)
            saveScreenshot("coledit_end_typed");
        QTest::keyClick(typedInto, c.finish);
        EXPECT_EQ(begin->value(), c.beginAfter);
        EXPECT_EQ(end->value(), c.endAfter);
    }
    // A value typed and taken by OK at once is coupled as well.
    end->setValue(30);
    begin->setValue(12);
    typeNumber(end, 8);
    QTest::mouseClick(colEdit->OK_Button, Qt::LeftButton);
    EXPECT_EQ(IniSettings.IniCol.BegCol, 8);
    EXPECT_EQ(IniSettings.IniCol.EndCol, 8);
}

} // namespace
