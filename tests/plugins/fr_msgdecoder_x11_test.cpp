// On X11 a text box pastes the primary selection on a middle click; the message box must take the
// main window's selection alone.
#include "plugins/fr_msgdecoder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(MsgDecoderFrameX11, AMiddleClickPastesNoPrimarySelection)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    clipboard->setText(QStringLiteral("PRIMARY"), QClipboard::Selection);
    TMsgDecoder_Frame frame;
    frame.resize(690, 300);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.InitFrame();
    frame.SelectedText = [] { return QByteArray("0a0b"); };
    QTest::mouseClick(frame.Msg_Memo->viewport(), Qt::MiddleButton, {}, QPoint(20, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.Msg_Memo->toPlainText(), QStringLiteral("0a0b"));
}
