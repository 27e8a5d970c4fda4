// The reports of a long loop: with a stop flag, Ctrl+X gets through and sets it while every
// other input is dropped; without one, input waits until the loop is over.
#include "sharedforms/frm_wait.h"
#include "sharedforms/waitprogress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void postClick(QWidget *widget)
{
    const QPointF at(widget->rect().center());
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, widget->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void postKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

} // namespace

TEST(WaitProgress, StopKeyGetsThroughWhileOtherInputIsDropped)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    auto *edit = new QLineEdit(&window);
    edit->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    bool stop = false;
    {
        const TWaitProgress wait(&window, 100, &stop);
        postClick(button);
        postKey(edit, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        wait.Report(1);
        EXPECT_FALSE(stop);
        postKey(edit, Qt::Key_X, Qt::ControlModifier);
        wait.Report(2);
        EXPECT_TRUE(stop);
    }
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(edit->text().isEmpty());
    // After the loop input acts again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}
