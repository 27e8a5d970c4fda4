// The fast filter window over a real log and the slot bar: Apply, Update and Reset on the slot
// its strip selects, frozen slots refused on every command, and folding from inside the window.
#include "filterwindowfixture.h"
#include "../support/screenshot.h"

#include "../support/scriptedmsgdialog.h"

#include "filters/addpatternrows.h"
#include "filters/frm_fltapply.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class FastFilterTest : public FilterWindowTest
{
protected:
    void open(const QByteArray &text = kTenLines)
    {
        load(text);
        FilterApply_Form = new TFilterApply_Form;
        FilterApply_Form->SetHost(&host, control.get());
        showForm();
    }
    void showForm()
    {
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }
    void TearDown() override
    {
        delete FilterApply_Form.data();
        FilterWindowTest::TearDown();
    }
    TFilterApply_Form &form() { return *FilterApply_Form; }
    void pickSlot(int n) { QTest::mouseClick(form().FltBtn[std::size_t(n - 1)], Qt::LeftButton); }
    void typePattern(const QString &text)
    {
        form().Filter_Edit->clear();
        QTest::keyClicks(form().Filter_Edit, text);
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
};

} // namespace

TEST_F(FastFilterTest, ApplyPutsTheEditedSlotIntoTheResult)
{
    open();
    EXPECT_TRUE(form().FltBtn[0]->isChecked());
    EXPECT_EQ(form().Filter_Panel->text(), QStringLiteral("Filter-01"));
    pickSlot(2);
    EXPECT_EQ(form().Filter_Panel->text(), QStringLiteral("Filter-02"));
    typePattern(QStringLiteral("error"));
    click(form().OK_Button);
    EXPECT_EQ(FilterSlots[2].sFilter, QStringLiteral("error"));
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 5, 8}));
    EXPECT_TRUE(slotDown(2));
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_TRUE(host.slotButtons[1]->toolTip().contains(FormatFilterSlotText(2)));
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().Active_Panel->property("On").toBool());

    // Applied again with a new definition: the old lines go, the new ones come.
    typePattern(QStringLiteral("WARN"));
    click(form().FltCase_CB);
    {
        ScriptedMsgDialog dialog;
        dialog.answer(1);
        click(form().OK_Button);
        ASSERT_EQ(dialog.questions().size(), 1u);
        EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("FilterNo : 2 no matches!"));
    }
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_FALSE(slotDown(2));
    click(form().FltCase_CB);
    QTest::keyClick(form().Filter_Edit, Qt::Key_Return); // Apply is the default button
    EXPECT_EQ(FilterResult, (TCardinalArray{3, 5}));
    EXPECT_EQ(host.configurationSaves, 3);
    SaveScreenshot(form(), QStringLiteral("fast_filter"));

    // An empty pattern applies nothing.
    form().Filter_Edit->clear();
    click(form().OK_Button);
    EXPECT_EQ(FilterSlots[2].sFilter, QStringLiteral("WARN"));
    EXPECT_EQ(FilterResult, (TCardinalArray{3, 5}));
}

TEST_F(FastFilterTest, UpdateStoresWithoutAScanAndSaves)
{
    open();
    typePattern(QStringLiteral("seven"));
    click(form().FltNot_CB);
    click(form().Enable_CB);
    QTest::keyClicks(form().Rows->Add_Edit[0], QStringLiteral("six"));
    FilterSlots[1].bEnabled = false;
    click(form().Update_BitBtn);
    const TFilterConfig &slot = FilterSlots[1];
    EXPECT_EQ(slot.sFilter, QStringLiteral("seven"));
    EXPECT_TRUE(slot.bNot);
    EXPECT_TRUE(slot.bAddFilter);
    EXPECT_EQ(slot.aAddFilter[1].sFilter, QStringLiteral("six"));
    EXPECT_TRUE(slot.bEnabled);
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_EQ(host.configurationSaves, 1);

    // Update with an empty pattern resets the controls first and disables the slot.
    form().Filter_Edit->clear();
    click(form().Update_BitBtn);
    EXPECT_FALSE(slot.bEnabled);
    EXPECT_TRUE(slot.sFilter.isEmpty());
    EXPECT_FALSE(slot.bNot);
    EXPECT_FALSE(slot.bAddFilter);
    EXPECT_TRUE(slot.aAddFilter[1].sFilter.isEmpty());
    EXPECT_TRUE(slot.aAddFilter[1].bAct);
    EXPECT_EQ(host.configurationSaves, 2);
}

