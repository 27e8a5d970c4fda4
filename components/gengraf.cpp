#include "gengraf.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
constexpr int kGreyHue = 160;
constexpr int kGradientSteps = 255;

int truncToInt(float v) { return static_cast<int>(v); }

// The colour of gradient step k: each channel trunc(X1 + k * dX), in single precision.
class StepColors
{
public:
    StepColors(TColor c1, TColor c2)
    {
        ColorToRGBParts(c1, m_r, m_g, m_b);
        ColorStepDelta(kGradientSteps, c1, c2, m_dR, m_dG, m_dB);
    }
    TColor at(int k) const
    {
        const float fk = float(k);
        return platform::rgb(truncToInt(float(m_r) + fk * m_dR), truncToInt(float(m_g) + fk * m_dG),
                             truncToInt(float(m_b) + fk * m_dB));
    }

private:
    std::int32_t m_r = 0, m_g = 0, m_b = 0;
    float m_dR = 0, m_dG = 0, m_dB = 0;
};

struct Extent
{
    int L, T, R, B, W, H;
    explicit Extent(const TRect &r)
        : L(r.Left), T(r.Top), R(r.Right), B(r.Bottom), W(std::abs(r.Right - r.Left)), H(std::abs(r.Bottom - r.Top))
    {
    }
};

float singleRatio(int num, int den) { return float(double(num) / double(den)); }

// The bands of the straight layouts may start left of (or end right of) the rectangle; they
// are cut to it so that nothing outside the rectangle is painted.
void addClippedBand(DrawPlan &plan, const TRect &bounds, TRect band, TColor color)
{
    const QRect clipped = band.toQRect() & bounds.toQRect();
    if (!clipped.isEmpty())
        plan.push_back(FillRectOp{TRect::fromQRect(clipped), color});
}

void addPolygon(DrawPlan &plan, std::vector<QPoint> points, TColor color)
{
    plan.push_back(FillPolygonOp{std::move(points), color});
}

void planCornersAndStraight(DrawPlan &plan, const TRect &rect, const StepColors &colors, TGradStyle style)
{
    const Extent e(rect);
    const float fx = singleRatio(e.W, 255);
    const float fy = singleRatio(e.H, 255);
    int dx = truncToInt(fx + 1);
    const int dy = truncToInt(fy + 1);
    for (int k = 0; k <= 255; ++k) {
        const int a = k;
        const int b = 255 - k;
        const TColor color = colors.at(k);
        switch (style) {
        case gsCornerTopLeft: {
            const int y = std::max(e.T, e.T + truncToInt(float(b) * fy) - 1);
            const int x = std::max(e.L, e.L + truncToInt(float(b) * fx) - 1);
            addPolygon(plan, {{e.L, y}, {x, y}, {x, e.T}, {x + dx, e.T}, {x + dx, y + dy}, {e.L, y + dy}}, color);
            break;
        }
        case gsCornerTopRight: {
            const int y = std::max(e.T, e.T + truncToInt(float(b) * fy) - 1);
            const int x = std::max(e.L, e.L + truncToInt(float(a) * fx));
            addPolygon(plan,
                       {{x + dx, e.T}, {x + dx, y}, {e.L + e.W, y}, {e.L + e.W, y + dy}, {x, y + dy}, {x, e.T}},
                       color);
            break;
        }
        case gsCornerBottomRight: {
            const int y = e.T + truncToInt(float(a) * fy);
            const int x = e.L + truncToInt(float(a) * fx);
            if (x + dx > e.R)
                dx = 0;
            addPolygon(plan,
                       {{e.L + e.W, y + dy}, {x + dx, y + dy}, {x + dx, e.T + e.H}, {x, e.T + e.H}, {x, y},
                        {e.L + e.W, y}},
                       color);
            break;
        }
        case gsCornerBottomLeft: {
            const int y = e.T + truncToInt(float(a) * fy);
            const int x = std::max(e.L, e.L + truncToInt(float(b) * fx) - 1);
            addPolygon(plan,
                       {{x, e.T + e.H}, {x, y + dy}, {e.L, y + dy}, {e.L, y}, {x + dx, y}, {x + dx, e.T + e.H}},
                       color);
            break;
        }
        case gsHorizontal:
            addClippedBand(plan, rect,
                           {e.L + truncToInt(float(k - 1) * fx), e.T, e.L + truncToInt(float(k + 1) * fx), e.B},
                           color);
            break;
        case gsVertical:
            addClippedBand(plan, rect,
                           {e.L, e.T + truncToInt(float(k - 1) * fy), e.R, e.T + truncToInt(float(k + 1) * fy)},
                           color);
            break;
        default:
            return;
        }
    }
}

