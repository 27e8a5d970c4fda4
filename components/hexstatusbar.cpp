#include "hexstatusbar.h"

#include "components/hexgridpaint.h"

#include <QPainter>

using namespace hexgridpaint;

namespace {

constexpr int kPanelWidths[THexStatusBar::PanelCount] = {30, 30, 33, 35, 28, 65, 45, 20, 30, 50, 50};
const char *const kPanelLabels[THexStatusBar::PanelCount] = {" Hex", "", " Dec", "", " Bin", "", " ASCII", "",
                                                             " Len", "", ""};

} // namespace

THexStatusBar::THexStatusBar(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < PanelCount; ++i)
        m_texts[size_t(i)] = QString::fromLatin1(kPanelLabels[i]);
    setFixedHeight(23);
}

void THexStatusBar::SetPanelText(int Index, const QString &Text)
{
    m_texts[size_t(Index)] = Text;
    update();
}

QRect THexStatusBar::PanelRect(int Index) const
{
    int x = 0;
    for (int i = 0; i < Index; ++i)
        x += kPanelWidths[i];
    return {x, 0, kPanelWidths[Index], height()};
}

void THexStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QFont labelFont = font();
    labelFont.setPointSize(8);
    painter.setFont(labelFont);
    for (int i = 0; i < PanelCount; ++i) {
        const QRect r = PanelRect(i);
        if (i == PanelCount - 1) { // the plain text panel
            painter.setPen(palette().color(QPalette::WindowText));
            TextOut(painter, r.left() + 1, r.top() + 1, m_texts[size_t(i)]);
            continue;
        }
        const bool value = i % 2 == 1;
        painter.fillRect(r, value ? QColor(0xFF, 0xFC, 0xF0) : QColor(0xEA, 0xEA, 0xEA));
        if (value) { // lowered bevel
            painter.setPen(QColor(0x80, 0x80, 0x80));
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(Qt::white);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
        painter.setPen(Navy);
        TextOut(painter, r.left() + 1, r.top() + 1, m_texts[size_t(i)]);
    }
}