// Reset takes an applied slot out of the result and clears the controls (pattern and inner
// join kept); on a slot that is not applied it changes only the controls.
TEST_F(FastFilterTest, ResetReleasesAnAppliedSlotAndClearsTheControls)
{
    open();
    setSlot(1, "error");
    FilterSlots[1].bNot = false;
    FilterSlots[1].aAddFilter[2].sFilter = QStringLiteral("x");
    FilterSlots[1].bAddAnd = false;
    clickSlot(1);
    ASSERT_EQ(FilterResult, (TCardinalArray{1, 5, 8}));
    pickSlot(1);
    click(form().FltCase_CB);
    click(form().Reset_Button);
    EXPECT_FALSE(slotDown(1));
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_EQ(FilterSlots[1].iCount, 0);
    EXPECT_FALSE(form().FltCase_CB->isChecked());
    EXPECT_TRUE(form().Rows->Add_Edit[1]->text().isEmpty());
    EXPECT_TRUE(form().Rows->Act_CB[1]->isChecked());
    EXPECT_EQ(form().Filter_Edit->text(), QStringLiteral("error"));
    EXPECT_TRUE(form().Rows->OrAdd_RB->isChecked());
    EXPECT_EQ(FilterSlots[1].aAddFilter[2].sFilter, QStringLiteral("x")); // the slot itself unchanged

    setSlot(3, "warn");
    pickSlot(3);
    click(form().Reset_Button);
    EXPECT_EQ(FilterSlots[3].sFilter, QStringLiteral("warn"));
}

TEST_F(FastFilterTest, SwitchingSlotsDropsEditsNeitherAppliedNorStored)
{
    open();
    setSlot(4, "four");
    pickSlot(4);
    typePattern(QStringLiteral("changed"));
    pickSlot(5);
    pickSlot(4);
    EXPECT_EQ(form().Filter_Edit->text(), QStringLiteral("four"));
    EXPECT_EQ(FilterSlots[4].sFilter, QStringLiteral("four"));
}

// A slot frozen while the window shows is refused by Apply, Update and Reset; at the next
// showing its button is disabled, and enabled again once it thaws.
TEST_F(FastFilterTest, FrozenSlotIsRefusedOnEveryCommand)
{
    open();
    setSlot(1, "error");
    clickSlot(1);
    pickSlot(1);
    QTest::mouseClick(host.searchButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(FilterSlots[1].bFixed);
    const TCardinalArray before = FilterResult;
    typePattern(QStringLiteral("warn"));
    click(form().OK_Button);
    click(form().Update_BitBtn);
    click(form().Reset_Button);
    EXPECT_EQ(FilterSlots[1].sFilter, QStringLiteral("error"));
    EXPECT_EQ(FilterResult, before);
    EXPECT_TRUE(slotDown(1));
    EXPECT_EQ(host.configurationSaves, 0);
    EXPECT_FALSE(form().FltBtn[0]->isEnabled());
    EXPECT_TRUE(form().Fix_Panel->property("On").toBool());

    // In search-result mode the result grid's rows follow the list it shows.
    pickSlot(3);
    typePattern(QStringLiteral("five"));
    click(form().OK_Button);
    EXPECT_EQ(SearchResult, (TCardinalArray{5}));
    EXPECT_EQ(grid().rowCount(), 1);

    form().close();
    showForm();
    EXPECT_FALSE(form().FltBtn[0]->isEnabled());
    EXPECT_TRUE(form().FltBtn[1]->isChecked()); // the first slot not frozen
    QTest::mouseClick(host.searchButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(FilterSlots[1].bFixed);
    form().close();
    showForm();
    EXPECT_TRUE(form().FltBtn[0]->isEnabled());
}

TEST_F(FastFilterTest, FoldsFromItsStripAndOpensUnfolded)
{
    open();
    const int unfolded = form().height();
    EXPECT_FALSE(form().IsCollapsed());
    QTest::mouseDClick(form().FiltBtn_Panel, Qt::LeftButton, {}, QPoint(form().width() - 30, 10));
    EXPECT_TRUE(form().IsCollapsed());
    EXPECT_EQ(form().height(), form().FiltBtn_Panel->height());
    SaveScreenshot(form(), QStringLiteral("fast_filter_folded"));
    QTest::mouseDClick(form().FiltBtn_Panel, Qt::LeftButton, {}, QPoint(form().width() - 30, 10));
    EXPECT_FALSE(form().IsCollapsed());
    EXPECT_EQ(form().height(), unfolded);

    click(form().Fold_TB);
    EXPECT_TRUE(form().IsCollapsed());
    form().ToggleCollapse(true);
    EXPECT_EQ(form().height(), unfolded);
    click(form().Fold_TB);
    form().close();
    showForm();
    EXPECT_FALSE(form().IsCollapsed());
    EXPECT_EQ(form().height(), unfolded);
}
