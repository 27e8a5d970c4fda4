#include "platform/linetextpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace platform {

LineTextPainter::LineTextPainter(const QFont &font)
    : m_font(font)
    , m_rawFont(QRawFont::fromFont(font))
{
    const QFontMetricsF metrics(font);
    m_ascent = metrics.ascent();
    m_tabWidth = std::max<qreal>(1, 8 * metrics.averageCharWidth());
    m_option.setWrapMode(QTextOption::NoWrap);
    m_option.setTabStopDistance(m_tabWidth);
    if (!m_rawFont.isValid())
        return;
    QString plain;
    for (char16_t c = firstPlain; c <= lastPlain; ++c)
        plain += QChar(c);
    const QList<quint32> glyphs = m_rawFont.glyphIndexesForString(plain);
    if (glyphs.size() != plain.size())
        return;
    const QList<QPointF> advances = m_rawFont.advancesForGlyphIndexes(glyphs);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == 0) // the font lacks it: leave such lines to the full layout and its fallback fonts
            return;
        m_glyphs[std::size_t(i)] = glyphs[i];
        m_advances[std::size_t(i)] = advances[i].x();
    }
    m_plainReady = true;
}

void LineTextPainter::draw(QPainter &painter, QPointF topLeft, QStringView text, qreal visibleRight) const
{
    if (!drawPlain(painter, topLeft, text, visibleRight))
        drawLaidOut(painter, topLeft, text);
}

bool LineTextPainter::drawPlain(QPainter &painter, QPointF topLeft, QStringView text, qreal visibleRight) const
{
    if (!m_plainReady)
        return false;
    m_runGlyphs.clear();
    m_runPositions.clear();
    qreal x = 0;
    const qreal right = visibleRight - topLeft.x();
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\t') {
            x = (std::floor(x / m_tabWidth) + 1) * m_tabWidth;
            continue;
        }
        if (code < firstPlain || code > lastPlain)
            return false;
        if (x <= right) {
            m_runGlyphs.append(m_glyphs[code - firstPlain]);
            m_runPositions.append(QPointF(std::round(x), std::round(m_ascent)));
        }
        x += m_advances[code - firstPlain];
    }
    if (m_runGlyphs.isEmpty())
        return true;
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(m_runGlyphs);
    run.setPositions(m_runPositions);
    painter.drawGlyphRun(topLeft, run);
    return true;
}

void LineTextPainter::drawLaidOut(QPainter &painter, QPointF topLeft, QStringView text) const
{
    QTextLayout layout(text.toString(), m_font, painter.device());
    layout.setTextOption(m_option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLeadingIncluded(false);
    layout.endLayout();
    layout.draw(&painter, topLeft);
}

} // namespace platform
