#include "captionlayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr TColor kDisabledText = 0x808080;
constexpr TColor kEngraving = 0xFFFFFF;

// The characters of text as a reader counts them.
QStringList characters(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out << text.mid(start, end - start);
        start = end;
    }
    return out;
}

} // namespace

int CaptionX(TCaptionAlignment Alignment, const TRect &R, int Xpos, int Margin, int TextWidth)
{
    switch (Alignment) {
    case caLeft:
        return R.Left + Xpos + Margin;
    case caRight:
        return R.Right + Xpos - TextWidth - Margin;
    case caCenter:
        return R.Left + (R.Right - R.Left) / 2 + Xpos - TextWidth / 2;
    case caCustom:
        break;
    }
    return R.Left + Xpos;
}

int CaptionY(TCaptionVertAlign VertAlign, const TRect &R, int Ypos, int Margin, int TextHeight)
{
    switch (VertAlign) {
    case cvTop:
        return R.Top + Ypos + Margin;
    case cvBottom:
        return R.Bottom + Ypos - TextHeight - Margin;
    case cvMiddle:
        return R.Top + (R.Bottom - R.Top) / 2 + Ypos - TextHeight / 2;
    case cvCustom:
        break;
    }
    return R.Top + Ypos;
}

int StackedCaptionTop(bool CustomTop, const TRect &R, int Ypos, int TotalHeight)
{
    if (CustomTop)
        return R.Top + 1 + Ypos;
    return std::max(0, R.Top + (R.Bottom - R.Top) / 2 + Ypos - TotalHeight / 2);
}

std::vector<CaptionPiece> CaptionPlan(const CaptionSpec &Spec, const QFontMetrics &Metrics)
{
    std::vector<CaptionPiece> pieces;
    if (Spec.text.isEmpty() || !Spec.prop)
        return pieces;
    const TCaptionPropertyBase &p = *Spec.prop;
    const TShadowProperty &shadow = *p.cpShadow();
    const TColor colour = Spec.enabled ? Spec.fontColor : kDisabledText;
    const bool withShadow = shadow.spShadow() && Spec.enabled;
    const QPoint shadowOffset(shadow.spDx(), shadow.spDy());
    if (p.cpStyle() == cdVertical) {
        const QPoint at(CaptionX(p.cpAlignment(), Spec.rect, p.cpXpos(), Spec.margin,
                                 Metrics.horizontalAdvance(Spec.text)),
                        CaptionY(p.cpVertAlign(), Spec.rect, p.cpYpos(), Spec.margin, Metrics.height()));
        if (withShadow)
            pieces.push_back({at + shadowOffset, Spec.text, shadow.spColor()});
        else if (!Spec.enabled)
            pieces.push_back({at + QPoint(1, 1), Spec.text, kEngraving});
        pieces.push_back({at, Spec.text, colour});
        return pieces;
    }
    const QStringList chars = characters(Spec.text);
    const int total = int(chars.size()) * Metrics.height();
    int y = StackedCaptionTop(Spec.stackCustomTop, Spec.rect, p.cpYpos(), total);
    for (const QString &c : chars) {
        const QPoint at(CaptionX(p.cpAlignment(), Spec.rect, p.cpXpos(), Spec.margin, Metrics.horizontalAdvance(c)), y);
        if (withShadow)
            pieces.push_back({at + shadowOffset, c, shadow.spColor()});
        pieces.push_back({at, c, colour});
        y += Metrics.height();
    }
    return pieces;
}

void DrawCaption(QPainter &Painter, const std::vector<CaptionPiece> &Pieces)
{
    const int ascent = Painter.fontMetrics().ascent();
    for (const CaptionPiece &piece : Pieces) {
        Painter.setPen(platform::toQColor(piece.color));
        Painter.drawText(piece.at + QPoint(0, ascent), piece.text);
    }
}
