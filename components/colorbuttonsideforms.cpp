#include "colorbuttonsideforms.h"

namespace {

std::vector<QPoint> leftEndOutline(const ColorButtonSide &s, int L, int T, int B, int e, int m)
{
    switch (s.Form) {
    case fdRect:
        break;
    case fdTriangle:
        if (s.Style == fdConvex)
            return {{L + e, B}, {L, m}, {L + e, T}};
        return {{L, B}, {L + e, m}, {L, T}};
    case fdDiagonal:
        if (s.Style == fdConvex)
            return {{L + e, B}, {L, T}};
        return {{L, B}, {L + e, T}};
    }
    return {{L, B}, {L, T}};
}

std::vector<QPoint> rightEndOutline(const ColorButtonSide &s, int R, int T, int B, int e, int m)
{
    switch (s.Form) {
    case fdRect:
        break;
    case fdTriangle:
        if (s.Style == fdConvex)
            return {{R - e, T}, {R, m}, {R - e, B}};
        return {{R, T}, {R - e, m}, {R, B}};
    case fdDiagonal:
        if (s.Style == fdConvex)
            return {{R, T}, {R - e, B}};
        return {{R - e, T}, {R, B}};
    }
    return {{R, T}, {R, B}};
}

// The named points of one band.
struct BandPoints
{
    int L, T, R, B, e, h, i, k, k2, w, m;
    QPoint innerLowerLeft() const { return {L + e + h, B - i}; }
    QPoint outerLowerLeft() const { return {L + i, B - i}; }
    QPoint outerMidLeft() const { return {L + i, m}; }
    QPoint outerUpperLeft() const { return {L + i, T + i}; }
    QPoint innerMidLeft() const { return {L + e + h, m}; }
    QPoint innerUpperLeft() const { return {L + e + h, T + i}; }
    QPoint innerUpperRight() const { return {R - e - h, T + i}; }
    QPoint outerUpperRight() const { return {R - i, T + i}; }
    QPoint outerMidRight() const { return {R - i, m}; }
    QPoint innerMidRight() const { return {R - e - h, m}; }
    QPoint outerLowerRight() const { return {R - i, B - i}; }
    QPoint innerLowerRight() const { return {R - e - h, B - i}; }
};

class BandLines
{
public:
    void a(std::vector<QPoint> points) { m_lines.push_back({std::move(points), false}); }
    void b(std::vector<QPoint> points) { m_lines.push_back({std::move(points), true}); }
    std::vector<SideFormLine> take() { return std::move(m_lines); }

private:
    std::vector<SideFormLine> m_lines;
};

void leftEndBand(BandLines &out, const ColorButtonSide &s, const BandPoints &p)
{
    const bool closed = s.Side == fdClosed;
    const bool convex = s.Style == fdConvex;
    const int L = p.L, T = p.T, B = p.B, i = p.i, k = p.k, k2 = p.k2, w = p.w;
    const int slant = L + p.e + p.h - i + k2;
    switch (s.Form) {
    case fdRect:
        if (closed) {
            out.a({p.outerLowerLeft(), p.outerUpperLeft(), p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), p.outerLowerLeft()});
        } else {
            out.a({{L, T + i}, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), {L - 1, B - i}});
        }
        return;
    case fdTriangle:
        if (closed && convex) {
            const bool odd = k % 2 != 0;
            const QPoint qb(odd ? slant : slant - 1, B - i);
            const QPoint qt(odd ? slant + 1 : slant, T + i);
            out.a({qb, p.outerMidLeft()});
            out.a({p.outerMidLeft(), qt, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), qb});
        } else if (closed) {
            out.a({p.outerLowerLeft(), p.innerMidLeft(), p.outerUpperLeft(), p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), p.outerLowerLeft()});
        } else if (convex) {
            out.a({{L + w - k, T + i}, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), {L + w - k, B - i}});
        } else {
            out.a({{L + k, T + i}, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), {L + k - 1, B - i}});
        }
        return;
    case fdDiagonal:
        if (closed && convex) {
            out.a({p.innerLowerLeft(), {slant, B - i}, p.outerUpperLeft(), p.innerUpperLeft()});
        } else if (closed) {
            out.a({p.outerLowerLeft(), {slant, T + i}, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), p.outerLowerLeft()});
        } else if (convex) {
            out.a({{L + k2 + 1, T + i}, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), {L + w - k2 - 1, B - i}});
        } else {
            out.a({{L + w - k2, T + i}, p.innerUpperLeft()});
            out.b({p.innerLowerLeft(), {L + k2, B - i}});
        }
        return;
    }
}

