#pragma once
// Pieces the byte-grid frames share: their cell font, tool buttons, text placement and the
// raised look of header cells.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QToolButton;
class QWidget;

namespace hexgridpaint {

constexpr QColor Navy{0x00, 0x00, 0x80};

// "Courier New" 9 points, or the system's fixed font where it is missing.
QFont CellFont();
// A flat 23 x 22 tool button at x on the frame's tool bar.
QToolButton *SpeedButton(QWidget *Parent, int X, const QString &Text, const QString &Hint, bool Checkable);
// Text placed by its top-left corner.
void TextOut(QPainter &Painter, int X, int Y, const QString &Text);
// Button face with white lines top and left and gray lines bottom and right.
void DrawRaisedCell(QPainter &Painter, const QRect &Rect);

} // namespace hexgridpaint