void planDiagonal(DrawPlan &plan, const TRect &rect, const StepColors &colors, bool falling)
{
    const Extent e(rect);
    const float fx = singleRatio(e.W, 127);
    const float fy = singleRatio(e.H, 127);
    int dx = truncToInt(fx + 1);
    int dy = truncToInt(fy + 1);
    std::vector<std::vector<QPoint>> quads(256, std::vector<QPoint>(4));

    for (int j = 0; j < 128; ++j) {
        const int x = e.L + truncToInt(float(j) * fx);
        if (x + dx > e.R)
            dx = 0;
        auto &first = quads[j];
        auto &second = quads[128 + j];
        const int nearY = falling ? e.T : e.T + e.H;
        const int farY = falling ? e.T + e.H : e.T;
        first[0] = {x, nearY};
        first[1] = {x + dx, nearY};
        second[2] = {x + dx, farY};
        second[3] = {x, farY};
    }
    for (int j = 0; j < 128; ++j) {
        auto &first = quads[j];
        auto &second = quads[128 + j];
        if (falling) {
            const int y = e.T + truncToInt(float(j) * fy);
            if (y + dy > e.B)
                dy = 0;
            first[2] = {e.L, y + dy};
            first[3] = {e.L, y};
            second[0] = {e.L + e.W, y};
            second[1] = {e.L + e.W, y + dy};
        } else {
            int y = e.T + truncToInt(float(127 - j) * fy);
            if (y + dy > e.B)
                y -= 1;
            first[2] = {e.L, y};
            first[3] = {e.L, y + dy};
            second[0] = {e.L + e.W, y + dy};
            second[1] = {e.L + e.W, y};
        }
    }
    for (int k = 0; k < 256; ++k)
        addPolygon(plan, std::move(quads[k]), colors.at(k));
}

void planSymmetric(DrawPlan &plan, const TRect &rect, const StepColors &colors)
{
    const Extent e(rect);
    if (e.W == 0)
        return;
    const int m = e.W / 2 + 1;
    const float ry = singleRatio(e.H, e.W);
    const float step = singleRatio(255, m);
    int dx = 0;
    int dy = 0;
    for (int j = 0; j < m; ++j) {
        plan.push_back(FillRectOp{{e.L + dx, e.T + dy, e.L + e.W - dx, e.T + e.H - dy},
                                  colors.at(truncToInt(float(j) * step))});
        dy = truncToInt(float(j) * ry);
        dx = j;
    }
}

void planPyramid(DrawPlan &plan, const TRect &rect, const StepColors &colors)
{
    const Extent e(rect);
    if (e.W == 0 && e.H == 0)
        return;
    const int cx = e.L + e.W / 2;
    const int cy = e.T + e.H / 2;
    const float step = singleRatio(255, e.W + e.H);
    const auto colorOf = [&](int n) { return colors.at(truncToInt(float(n) * step)); };
    // A line that would start on or past the far edge is not started: it has no length.
    for (int j = 0; j <= e.W; ++j) {
        if (e.L + j >= e.R)
            continue;
        plan.push_back(LineOp{{e.L + j, e.T}, {cx, cy + 1}, colorOf(j)});
        plan.push_back(LineOp{{e.L + j, e.B - 1}, {cx, cy}, colorOf(e.H + j)});
    }
    for (int j = 0; j <= e.H; ++j) {
        if (e.T + j >= e.B)
            continue;
        plan.push_back(LineOp{{e.L + e.W - 1, e.T + j}, {cx, cy}, colorOf(e.W + j)});
        plan.push_back(LineOp{{e.L, e.T + j}, {cx, cy}, colorOf(j)});
    }
}

