// The user's road through the real main window on a real log: "Conf", a pattern typed into a
// slot row, OK, the slot button and the lines in the result window; the "Fast" button with the
// fast filter window's Apply, Update and Reset.
#include "mainwindowfixture.h"

#include "../../support/modaldialogs.h"
#include "components/CButton.h"
#include "engine/configlists.h"
#include "filters/fltconfigfile.h"
#include "filters/fr_setfilter.h"
#include "scriptedmsgdialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class MainFilterConfigTest : public MainWindowTest
{
protected:
    void open()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        QByteArray log;
        for (int i = 0; i < 30; ++i)
            log += "line " + QByteArray::number(i) + (i % 10 == 3 ? " error" : "") + (i % 4 == 1 ? " warn" : "") + '\n';
        form->OpenLogFile(writeLog("road.log", log), false);
        ASSERT_EQ(grid().rowCount(), 30);
        // The first show made the first configuration and put it in use.
        ASSERT_TRUE(QFileInfo(IniSettings.FilterFn).isFile());
        focusGrid();
    }
    static TCardinalArray linesWhere(const std::function<bool(int)> &test)
    {
        TCardinalArray out;
        for (int i = 0; i < 30; ++i)
            if (test(i))
                out.push_back(std::uint32_t(i));
        return out;
    }
    static void clickColorButton(TMyColorButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }
    bool down(TMyColorButton *b) const { return b->ButtonSub()->bpDown(); }
    TMyColorButton *slotButton(int n) { return form->Sel_CB[std::size_t(n - 1)]; }
    void settle() { QCoreApplication::sendPostedEvents(form.get()); }
    platform::VirtualGrid &resultGrid() { return *FilterResult_Form->Filter_Grid; }
};

} // namespace

TEST_F(MainFilterConfigTest, ConfTypeOkThenTheSlotButtonListsTheLines)
{
    open();
    WhenModalShows<TString_Form>([](TString_Form &dialog) {
        TFilter_Frame &row = *dialog.FilterSetFrame(1);
        QTest::mouseClick(row.Str_Edit, Qt::LeftButton);
        QTest::keyClicks(row.Str_Edit, QStringLiteral("error"));
        if (!row.Enable_CB->isChecked())
            QTest::mouseClick(row.Enable_CB, Qt::LeftButton);
        QTest::mouseClick(dialog.OK_Button, Qt::LeftButton);
    });
    clickColorButton(form->SetFilter_TB);
    EXPECT_FALSE(down(form->SetFilter_TB));
    EXPECT_EQ(FilterSlots[1].sFilter, QStringLiteral("error"));
    EXPECT_TRUE(slotButton(1)->toolTip().contains(FormatFilterSlotText(1)));
    // The configuration went into the file in use.
    TFilterSlots onDisk;
    ASSERT_TRUE(LoadFilterConfigXml(IniSettings.FilterFn, onDisk));
    EXPECT_EQ(onDisk[1].sFilter, QStringLiteral("error"));

    clickColorButton(slotButton(1));
    settle();
    EXPECT_TRUE(down(slotButton(1)));
    const TCardinalArray errors = linesWhere([](int i) { return i % 10 == 3; });
    EXPECT_EQ(FilterResult, errors);
    ASSERT_EQ(resultGrid().rowCount(), int(errors.size()));
    EXPECT_EQ(FilterResult_Form->ShownList(), errors);

    // OK forgets every hit: the applied slot is released and the result emptied.
    WhenModalShows<TString_Form>([](TString_Form &dialog) { QTest::mouseClick(dialog.OK_Button, Qt::LeftButton); });
    clickColorButton(form->SetFilter_TB);
    EXPECT_FALSE(down(slotButton(1)));
    EXPECT_TRUE(FilterResult.empty());
}

// After Cancel a changed slot whose button was down loses its old lines and is applied anew.
TEST_F(MainFilterConfigTest, CancelReappliesAChangedAppliedSlot)
{
    open();
    FilterSlots[1].sFilter = QStringLiteral("error");
    FilterSlots[1].bEnabled = true;
    form->RefreshFilterButtons();
    clickColorButton(slotButton(1));
    settle();
    ASSERT_EQ(FilterResult, linesWhere([](int i) { return i % 10 == 3; }));
    WhenModalShows<TString_Form>([](TString_Form &dialog) {
        ScriptedMsgDialog confirm;
        confirm.answer(1);
        QTest::mouseClick(dialog.Reset_TB, Qt::LeftButton);
        QTest::mouseClick(dialog.Cancel_Button, Qt::LeftButton);
    });
    clickColorButton(form->SetFilter_TB);
    settle();
    EXPECT_TRUE(FilterSlots[1].sFilter.isEmpty());
    EXPECT_FALSE(down(slotButton(1)));
    EXPECT_TRUE(FilterResult.empty());
}

TEST_F(MainFilterConfigTest, FastButtonOpensTheWindowWhoseApplyUpdateAndResetWork)
{
    // Without a log the button springs back.
    clickColorButton(form->Apply_TB);
    EXPECT_FALSE(down(form->Apply_TB));
    EXPECT_FALSE(FilterApply_Form->isVisible());

    open();
    clickColorButton(form->Apply_TB);
    ASSERT_TRUE(FilterApply_Form->isVisible());
    EXPECT_TRUE(down(form->Apply_TB));
    TFilterApply_Form &fast = *FilterApply_Form;
    QTest::mouseClick(fast.FltBtn[2], Qt::LeftButton);
    QTest::keyClicks(fast.Filter_Edit, QStringLiteral("warn"));
    QTest::mouseClick(fast.OK_Button, Qt::LeftButton);
    settle();
    EXPECT_TRUE(down(slotButton(3)));
    const TCardinalArray warns = linesWhere([](int i) { return i % 4 == 1; });
    EXPECT_EQ(FilterResult, warns);
    EXPECT_EQ(resultGrid().rowCount(), int(warns.size()));

    // "Conf" does not open beside the fast filter window.
    clickColorButton(form->SetFilter_TB);
    EXPECT_FALSE(String_Form->isVisible());
    EXPECT_FALSE(down(form->SetFilter_TB));

    // Update stores the slot in the file in use without a scan.
    QTest::mouseClick(fast.FltBtn[3], Qt::LeftButton);
    QTest::keyClicks(fast.Filter_Edit, QStringLiteral("line 7"));
    QTest::mouseClick(fast.Update_BitBtn, Qt::LeftButton);
    EXPECT_EQ(FilterResult, warns);
    TFilterSlots onDisk;
    ASSERT_TRUE(LoadFilterConfigXml(IniSettings.FilterFn, onDisk));
    EXPECT_EQ(onDisk[4].sFilter, QStringLiteral("line 7"));
    EXPECT_EQ(onDisk[3].sFilter, QStringLiteral("warn"));

    // Reset takes the applied slot out again.
    QTest::mouseClick(fast.FltBtn[2], Qt::LeftButton);
    QTest::mouseClick(fast.Reset_Button, Qt::LeftButton);
    settle();
    EXPECT_FALSE(down(slotButton(3)));
    EXPECT_TRUE(FilterResult.empty());

    // The button closes the window; the window's Close releases the button.
    clickColorButton(form->Apply_TB);
    EXPECT_FALSE(fast.isVisible());
    clickColorButton(form->Apply_TB);
    ASSERT_TRUE(fast.isVisible());
    QTest::mouseClick(fast.Cancel_Button, Qt::LeftButton);
    EXPECT_FALSE(fast.isVisible());
    EXPECT_FALSE(down(form->Apply_TB));
}
