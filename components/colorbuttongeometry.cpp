#include "colorbuttongeometry.h"

RegionShape ColorButtonOutline(const ColorButtonShape &Shape, const TRect &Client)
{
    const auto [L, T, R, B] = Client;
    const int e = Shape.Edge;
    switch (Shape.Shape) {
    case bsRect:
        return {RegionShape::Rect, Client, 0, {}};
    case bsPolyButton:
        return {RegionShape::Polygon,
                Client,
                0,
                {{L, B - e - 1}, {L, T + e}, {L + e, T}, {R - e, T}, {R, T + e}, {R, B - e - 1}, {R - e - 1, B},
                 {L + e + 1, B}}};
    case bsRound:
        return {RegionShape::Ellipse, Client, 0, {}};
    case bsRoundRect:
        return {RegionShape::RoundRect, Client, e, {}};
    case bsVariable:
        return {RegionShape::Polygon, Client, 0, SideFormOutline(Shape.Sides, Client, e)};
    case bsPolyBevel:
        break;
    }
    // Never kept by a button; it has no face.
    return {RegionShape::Polygon, Client, 0, {}};
}

ColorButtonBands::ColorButtonBands(const ColorButtonShape &Shape, const TRect &Client)
    : m_shape(Shape)
    , m_pass(Client)
{
}

TColor ColorButtonBands::bandColor(TColor A, TColor B, int N, int K) const
{
    if (!m_shape.Fill)
        return A;
    std::int32_t r, g, b;
    ColorAtStep(N, K + 1, A, B, r, g, b);
    return platform::rgb(r, g, b);
}

void ColorButtonBands::DrawBands(TColor A, TColor B, int N, bool Border)
{
    m_penWidth = 1;
    --m_pass.Right;
    --m_pass.Bottom;
    const bool rectangular = m_shape.Shape == bsRect || m_shape.Shape == bsRound || m_shape.Shape == bsRoundRect;
    const int counterAtCall = m_bandCounter;
    for (int k = 0; k < N; ++k) {
        const TColor color = bandColor(A, B, N, k);
        const TColor second = m_shape.Fill ? color : B;
        if (rectangular) {
            ++m_bandCounter;
            rectangleBand(color, second, N, k, Border);
            ++m_pass.Left;
            ++m_pass.Top;
            --m_pass.Right;
            --m_pass.Bottom;
        } else if (m_shape.Shape == bsPolyButton) {
            polyButtonBand(color, second, k + counterAtCall);
        } else if (m_shape.Shape == bsVariable) {
            for (const SideFormLine &line :
                 SideFormBand(m_shape.Sides, m_pass, m_shape.Edge, m_shape.BevelWidth, k, k + counterAtCall))
                AddPolyline(m_plan, line.points, line.colorB ? second : color);
        }
    }
    if (rectangular)
        ++m_bandCounter;
    else if (m_shape.Shape != bsPolyBevel)
        m_bandCounter += N;
    ++m_pass.Right;
    ++m_pass.Bottom;
}

void ColorButtonBands::rectangleBand(TColor BandColor, TColor SecondColor, int N, int K, bool Border)
{
    const auto [L, T, R, B] = m_pass;
    switch (m_shape.Shape) {
    case bsRect:
        AddRectBand(m_plan, m_pass, BandColor, SecondColor);
        break;
    case bsRound:
        if (N > 2 && K > 0)
            m_penWidth = 2;
        m_plan.push_back(ArcOp{m_pass, {R, T}, {L, B}, m_penWidth, BandColor});
        m_plan.push_back(ArcOp{m_pass, {L, B}, {R, T}, m_penWidth, SecondColor});
        break;
    case bsRoundRect:
        m_plan.push_back(
            OutlineOp{psRoundRect, m_pass, m_shape.Edge, (K > 0 || Border) ? 3 : 1, BandColor});
        break;
    default:
        break;
    }
}

void ColorButtonBands::polyButtonBand(TColor BandColor, TColor SecondColor, int I)
{
    const auto [L, T, R, B] = m_pass;
    const int e = m_shape.Edge;
    const int h = I / 2;
    const QPoint a(L + I, B - e - h), b(L + I, T + e + h), c(L + e + h, T + I), d(R - e - h, T + I);
    const QPoint ee(R - I, T + e + h), f(R - I, B - e - h), g(R - e - h, B - I), hh(L + e + h, B - I);
    const bool odd = I % 2 != 0;
    const auto line = [&](QPoint from, QPoint to, TColor color) { m_plan.push_back(LineOp{from, to, color}); };
    // Odd insets leave gaps along the chamfers; a second line one pixel inside closes them.
    line(a, b, BandColor);
    line(b, c, BandColor);
    if (odd)
        line({b.x() + 1, b.y()}, {c.x() + 1, c.y()}, BandColor);
    line(c, d, BandColor);
    line(d, ee, BandColor);
    if (odd)
        line({d.x() - 1, d.y()}, {ee.x(), ee.y() + 1}, BandColor);
    line(ee, f, SecondColor);
    line(f, g, SecondColor);
    if (odd)
        line({f.x() - 1, f.y()}, {g.x() - 1, g.y()}, SecondColor);
    line(g, hh, SecondColor);
    line(hh, a, SecondColor);
    if (odd)
        line({hh.x() + 1, hh.y()}, {a.x(), a.y() - 1}, SecondColor);
}

DrawPlan ColorButtonBody(const ColorButtonShape &Shape, const TRect &Client, TColor BorderColor, int BorderWidth,
                         TColor Color1, TColor Color2)
{
    ColorButtonBands bands(Shape, Client);
    if (BorderWidth > 0)
        bands.DrawBands(BorderColor, BorderColor, BorderWidth, true);
    if (Shape.Fill)
        bands.DrawBands(Color1, Color2, Shape.BevelWidth, false);
    else
        bands.DrawBands(Color2, Color1, Shape.BevelWidth, false);
    return bands.Plan();
}
