// The direct decoder's message frame: typed keys, pasted text, a middle click and the byte grid.
#include "components/HexGrid.h"
#include "plugins/fr_msgdecoder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The bytes the grid shows, read through its buffer.
QByteArray gridBytes(THexGrid *grid)
{
    QByteArray bytes;
    for (std::int64_t offset = 0; offset < grid->DataSize(); ++offset) {
        std::int64_t count = 1;
        const std::int64_t at = grid->Buffer()->LocateInWindow(offset, count);
        if (count <= 0)
            break;
        bytes += char(grid->Buffer()->Window()[at]);
    }
    return bytes;
}

class MsgDecoderFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.ClearGridRef();
        frame.resize(690, 400);
        frame.show();
        frame.InitFrame();
        frame.Msg_Memo->setFocus();
    }
    void shot(const char *name)
    {
        const QString path = QStringLiteral(CORVANA_SCREENSHOT_DIR "/") + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(frame.grab().toImage().save(path));
    }
    TMsgDecoder_Frame frame;
};

TEST_F(MsgDecoderFrameTest, OnlyHexDigitsAreTypedAndAnOddCountIsCompletedWithATrailingZero)
{
    QTest::keyClicks(frame.Msg_Memo, QStringLiteral("4G 1-zA"));
    EXPECT_EQ(frame.Msg_Memo->toPlainText(), QStringLiteral("41A"));
    EXPECT_EQ(frame.MsgHex, "41A0");
    EXPECT_EQ(gridBytes(frame.Grid), QByteArray::fromHex("41A0"));
    // Backspace, Enter and navigation reach the box; Delete and Ctrl+letters other than the
    // clipboard keys do not.
    QTest::keyClick(frame.Msg_Memo, Qt::Key_Backspace);
    QTest::keyClick(frame.Msg_Memo, Qt::Key_Home);
    QTest::keyClick(frame.Msg_Memo, Qt::Key_Delete);
    QTest::keyClick(frame.Msg_Memo, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(frame.Msg_Memo, Qt::Key_Return);
    EXPECT_EQ(frame.Msg_Memo->toPlainText(), QStringLiteral("\n41"));
    EXPECT_EQ(frame.MsgHex, "41");
    shot("msgdecoder-hex.png");
}

TEST_F(MsgDecoderFrameTest, PastedTextKeepsItsSeparatorsWhileTheGridShowsTheBytes)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("41 42-43"));
    QTest::keyClick(frame.Msg_Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame.Msg_Memo->toPlainText(), QStringLiteral("41 42-43"));
    EXPECT_EQ(gridBytes(frame.Grid), QByteArray("ABC"));

    // Copy all marks every byte and copies them; decimal mode narrows the frame.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(frame.CopyAll_TB, Qt::LeftButton);
    EXPECT_EQ(frame.Grid->SelLength(), 3);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("43"), Qt::CaseInsensitive));
    QTest::mouseClick(frame.DecGrid_TB, Qt::LeftButton);
    EXPECT_TRUE(frame.DecGrid_TB->isChecked());
    EXPECT_FALSE(frame.HexGrid_TB->isChecked());
    EXPECT_EQ(frame.Grid->GridMode(), gmDec);
    EXPECT_EQ(frame.width(), 490);
    EXPECT_EQ(frame.Grid->width(), 475);
    EXPECT_EQ(gridBytes(frame.Grid), QByteArray("ABC"));
    shot("msgdecoder-dec.png");
    QTest::mouseClick(frame.HexGrid_TB, Qt::LeftButton);
    EXPECT_EQ(frame.width(), 690);
}

TEST_F(MsgDecoderFrameTest, CopyAllWithAnEmptyBoxCopiesNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::mouseClick(frame.CopyAll_TB, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(MsgDecoderFrameTest, AMiddleClickReplacesTheBoxWithTheSelectedText)
{
    frame.SelectedText = [] { return QByteArray("rx frame=0a0b"); };
    QTest::keyClicks(frame.Msg_Memo, QStringLiteral("ff"));
    QTest::mouseClick(frame.Msg_Memo->viewport(), Qt::MiddleButton, {}, QPoint(20, 10));
    EXPECT_EQ(frame.Msg_Memo->toPlainText(), QStringLiteral("rx frame=0a0b"));
    // Every hex digit of the line counts, those of "frame" as well.
    EXPECT_EQ(frame.MsgHex.toLower(), "fae0a0b0");
}

} // namespace
