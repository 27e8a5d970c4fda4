#include "sharedforms/datadefs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Keys typed through the X server reach the focused edit of this program; each check waits for
// the events to come back from the server.
TEST(SimulateKeyPress, TypesIntoTheFocusedEdit)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();

    constexpr std::uint16_t VK_A = 0x41, VK_B = 0x42, VK_HOME = 0x24;
    SimulateKeyPress(VK_A, {}, false);
    SimulateKeyPress(VK_B, ssShift, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.text() == QStringLiteral("aB"); }))
        << edit.text().toStdString();

    // Ctrl+A selects everything, then the extended Home key moves to the start.
    SimulateKeyPress(VK_A, ssCtrl, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.selectedText() == QStringLiteral("aB"); }))
        << edit.selectedText().toStdString();
    SimulateKeyPress(VK_HOME, {}, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.cursorPosition() == 0 && !edit.hasSelectedText(); }));
    EXPECT_EQ(edit.text(), QStringLiteral("aB"));
}
