#pragma once
// Captions of the owner-drawn labels and panels: one line placed by horizontal and vertical
// alignment, or the characters stacked one under the other; an optional drop shadow, and the
// engraved grey look of a disabled control. Positions are plain functions of the inner rectangle.
#include "components/gengraf.h"
#include "components/propertyobject.h"

#include <QString>

#include <memory>
#include <vector>

class QFontMetrics;

enum TCaptionAlignment { caLeft, caRight, caCenter, caCustom };
enum TCaptionVertAlign { cvTop, cvBottom, cvMiddle, cvCustom };
// cdVertical: one line; cdHorizontal: one character a line.
enum TCaptionStyle { cdVertical, cdHorizontal };

class TShadowProperty : public PropertyObject
{
public:
    TColor spColor() const { return m_spColor; }
    std::int32_t spDy() const { return m_spDy; }
    std::int32_t spDx() const { return m_spDx; }
    bool spShadow() const { return m_spShadow; }
    void SetspColor(TColor Value) { StoreIfChanged(m_spColor, Value); }
    void SetspDy(std::int32_t Value) { StoreIfChanged(m_spDy, Value); }
    void SetspDx(std::int32_t Value) { StoreIfChanged(m_spDx, Value); }
    void SetspShadow(bool Value) { StoreIfChanged(m_spShadow, Value); }

private:
    TColor m_spColor = 0x000000;
    std::int32_t m_spDy = 1;
    std::int32_t m_spDx = 1;
    bool m_spShadow = false;
};

// Owns its shadow, whose changes count as the caption's.
class TCaptionPropertyBase : public PropertyObject
{
public:
    explicit TCaptionPropertyBase(TCaptionVertAlign VertAlign) : m_cpVertAlign(VertAlign)
    {
        m_cpShadow->OnChange = [this](PropertyObject *) { Changed(); };
    }
    TCaptionAlignment cpAlignment() const { return m_cpAlignment; }
    TCaptionStyle cpStyle() const { return m_cpStyle; }
    TCaptionVertAlign cpVertAlign() const { return m_cpVertAlign; }
    std::int32_t cpXpos() const { return m_cpXpos; }
    std::int32_t cpYpos() const { return m_cpYpos; }
    TShadowProperty *cpShadow() const { return m_cpShadow.get(); }
    void SetcpAlignment(TCaptionAlignment Value) { StoreIfChanged(m_cpAlignment, Value); }
    void SetcpStyle(TCaptionStyle Value) { StoreIfChanged(m_cpStyle, Value); }
    void SetcpVertAlign(TCaptionVertAlign Value) { StoreIfChanged(m_cpVertAlign, Value); }
    void SetcpXpos(std::int32_t Value) { StoreIfChanged(m_cpXpos, Value); }
    void SetcpYpos(std::int32_t Value) { StoreIfChanged(m_cpYpos, Value); }

private:
    TCaptionAlignment m_cpAlignment = caCenter;
    TCaptionStyle m_cpStyle = cdVertical;
    TCaptionVertAlign m_cpVertAlign;
    std::int32_t m_cpXpos = 0;
    std::int32_t m_cpYpos = 0;
    std::unique_ptr<TShadowProperty> m_cpShadow = std::make_unique<TShadowProperty>();
};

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
