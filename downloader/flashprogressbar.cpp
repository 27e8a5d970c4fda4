#include "downloader/flashprogressbar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

TFlashProgressBar::TFlashProgressBar(QWidget *parent) : QWidget(parent) {}

void TFlashProgressBar::SetRange(std::int64_t Min, std::int64_t Max)
{
    m_min = Min;
    m_max = std::max(Min, Max);
    SetValue(m_value);
}

void TFlashProgressBar::SetValue(std::int64_t Value)
{
    const std::int64_t value = std::clamp(Value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

int TFlashProgressBar::BarWidth() const
{
    const int inner = std::max(0, width() - 2);
    if (m_max <= m_min)
        return 0;
    return int(double(m_value - m_min) / double(m_max - m_min) * inner);
}

void TFlashProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect trough = rect();
    painter.fillRect(trough, QColor(0x30, 0x30, 0x30));
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawRect(trough.adjusted(0, 0, -1, -1));
    const int bar = BarWidth();
    if (bar <= 0)
        return;
    const QRect filled(1, 1, bar, height() - 2);
    QLinearGradient gloss(filled.topLeft(), filled.bottomLeft());
    gloss.setColorAt(0.0, QColor(0xB0, 0xF0, 0xFF));
    gloss.setColorAt(0.45, QColor(0x30, 0xA0, 0xE0));
    gloss.setColorAt(1.0, QColor(0x10, 0x50, 0x90));
    painter.fillRect(filled, gloss);
}
