#include "components/OwnMsgDlg.h"
#include "sharedforms/datadefs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Acts on the message dialog once it runs modally.
void whenDialogShows(std::function<void(TMsgDlgForm *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *form = qobject_cast<TMsgDlgForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        act(form);
    });
}

} // namespace

TEST(MsgDialog, ShowsTheBoxWithFocusAndAnswersByButton)
{
    QWidget *focused = nullptr;
    QString title;
    whenDialogShows([&](TMsgDlgForm *form) {
        focused = form->focusWidget();
        title = form->windowTitle();
        QTest::mouseClick(form->findChild<QPushButton *>("Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(MsgDialog(3, "Corvana64", "Replace or add?", "Replace", "Add", "Cancel", -1, -1, -1, 2), 7);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "Button2");
    EXPECT_EQ(title, "Corvana64");

    whenDialogShows([](TMsgDlgForm *form) { QTest::keyClick(form, Qt::Key_Escape); });
    EXPECT_EQ(MsgDialog(0, "Corvana64", "Really?", "Yes", "Cancel", "", 0, 0, 0, 1), 2);
}
