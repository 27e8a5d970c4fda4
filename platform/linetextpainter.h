#pragma once
// Draws one line of text per grid row, fast: printable ASCII and tabs are laid out straight from
// the font's glyph table, any other text goes through the full text layout. Tabs stop every
// eight average character widths; nothing is clipped to the cell.
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <QTextOption>

#include <array>
#include <vector>

class QPainter;

namespace platform {

class LineTextPainter
{
public:
    explicit LineTextPainter(const QFont &font);

    const QFont &font() const { return m_font; }
    // Draws text with its top left at topLeft in the painter's pen colour and the given font;
    // glyphs wholly right of visibleRight are left out.
    void draw(QPainter &painter, QPointF topLeft, QStringView text, qreal visibleRight) const;

private:
    bool drawPlain(QPainter &painter, QPointF topLeft, QStringView text, qreal visibleRight) const;
    void drawLaidOut(QPainter &painter, QPointF topLeft, QStringView text) const;

    static constexpr char16_t firstPlain = 0x20;
    static constexpr char16_t lastPlain = 0x7E;
    QFont m_font;
    QRawFont m_rawFont;
    std::array<quint32, lastPlain - firstPlain + 1> m_glyphs{};
    std::array<qreal, lastPlain - firstPlain + 1> m_advances{};
    bool m_plainReady = false;
    qreal m_ascent = 0;
    qreal m_tabWidth = 64;
    QTextOption m_option;
    mutable QList<quint32> m_runGlyphs;
    mutable QList<QPointF> m_runPositions;
};

} // namespace platform
