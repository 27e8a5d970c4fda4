// The colour button takes its caption font at the first drawing: a later change of the
// control's font changes nothing that is drawn.
#include "components/CButton.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QFont captionFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

QImage drawn(TMyColorButton &button)
{
    return button.grab().toImage();
}

TEST(ColorButtonCaption, LaterFontChangeLeavesTheCaptionAsFirstDrawn)
{
    TMyColorButton button;
    button.SetCaption(QStringLiteral("Wg"));
    button.setFont(captionFont(9));
    const QImage first = drawn(button);
    button.setFont(captionFont(20));
    EXPECT_EQ(drawn(button), first);

    // The two fonts do draw differently: a button first drawn with the large one shows it.
    TMyColorButton large;
    large.SetCaption(QStringLiteral("Wg"));
    large.setFont(captionFont(20));
    EXPECT_NE(drawn(large), first);
}

} // namespace
