// The slot row of the filter configuration dialog and the additional patterns dialog, driven
// by mouse and keys: the row's working copy, its colour pickers and status shape, and the
// dialog's blank-pattern rule, Reset and Cancel.
#include "../support/modaldialogs.h"

#include "sharedforms/datadefs.h"
#include "filters/addpatternrows.h"
#include "filters/addstr.h"
#include "filters/colorpickbutton.h"
#include "filters/filterslots.h"
#include "filters/fr_setfilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

TFilterConfig slotRecord(const char *pattern, platform::ColorRef back, platform::ColorRef font, bool enabled,
                         bool addFilter)
{
    TFilterConfig c;
    InitFilterConfig(c);
    c.sFilter = QString::fromUtf8(pattern);
    c.BkgndColor = back;
    c.FontColor = font;
    c.bEnabled = enabled;
    c.bAddFilter = addFilter;
    return c;
}

bool sameRecord(const TFilterConfig &a, const TFilterConfig &b)
{
    return SameFilterConfig(a, b) && a.bAddAnd == b.bAddAnd && a.iCount == b.iCount && a.bActive == b.bActive
           && a.bFixed == b.bFixed && a.aAddFilter[3].bAct == b.aAddFilter[3].bAct;
}

class FilterFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Addition_Form = new TAddition_Form;
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override { delete Addition_Form.data(); }

    // Opens the additional patterns with the row's "+" button; Action works the dialog.
    void editAdditions(std::function<void(TAddition_Form &)> Action)
    {
        WhenModalShows<TAddition_Form>(std::move(Action));
        QTest::mouseClick(frame.AddStr_Button, Qt::LeftButton);
    }

    TFilter_Frame frame;
};

} // namespace

// Whatever the control updates signal on the way, the row shows the record and its copy is the
// record; the colour pickers never signal a colour the program set.
TEST_F(FilterFrameTest, SetConfigLeavesAnExactCopyAndShowsIt)
{
    TFilterConfig odd = slotRecord("x", 0x123456, 0x00FF00, false, true);
    odd.bCase = true;
    odd.bAddAnd = false;
    odd.iCount = 7;
    odd.bActive = true;
    odd.bFixed = true;
    odd.aAddFilter[3].bAct = false;
    odd.aAddFilter[2].sFilter = QStringLiteral("two");
    const TFilterConfig records[] = {slotRecord("error", 0x0000FF, 0xFFFFFF, true, true),
                                     slotRecord("", 0xFFFFFF, 0x000000, false, false), odd,
                                     slotRecord("warn", 0x0000FF, 0xFFFFFF, true, false)};
    QSignalSpy backPicks(frame.Bkgnd_CPB, &TColorPickButton::ColorChanged);
    QSignalSpy fontPicks(frame.Font_CPB, &TColorPickButton::ColorChanged);
    for (const TFilterConfig &record : records) {
        frame.SetConfig(record);
        EXPECT_TRUE(sameRecord(frame.Config(), record)) << record.sFilter.toStdString();
        EXPECT_EQ(frame.Bkgnd_CPB->Color(), record.BkgndColor);
        EXPECT_EQ(frame.Font_CPB->Color(), record.FontColor);
        EXPECT_EQ(frame.Str_Edit->text(), record.sFilter);
        EXPECT_EQ(frame.Enable_CB->isChecked(), record.bEnabled);
        EXPECT_EQ(frame.Case_CB->isChecked(), record.bCase);
        EXPECT_EQ(frame.Not_CB->isChecked(), record.bNot);
        EXPECT_EQ(frame.Str_Edit->palette().color(QPalette::Base), platform::toQColor(record.BkgndColor));
        EXPECT_EQ(frame.StatusShapeColor(), record.bAddFilter && record.bEnabled ? StatusShapeActive : StatusShapeInactive);
    }
    EXPECT_EQ(backPicks.count(), 0);
    EXPECT_EQ(fontPicks.count(), 0);
}

TEST_F(FilterFrameTest, TypingAndTickingWriteIntoTheWorkingCopy)
{
    frame.SetConfig(slotRecord("", 0xFFFFFF, 0, false, false));
    QTest::mouseClick(frame.Str_Edit, Qt::LeftButton);
    QTest::keyClicks(frame.Str_Edit, QStringLiteral("timeout"));
    QTest::mouseClick(frame.Enable_CB, Qt::LeftButton);
    QTest::mouseClick(frame.Not_CB, Qt::LeftButton);
    QTest::keyClick(frame.Case_CB, Qt::Key_Space);
    EXPECT_EQ(frame.Config().sFilter, QStringLiteral("timeout"));
    EXPECT_TRUE(frame.Config().bEnabled);
    EXPECT_TRUE(frame.Config().bNot);
    EXPECT_TRUE(frame.Config().bCase);

    // Entering the edit again selects its text, so typing replaces it.
    frame.Enable_CB->setFocus();
    frame.Str_Edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.Str_Edit->selectedText(), QStringLiteral("timeout"));
}

