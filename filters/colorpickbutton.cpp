#include "filters/colorpickbutton.h"

#include <QColorDialog>
#include <QPainter>

TColorPickButton::TColorPickButton(QWidget *parent) : QToolButton(parent)
{
    setFixedSize(40, 22);
    connect(this, &QToolButton::clicked, this, &TColorPickButton::pick);
}

void TColorPickButton::SetColor(platform::ColorRef Value)
{
    if (Value == m_color)
        return;
    m_color = Value;
    update();
}

void TColorPickButton::pick()
{
    QColorDialog dialog(platform::toQColor(m_color), this);
    dialog.setObjectName(QStringLiteral("ColorPick_Dialog"));
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    SetColor(platform::fromQColor(dialog.selectedColor()));
    Q_EMIT ColorChanged(m_color);
}

void TColorPickButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect().adjusted(4, 4, -4, -4), platform::toQColor(m_color));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}
