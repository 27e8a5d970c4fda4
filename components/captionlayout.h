#pragma once
// Captions of the owner-drawn labels and panels: one line placed by horizontal and vertical
// alignment, or the characters stacked one under the other; an optional drop shadow, and the
// engraved grey look of a disabled control. Positions are plain functions of the inner rectangle.
#include "components/labelproperties.h"

#include <QString>

#include <vector>

class QFontMetrics;

// R is the rectangle inside the border; Margin the bevels' and border's width.
int CaptionX(TCaptionAlignment Alignment, const TRect &R, int Xpos, int Margin, int TextWidth);
int CaptionY(TCaptionVertAlign VertAlign, const TRect &R, int Ypos, int Margin, int TextHeight);
// First line of a stacked caption of TotalHeight: from the top with CustomTop, else centred;
// never above the control's top edge.
int StackedCaptionTop(bool CustomTop, const TRect &R, int Ypos, int TotalHeight);

// One piece of text of a caption, in the order it is drawn.
struct CaptionPiece
{
    QPoint at; // top-left corner
    QString text;
    TColor color;
    friend bool operator==(const CaptionPiece &, const CaptionPiece &) = default;
};

struct CaptionSpec
{
    QString text;
    const TCaptionPropertyBase *prop = nullptr;
    TRect rect;
    int margin = 0;
    bool enabled = true;
    TColor fontColor = 0;
    bool stackCustomTop = false; // stacked captions start at the top for this alignment
};

// The caption split into what is drawn: shadow or white engraving first, then the text. A
// stacked caption goes by character (a letter with its accents, a surrogate pair), so UTF-8
// captions stay whole.
std::vector<CaptionPiece> CaptionPlan(const CaptionSpec &Spec, const QFontMetrics &Metrics);
void DrawCaption(QPainter &Painter, const std::vector<CaptionPiece> &Pieces);
