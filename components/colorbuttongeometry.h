#pragma once
// The face outline and the border and bevel bands of a colour button, as plain geometry for
// the painter adapter of gengraf.
#include "components/BevCtrl.h"
#include "components/colorbuttonsideforms.h"

struct ColorButtonShape
{
    TBevelShape Shape = bsRect;
    int Edge = 10;       // corner or end depth
    int BevelWidth = 1;  // bands of the bevel
    bool Fill = false;   // bands as a gradient from colour A to colour B
    ColorButtonSides Sides;
};

RegionShape ColorButtonOutline(const ColorButtonShape &Shape, const TRect &Client);

// One pass over the bands of a button: the border first, then the bevel, each band one pixel
// further in. The rectangle shapes shrink the pass rectangle; the polygon shapes count bands.
class ColorButtonBands
{
public:
    ColorButtonBands(const ColorButtonShape &Shape, const TRect &Client);

    // N bands from colour A to colour B; Border marks the border line's bands.
    void DrawBands(TColor A, TColor B, int N, bool Border);

    const DrawPlan &Plan() const { return m_plan; }
    int BandCounter() const { return m_bandCounter; }
    const TRect &PassRect() const { return m_pass; }

private:
    TColor bandColor(TColor A, TColor B, int N, int K) const;
    void rectangleBand(TColor BandColor, TColor SecondColor, int N, int K, bool Border);
    void polyButtonBand(TColor BandColor, TColor SecondColor, int I);

    ColorButtonShape m_shape;
    TRect m_pass;
    int m_bandCounter = 0;
    int m_penWidth = 1;
    DrawPlan m_plan;
};

// The border (when BorderWidth > 0) and the bevel in the button's current colours 1 and 2.
DrawPlan ColorButtonBody(const ColorButtonShape &Shape, const TRect &Client, TColor BorderColor, int BorderWidth,
                         TColor Color1, TColor Color2);