void appendPlan(DrawPlan &to, DrawPlan &&from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

void shrinkAxis(std::int32_t &low, std::int32_t &high)
{
    ++low;
    --high;
    if (low > high)
        low = high = (low + high) / 2;
}

// A device-context line covers its start but not its end point. Qt's pen covers both, so the
// line is drawn to the last pixel before the end along its longer axis.
void drawGdiLine(QPainter &painter, QPoint from, QPoint to)
{
    const QPoint delta = to - from;
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    if (steps == 0)
        return;
    const auto scaled = [&](int d) { return int(std::lround(double(d) * (steps - 1) / steps)); };
    painter.drawLine(from, from + QPoint(scaled(delta.x()), scaled(delta.y())));
}

QRect gdiShapeBox(const TRect &r)
{
    // A QRect outline covers width + 1 pixels; GDI shapes leave out the right and bottom edge.
    const QRect n = r.toQRect();
    return QRect(n.x(), n.y(), n.width() - 1, n.height() - 1);
}

// The angle in 1/16 degree of the point where the ray from the ellipse's centre towards p
// meets the ellipse, measured as the painter measures arcs (its parameter, counter-clockwise).
int arcAngle(const QRect &box, QPoint p)
{
    const double a = std::max(1.0, box.width() / 2.0);
    const double b = std::max(1.0, box.height() / 2.0);
    const QPointF c = QRectF(box).center();
    const double t = std::atan2(-(p.y() - c.y()) / b, (p.x() - c.x()) / a);
    return int(std::lround(t * 180.0 / std::numbers::pi * 16.0));
}

} // namespace

QRect TRect::toQRect() const
{
    const int l = std::min(Left, Right);
    const int t = std::min(Top, Bottom);
    return QRect(l, t, std::max(Left, Right) - l, std::max(Top, Bottom) - t);
}

void ColorToRGBParts(TColor Color, std::int32_t &R, std::int32_t &G, std::int32_t &B)
{
    const TColor plain = platform::resolveColor(Color);
    R = platform::redOf(plain);
    G = platform::greenOf(plain);
    B = platform::blueOf(plain);
}

void ColorStepDelta(std::int32_t N, TColor Color1, TColor Color2, float &dR, float &dG, float &dB)
{
    if (N == 0) {
        dR = dG = dB = 0;
        return;
    }
    std::int32_t r1, g1, b1, r2, g2, b2;
    ColorToRGBParts(Color1, r1, g1, b1);
    ColorToRGBParts(Color2, r2, g2, b2);
    dR = float(double(r2 - r1) / N);
    dG = float(double(g2 - g1) / N);
    dB = float(double(b2 - b1) / N);
}

void ColorAtStep(std::int32_t N, std::int32_t Step, TColor Color1, TColor Color2, std::int32_t &R,
                 std::int32_t &G, std::int32_t &B)
{
    N = std::min(N, 255);
    std::int32_t r1, g1, b1, r2, g2, b2;
    ColorToRGBParts(Color1, r1, g1, b1);
    ColorToRGBParts(Color2, r2, g2, b2);
    const auto channel = [&](int x1, int x2) { return Step * (N == 0 ? 0 : (x2 - x1) / N) + x1; };
    R = channel(r1, r2);
    G = channel(g1, g2);
    B = channel(b1, b2);
}

int HueChannel(int M1, int M2, int Hue)
{
    Hue %= kHlsMax;
    if (Hue < 0)
        Hue += kHlsMax;
    if (Hue < 40)
        return M1 + ((M2 - M1) * Hue + 20) / 40;
    if (Hue < 120)
        return M2;
    if (Hue < 160)
        return M1 + ((M2 - M1) * (160 - Hue) + 20) / 40;
    return M1;
}

