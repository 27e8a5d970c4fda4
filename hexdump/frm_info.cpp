#include "hexdump/frm_info.h"

#include <QMouseEvent>

#include <algorithm>

namespace nibblet {

TInfo_Form::TInfo_Form(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    resize(188, 81);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    setPalette(p);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i] = new QLabel(this);
        m_lines[i]->setFont(font);
        m_lines[i]->move(8, 8 + int(i) * 22);
    }
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(ShowMs);
    connect(&m_showTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TInfo_Form::ShowAt(QPoint GlobalPos, const QString &Size, const QString &Range, const QString &Block)
{
    const QString texts[] = {Size, Range, Block};
    int width = 188;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i]->setText(texts[i]);
        m_lines[i]->adjustSize();
        const int right = m_lines[i]->geometry().right();
        if (right > width)
            width = std::max(width, right + 30);
    }
    resize(width, 81);
    move(GlobalPos);
    show();
    m_showTimer.start();
}

void TInfo_Form::mousePressEvent(QMouseEvent *)
{
    hide();
}

} // namespace nibblet
