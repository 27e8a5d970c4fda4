#include "hexgridpaint.h"

#include "components/plainhint.h"
#include "platform/colorref.h"

#include <QPainter>
#include <QToolButton>

namespace hexgridpaint {

QFont CellFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QToolButton *SpeedButton(QWidget *Parent, int X, const QString &Text, const QString &Hint, bool Checkable)
{
    auto *button = new QToolButton(Parent);
    button->setGeometry(X, 3, 23, 22);
    button->setAutoRaise(true);
    button->setCheckable(Checkable);
    button->setText(Text);
    SetPlainHint(button, Hint);
    return button;
}

void TextOut(QPainter &Painter, int X, int Y, const QString &Text)
{
    Painter.drawText(QPoint(X, Y + Painter.fontMetrics().ascent()), Text);
}

void DrawRaisedCell(QPainter &Painter, const QRect &Rect)
{
    Painter.fillRect(Rect, platform::toQColor(platform::systemColor(platform::SystemColor::BtnFace)));
    Painter.setPen(Qt::white);
    Painter.drawLine(Rect.left(), Rect.bottom() + 1, Rect.left(), Rect.top());
    Painter.drawLine(Rect.left(), Rect.top(), Rect.right() + 1, Rect.top());
    Painter.setPen(QColor(0x80, 0x80, 0x80));
    Painter.drawLine(Rect.right() + 1, Rect.top(), Rect.right() + 1, Rect.bottom() + 1);
    Painter.drawLine(Rect.right() + 1, Rect.bottom() + 1, Rect.left(), Rect.bottom() + 1);
}

} // namespace hexgridpaint