TEST_F(FilterFrameTest, PickedBackgroundBringsTheReadableFontColour)
{
    frame.SetConfig(slotRecord("a", 0xFFFFFF, 0x000000, true, false));
    PickColorInDialog(QColor(0x10, 0x10, 0x40));
    QTest::mouseClick(frame.Bkgnd_CPB, Qt::LeftButton);
    EXPECT_EQ(frame.Config().BkgndColor, platform::rgb(0x10, 0x10, 0x40));
    EXPECT_EQ(frame.Config().FontColor, 0xFFFFFFu);
    EXPECT_EQ(frame.Font_CPB->Color(), 0xFFFFFFu);
    EXPECT_EQ(frame.Str_Edit->palette().color(QPalette::Text), QColor(Qt::white));

    PickColorInDialog(QColor(0xF0, 0xF0, 0xC0));
    QTest::mouseClick(frame.Bkgnd_CPB, Qt::LeftButton);
    EXPECT_EQ(frame.Config().FontColor, 0x000000u);

    // A font colour picked afterwards stays.
    PickColorInDialog(QColor(0xC0, 0x00, 0x00));
    QTest::mouseClick(frame.Font_CPB, Qt::LeftButton);
    EXPECT_EQ(frame.Config().FontColor, platform::rgb(0xC0, 0, 0));
    EXPECT_EQ(frame.Config().BkgndColor, platform::rgb(0xF0, 0xF0, 0xC0));
}

// Patterns of blanks alone switch the additional patterns off, kept as typed; a pattern in an
// inactive row keeps them on. The shape follows once the dialog closed.
TEST_F(FilterFrameTest, BlankAdditionalPatternsSwitchActivateOff)
{
    frame.SetConfig(slotRecord("main", 0xFFFFFF, 0, true, false));
    editAdditions([](TAddition_Form &form) {
        QTest::mouseClick(form.Enable_CB, Qt::LeftButton);
        for (QLineEdit *edit : form.Rows->Add_Edit)
            QTest::keyClicks(edit, QStringLiteral("  "));
        QTest::mouseClick(form.OK_Button, Qt::LeftButton);
    });
    EXPECT_FALSE(frame.Config().bAddFilter);
    EXPECT_EQ(frame.Config().aAddFilter[4].sFilter, QStringLiteral("  "));
    EXPECT_EQ(frame.StatusShapeColor(), StatusShapeInactive);

    editAdditions([](TAddition_Form &form) {
        EXPECT_FALSE(form.Enable_CB->isChecked());
        QTest::mouseClick(form.Enable_CB, Qt::LeftButton);
        QTest::mouseClick(form.Rows->Act_CB[1], Qt::LeftButton); // row 2 inactive
        form.Rows->Add_Edit[1]->clear();
        QTest::keyClicks(form.Rows->Add_Edit[1], QStringLiteral("disk"));
        QTest::mouseClick(form.Or_RB, Qt::LeftButton);
        QTest::mouseClick(form.Rows->OrAdd_RB, Qt::LeftButton);
        QTest::mouseClick(form.OK_Button, Qt::LeftButton);
    });
    EXPECT_TRUE(frame.Config().bAddFilter);
    EXPECT_FALSE(frame.Config().aAddFilter[2].bAct);
    EXPECT_EQ(frame.Config().aAddFilter[2].sFilter, QStringLiteral("disk"));
    EXPECT_FALSE(frame.Config().bAddFilterAnd);
    EXPECT_FALSE(frame.Config().bAddAnd);
    EXPECT_EQ(frame.StatusShapeColor(), StatusShapeActive);
}

// Reset empties the copy at once, so Cancel afterwards keeps the emptied patterns; flags that
// Reset leaves alone stay, and the rows follow "Activate".
TEST_F(FilterFrameTest, ResetThenCancelKeepsTheEmptiedPatterns)
{
    TFilterConfig record = slotRecord("main", 0xFFFFFF, 0, true, true);
    for (int i = 1; i <= AddFilterCount; ++i) {
        record.aAddFilter[i].sFilter = QStringLiteral("p%1").arg(i);
        record.aAddFilter[i].bCase = true;
        record.aAddFilter[i].bNot = true;
    }
    record.aAddFilter[5].bAct = false;
    record.bAddAnd = false;
    frame.SetConfig(record);
    editAdditions([](TAddition_Form &form) {
        EXPECT_EQ(form.Rows->Add_Edit[0]->text(), QStringLiteral("p1"));
        EXPECT_TRUE(form.Rows->Act_CB[0]->isEnabled());
        QTest::mouseClick(form.Reset_Button, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Rows->Add_Edit[0]->text(), QString());
        QTest::mouseClick(form.Enable_CB, Qt::LeftButton);
        EXPECT_FALSE(form.Rows->Act_CB[0]->isEnabled());
        EXPECT_TRUE(form.Rows->Add_Edit[0]->isReadOnly());
        EXPECT_EQ(form.Rows->Add_Edit[0]->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_TRUE(form.And_RB->isEnabled());
        QTest::mouseClick(form.Cancel_Button, Qt::LeftButton);
    });
    const TFilterConfig &after = frame.Config();
    for (int i = 1; i <= AddFilterCount; ++i) {
        EXPECT_TRUE(after.aAddFilter[i].sFilter.isEmpty());
        EXPECT_FALSE(after.aAddFilter[i].bCase);
        EXPECT_FALSE(after.aAddFilter[i].bNot);
    }
    EXPECT_FALSE(after.aAddFilter[5].bAct);
    EXPECT_TRUE(after.aAddFilter[4].bAct);
    EXPECT_TRUE(after.bAddFilter); // Cancel drops the unticking
    EXPECT_FALSE(after.bAddAnd);
    EXPECT_EQ(after.sFilter, QStringLiteral("main"));
}