void rightEndBand(BandLines &out, const ColorButtonSide &s, const BandPoints &p)
{
    const bool closed = s.Side == fdClosed;
    const bool convex = s.Style == fdConvex;
    const int R = p.R, T = p.T, B = p.B, i = p.i, k = p.k, k2 = p.k2, w = p.w;
    const int slant = R - p.e - p.h + i - k2;
    switch (s.Form) {
    case fdRect:
        if (closed) {
            out.a({p.innerUpperRight(), p.outerUpperRight()});
            out.b({p.outerUpperRight(), p.outerLowerRight(), p.innerLowerRight()});
        } else {
            out.a({p.innerUpperRight(), {R + 1, T + i}});
            out.b({{R, B - i}, p.innerLowerRight()});
        }
        return;
    case fdTriangle:
        if (closed && convex) {
            const QPoint qr(k % 2 != 0 ? slant - 1 : slant, T + i);
            out.a({p.innerUpperRight(), qr, p.outerMidRight()});
            out.b({{R - i - 1, p.m}, {qr.x(), B - i}, p.innerLowerRight()});
        } else if (closed) {
            out.a({p.innerUpperRight(), p.outerUpperRight()});
            out.b({p.outerUpperRight(), p.innerMidRight()});
            out.b({p.innerMidRight(), p.outerLowerRight(), p.innerLowerRight()});
        } else if (convex) {
            out.a({p.innerUpperRight(), {R - w + k, T + i}});
            out.b({{R - w + k, B - i}, p.innerLowerRight()});
        } else {
            out.a({p.innerUpperRight(), {R - k, T + i}});
            out.b({{R - k, B - i}, p.innerLowerRight()});
        }
        return;
    case fdDiagonal:
        if (closed && convex) {
            out.a({p.innerUpperRight(), p.outerUpperRight()});
            out.b({p.outerUpperRight(), {slant, B - i}, p.innerLowerRight()});
        } else if (closed) {
            out.b({p.innerUpperRight(), {slant, T + i}, p.outerLowerRight(), p.innerLowerRight()});
        } else if (convex) {
            out.a({p.innerUpperRight(), {R - k2, T + i}});
            out.b({{R - w + k2, B - i}, p.innerLowerRight()});
        } else {
            out.a({p.innerUpperRight(), {R - w + k2 + 1, T + i}});
            out.b({{R - k2 - 1, B - i}, p.innerLowerRight()});
        }
        return;
    }
}

} // namespace

std::vector<QPoint> SideFormOutline(const ColorButtonSides &Sides, const TRect &Client, int Edge)
{
    const auto [L, T, R, B] = Client;
    const int m = (B - T) / 2;
    std::vector<QPoint> points = leftEndOutline(Sides.Left, L, T, B, Edge, m);
    const std::vector<QPoint> right = rightEndOutline(Sides.Right, R, T, B, Edge, m);
    points.insert(points.end(), right.begin(), right.end());
    return points;
}

std::vector<SideFormLine> SideFormBand(const ColorButtonSides &Sides, const TRect &Pass, int Edge, int BevelWidth,
                                       int K, int I)
{
    const BandPoints p{Pass.Left, Pass.Top, Pass.Right, Pass.Bottom, Edge, I / 2, I, K, K / 2,
                       BevelWidth, (Pass.Bottom - Pass.Top) / 2};
    BandLines out;
    leftEndBand(out, Sides.Left, p);
    rightEndBand(out, Sides.Right, p);
    out.a({p.innerUpperLeft(), p.innerUpperRight()});
    out.b({p.innerLowerRight(), p.innerLowerLeft()});
    return out.take();
}
