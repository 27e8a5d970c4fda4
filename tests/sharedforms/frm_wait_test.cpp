#include "sharedforms/datadefs.h"
#include "sharedforms/frm_wait.h"
#include "platform/messages.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown anchor window and the program's wait window, gone again after each test.
class WaitFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anchor.setGeometry(100, 120, 401, 301);
        anchor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor));
        Wait_Form = new TWait_Form;
    }
    void TearDown() override
    {
        EXPECT_EQ(WaitCount, 0) << "every level was closed";
        delete Wait_Form.data();
    }

    void postProgress(std::uintptr_t position)
    {
        platform::PostMessage(Wait_Form, WM_WAIT_PROGRESS, position);
        QCoreApplication::processEvents();
    }

    QWidget anchor;
};

} // namespace

TEST(WaitWindowPosition, CentresWithTruncatingDivision)
{
    EXPECT_EQ(WaitWindowPosition(QRect(0, 0, 401, 301), QSize(271, 81)), QPoint(200 - 135, 150 - 40));
    EXPECT_EQ(WaitWindowPosition(QRect(-50, 10, 100, 20), QSize(271, 81)), QPoint(-50 + 50 - 135, 10 + 10 - 40));
}

TEST_F(WaitFormTest, WindowIsBuiltAsDesigned)
{
    TWait_Form &form = *Wait_Form;
    EXPECT_EQ(form.windowTitle(), "Wait");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.Wait_Panel->geometry(), QRect(0, 0, 271, 80));
    EXPECT_EQ(form.Wait_Panel->palette().color(QPalette::Window),
              platform::toQColor(platform::systemColor(platform::SystemColor::ActiveBorder)));
    EXPECT_EQ(form.Shape1->geometry(), form.Wait_Panel->rect());
    EXPECT_EQ(form.Wait_Gauge->geometry(), QRect(8, 43, 249, 20));
    EXPECT_EQ(form.Info_Label->width(), 260);
    EXPECT_EQ(form.Info_Label->text(), "... please wait ...");
    EXPECT_TRUE(form.Info_Label->font().bold());
    EXPECT_EQ(form.Info_Label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
}

TEST_F(WaitFormTest, ShowsCentredOnTheAnchorAndDisablesIt)
{
    ShowWaitForm(0, &anchor);
    ASSERT_TRUE(Wait_Form->isVisible());
    EXPECT_EQ(Wait_Form->size(), QSize(271, 81));
    const QRect frame = anchor.frameGeometry();
    EXPECT_EQ(Wait_Form->pos(), QPoint(frame.x() + frame.width() / 2 - 135, frame.y() + frame.height() / 2 - 40));
    EXPECT_FALSE(anchor.isEnabled());
    EXPECT_TRUE(Wait_Form->Wait_Gauge->isVisible());
    EXPECT_EQ(Wait_Form->Info_Label->y(), 16);
    EXPECT_EQ(Wait_Form->Wait_Gauge->value(), 0);
    EXPECT_EQ(Wait_Form->Wait_Gauge->maximum(), 100);

    HideWaitForm();
    EXPECT_FALSE(Wait_Form->isVisible());
    EXPECT_TRUE(anchor.isEnabled());
}

TEST_F(WaitFormTest, ProgressMessageMovesTheBarOnlyWhileItShows)
{
    ShowWaitForm(0, &anchor);
    Wait_Form->Wait_Gauge->setMaximum(1000);
    postProgress(250);
    EXPECT_EQ(Wait_Form->Wait_Gauge->value(), 250);
    postProgress((std::uintptr_t(1) << 32) | 300); // only the low 32 bits count
    EXPECT_EQ(Wait_Form->Wait_Gauge->value(), 300);
    HideWaitForm();

    ShowWaitForm(1, &anchor);
    EXPECT_FALSE(Wait_Form->Wait_Gauge->isVisible());
    EXPECT_TRUE(Wait_Form->Info_Label->isVisible());
    EXPECT_EQ(Wait_Form->Info_Label->y(), 32);
    const int before = Wait_Form->Wait_Gauge->value();
    postProgress(before + 7);
    EXPECT_EQ(Wait_Form->Wait_Gauge->value(), before);
    HideWaitForm();

    ShowWaitForm(0, &anchor);
    EXPECT_EQ(Wait_Form->Info_Label->y(), 16) << "the text moves back for the bar";
    HideWaitForm();
}

TEST_F(WaitFormTest, NestedLevelsKeepTheFirstMode)
{
    ShowWaitForm(0, &anchor);
    ShowWaitForm(1, &anchor);
    EXPECT_EQ(WaitCount, 2);
    EXPECT_TRUE(Wait_Form->Wait_Gauge->isVisible());
    HideWaitForm();
    EXPECT_TRUE(Wait_Form->isVisible());
    EXPECT_FALSE(anchor.isEnabled());
    EXPECT_TRUE(Wait_Form->Wait_Gauge->isVisible());
    HideWaitForm();
    EXPECT_FALSE(Wait_Form->isVisible());
    EXPECT_TRUE(anchor.isEnabled());
}

TEST_F(WaitFormTest, HiddenAnchorOpensNoLevel)
{
    QWidget hidden;
    ShowWaitForm(0, &hidden);
    EXPECT_FALSE(Wait_Form->isVisible());
    EXPECT_EQ(WaitCount, 0);
    HideWaitForm();
    EXPECT_EQ(WaitCount, 0);

    // An inner pair on a hidden anchor leaves the outer level's window open.
    ShowWaitForm(0, &anchor);
    ShowWaitForm(1, &hidden);
    HideWaitForm();
    EXPECT_TRUE(Wait_Form->isVisible());
    EXPECT_FALSE(anchor.isEnabled());
    HideWaitForm();
    EXPECT_FALSE(Wait_Form->isVisible());
    EXPECT_TRUE(anchor.isEnabled());

    ShowWaitForm(0, nullptr);
    EXPECT_FALSE(Wait_Form->isVisible());
    HideWaitForm();
}

TEST_F(WaitFormTest, WithoutTheWindowOnlyTheCountChanges)
{
    delete Wait_Form.data();
    ASSERT_TRUE(Wait_Form.isNull());
    ShowWaitForm(0, &anchor);
    EXPECT_EQ(WaitCount, 1);
    EXPECT_TRUE(anchor.isEnabled());
    HideWaitForm();
}