TColor HLSToRGB(std::uint8_t H, std::uint8_t L, std::uint8_t S)
{
    // Values above the scale would wrap the channels; they are taken as the scale's top.
    const int l = std::min<int>(L, kHlsMax);
    const int s = std::min<int>(S, kHlsMax);
    if (s == 0) {
        const int grey = l * kRgbMax / kHlsMax;
        return platform::rgb(grey, grey, grey);
    }
    const int m2 = l <= kHlsMax / 2 ? (l * (s + kHlsMax) + kHlsMax / 2) / kHlsMax
                                    : l + s - (l * s + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * l - m2;
    const auto channel = [&](int hue) { return (HueChannel(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax; };
    return platform::rgb(channel(H + 80), channel(H), channel(H - 80));
}

THLSColor RGBToHLS(TColor Color)
{
    const int r = platform::redOf(Color);
    const int g = platform::greenOf(Color);
    const int b = platform::blueOf(Color);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    const int sum = cMax + cMin;
    const int l = (sum * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (cMax == cMin)
        return {std::uint8_t(kGreyHue), std::uint8_t(l), 0};

    const int diff = cMax - cMin;
    const int s = l <= kHlsMax / 2 ? (diff * kHlsMax + sum / 2) / sum
                                   : (diff * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    const auto dist = [&](int x) { return ((cMax - x) * (kHlsMax / 6) + diff / 2) / diff; };
    const int rd = dist(r), gd = dist(g), bd = dist(b);
    int h;
    if (r == cMax)
        h = bd - gd;
    else if (g == cMax)
        h = kHlsMax / 3 + rd - bd;
    else
        h = 2 * kHlsMax / 3 + gd - rd;
    h %= kHlsMax;
    if (h < 0)
        h += kHlsMax;
    return {std::uint8_t(h), std::uint8_t(l), std::uint8_t(s)};
}

DrawPlan GradientPlan(const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style)
{
    DrawPlan plan;
    const StepColors colors(Color1, Color2);
    switch (Style) {
    case gsCornerTopLeft:
    case gsCornerTopRight:
    case gsCornerBottomRight:
    case gsCornerBottomLeft:
    case gsHorizontal:
    case gsVertical:
        planCornersAndStraight(plan, Rect, colors, Style);
        break;
    case gsDiagonalFalling:
    case gsDiagonalRising:
        planDiagonal(plan, Rect, colors, Style == gsDiagonalFalling);
        break;
    case gsSymmetric:
        planSymmetric(plan, Rect, colors);
        break;
    case gsPyramid:
        planPyramid(plan, Rect, colors);
        break;
    case gs3D:
        break;
    }
    return plan;
}

DrawPlan FillRectByKindPlan(const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style, bool Symmetric)
{
    if (!Symmetric)
        return GradientPlan(Rect, Color1, Color2, Style);

    const auto [L, T, R, B] = Rect;
    const TRect leftHalf{L, T, L + (R - L) / 2 + R % 2, B};
    const TRect rightHalf{L + (R - L) / 2, T, R, B};
    const TRect topHalf{L, T, R, T + (B - T) / 2 + B % 2};
    const TRect bottomHalf{L, T + (B - T) / 2, R, B};

    struct Half
    {
        TRect rect;
        TGradStyle style;
        bool reversed;
    };
    std::vector<Half> halves;
    switch (Style) {
    case gsCornerTopLeft:
    case gsCornerTopRight:
        halves = {{leftHalf, gsCornerTopLeft, false}, {rightHalf, gsCornerTopRight, false}};
        break;
    case gsCornerBottomRight:
    case gsCornerBottomLeft:
        halves = {{leftHalf, gsCornerBottomLeft, false}, {rightHalf, gsCornerBottomRight, false}};
        break;
    case gsDiagonalRising:
        halves = {{leftHalf, gsDiagonalRising, false}, {rightHalf, gsDiagonalFalling, true}};
        break;
    case gsDiagonalFalling:
        halves = {{leftHalf, gsDiagonalFalling, false}, {rightHalf, gsDiagonalRising, true}};
        break;
    case gsHorizontal:
        halves = {{leftHalf, gsHorizontal, false}, {rightHalf, gsHorizontal, true}};
        break;
    case gsVertical:
        halves = {{topHalf, gsVertical, false}, {bottomHalf, gsVertical, true}};
        break;
    case gsSymmetric:
    case gsPyramid:
    case gs3D:
        return GradientPlan(Rect, Color1, Color2, Style);
    }
    DrawPlan plan;
    for (const Half &h : halves)
        appendPlan(plan, GradientPlan(h.rect, h.reversed ? Color2 : Color1, h.reversed ? Color1 : Color2, h.style));
    return plan;
}

DrawPlan BevelBandsPlan(TRect Rect, TColor Color1, TColor Color2, std::int32_t N, std::int32_t Radius,
                        std::int32_t Shape, std::int32_t D, bool InsideEdges)
{
    DrawPlan plan;
    if (InsideEdges) {
        --Rect.Right;
        --Rect.Bottom;
    }
    if (Shape < psRect || Shape > psEllipse || N < 1)
        return plan;
    for (int k = 0; k < N; ++k) {
        TColor color = Color2;
        if (!((D > 0 && k + D > N) || k == N - 1)) {
            std::int32_t r, g, b;
            ColorAtStep(N, k + D, Color1, Color2, r, g, b);
            color = platform::rgb(r, g, b);
        }
        const int penWidth = Shape == psEllipse ? 4 : (k == 0 ? 1 : 2);
        plan.push_back(OutlineOp{TPanelShape(Shape), Rect, Radius, penWidth, color});
        shrinkAxis(Rect.Left, Rect.Right);
        shrinkAxis(Rect.Top, Rect.Bottom);
    }
    return plan;
}

void AddPolyline(DrawPlan &Plan, const std::vector<QPoint> &Points, TColor Color)
{
    for (std::size_t n = 1; n < Points.size(); ++n)
        Plan.push_back(LineOp{Points[n - 1], Points[n], Color});
}

void AddRectBand(DrawPlan &Plan, const TRect &Box, TColor TopColor, TColor BottomColor)
{
    const auto [L, T, R, B] = Box;
    AddPolyline(Plan, {{L, B}, {L, T}, {R, T}}, TopColor);
    AddPolyline(Plan, {{R, T}, {R, B}, {L - 1, B}}, BottomColor);
}

DrawPlan Frame3DPlan(TRect &Rect, TColor TopColor, TColor BottomColor, int Width)
{
    DrawPlan plan;
    --Rect.Right;
    --Rect.Bottom;
    for (int n = 0; n < Width; ++n) {
        AddRectBand(plan, Rect, TopColor, BottomColor);
        ++Rect.Left;
        ++Rect.Top;
        --Rect.Right;
        --Rect.Bottom;
    }
    ++Rect.Right;
    ++Rect.Bottom;
    return plan;
}

QRegion ShapeRegion(const RegionShape &Shape)
{
    const QRect box = Shape.rect.toQRect();
    switch (Shape.kind) {
    case RegionShape::Rect:
        return QRegion(box);
    case RegionShape::Polygon:
        return QRegion(QPolygon(QList<QPoint>(Shape.points.begin(), Shape.points.end())), Qt::WindingFill);
    // Round regions come out one pixel smaller than the round outlines drawn on the same box.
    case RegionShape::Ellipse:
        return QRegion(box.adjusted(0, 0, -1, -1), QRegion::Ellipse);
    case RegionShape::RoundRect: {
        QPainterPath path;
        const int radiusY = Shape.radiusY < 0 ? Shape.radius : Shape.radiusY;
        path.addRoundedRect(QRectF(box.adjusted(0, 0, -1, -1)), Shape.radius / 2.0, radiusY / 2.0);
        return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
    }
    }
    return {};
}

OutlineOp ShapeOutline(TPanelShape Shape, const TRect &r, int Radius, int PenWidth, TColor Color, int RadiusY)
{
    const TRect box = Shape == psRect ? TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1} : r;
    return {Shape, box, Radius, PenWidth, Color, RadiusY};
}

void FillRegion(QPainter &Painter, const QRegion &Region, TColor Color)
{
    const QColor color = platform::toQColor(Color);
    for (const QRect &r : Region)
        Painter.fillRect(r, color);
}

void PaintPlan(QPainter &Painter, const DrawPlan &Plan)
{
    const bool antialiased = Painter.testRenderHint(QPainter::Antialiasing);
    const QBrush brush = Painter.brush();
    Painter.setRenderHint(QPainter::Antialiasing, false);

    for (const DrawOp &op : Plan) {
        if (const auto *fill = std::get_if<FillRectOp>(&op)) {
            Painter.fillRect(fill->rect.toQRect(), platform::toQColor(fill->color));
        } else if (const auto *poly = std::get_if<FillPolygonOp>(&op)) {
            Painter.setPen(Qt::NoPen);
            Painter.setBrush(platform::toQColor(poly->color));
            Painter.drawPolygon(poly->points.data(), int(poly->points.size()), Qt::WindingFill);
            Painter.setBrush(brush);
        } else if (const auto *line = std::get_if<LineOp>(&op)) {
            Painter.setPen(QPen(platform::toQColor(line->color), 1, Qt::SolidLine, Qt::SquareCap));
            drawGdiLine(Painter, line->from, line->to);
        } else if (const auto *outline = std::get_if<OutlineOp>(&op)) {
            Painter.setPen(QPen(platform::toQColor(outline->color), outline->penWidth, Qt::SolidLine,
                                Qt::FlatCap, Qt::MiterJoin));
            const TRect &r = outline->rect;
            switch (outline->shape) {
            case psRect: {
                const QPoint points[] = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top},
                                         {r.Right, r.Bottom}, {r.Left, r.Bottom}};
                Painter.drawPolyline(points, 5);
                break;
            }
            case psRoundRect:
                // The radius is the corner ellipse's width and height, as device contexts take it.
                Painter.drawRoundedRect(gdiShapeBox(r), outline->radius / 2.0,
                                        (outline->radiusY < 0 ? outline->radius : outline->radiusY) / 2.0);
                break;
            case psEllipse:
                Painter.drawEllipse(gdiShapeBox(r));
                break;
            }
        } else if (const auto *arc = std::get_if<ArcOp>(&op)) {
            Painter.setPen(QPen(platform::toQColor(arc->color), arc->penWidth, Qt::SolidLine, Qt::FlatCap));
            const QRect box = gdiShapeBox(arc->rect);
            const int from = arcAngle(box, arc->start);
            int span = arcAngle(box, arc->end) - from;
            if (span <= 0)
                span += 360 * 16;
            Painter.drawArc(box, from, span);
        }
    }
    Painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void GradientFillRect(QPainter &DC, const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style)
{
    PaintPlan(DC, GradientPlan(Rect, Color1, Color2, Style));
}

void FillRectByKind(QPainter &DC, const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style, bool Symmetric)
{
    PaintPlan(DC, FillRectByKindPlan(Rect, Color1, Color2, Style, Symmetric));
}

void DrawBevelBands(QPainter &Canvas, TRect Rect, TColor Color1, TColor Color2, std::int32_t N, std::int32_t Radius,
                    std::int32_t Shape, std::int32_t D, bool InsideEdges)
{
    Canvas.setPen(QPen(Canvas.pen().color(), 1));
    PaintPlan(Canvas, BevelBandsPlan(Rect, Color1, Color2, N, Radius, Shape, D, InsideEdges));
}

void BitmapAddLuminance(const QImage &Source, int Amount, QImage &Dest)
{
    if (Source.isNull() || Dest.isNull())
        return;
    const QImage source = Source.convertToFormat(QImage::Format_RGB888);
    Dest.convertTo(QImage::Format_RGB888);
    // A destination of another size gets only the pixels both images have.
    const int width = std::min(source.width(), Dest.width());
    const int height = std::min(source.height(), Dest.height());
    for (int y = 0; y < height; ++y) {
        const uchar *in = source.constScanLine(y);
        uchar *out = Dest.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar *px = in + 3 * x;
            THLSColor hls = RGBToHLS(platform::rgb(px[0], px[1], px[2]));
            hls.L = std::uint8_t(std::clamp(int(hls.L) + Amount, 0, kHlsMax));
            const TColor c = HLSToRGB(hls.H, hls.L, hls.S);
            out[3 * x] = uchar(platform::redOf(c));
            out[3 * x + 1] = uchar(platform::greenOf(c));
            out[3 * x + 2] = uchar(platform::blueOf(c));
        }
    }
}

QImage *BitmapToGrayScale(QImage *Bitmap)
{
    if (!Bitmap || Bitmap->isNull())
        return Bitmap;
    if (Bitmap->format() != QImage::Format_RGB32 && Bitmap->format() != QImage::Format_ARGB32)
        Bitmap->convertTo(Bitmap->hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < Bitmap->height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(Bitmap->scanLine(y));
        for (int x = 0; x < Bitmap->width(); ++x) {
            const QRgb px = row[x];
            // nearbyint rounds half to even in the default rounding mode.
            const int grey = int(std::nearbyint(0.3 * qRed(px) + 0.6 * qGreen(px) + 0.1 * qBlue(px)));
            row[x] = qRgba(grey, grey, grey, qAlpha(px));
        }
    }
    return Bitmap;
}
