#pragma once
// Colour and drawing routines of the owner-drawn controls: colour channels and steps, the
// hue/luminance/saturation model on a scale of 240, two-colour gradients, stepped bevels and
// whole-bitmap operations. Geometry is planned as plain lists of primitives (testable without a
// display) and painted by one small adapter that follows GDI conventions.
#include "platform/colorref.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <variant>
#include <vector>

class QPainter;

using TColor = platform::ColorRef;

// Left, Top, Right, Bottom with Right and Bottom exclusive, as device contexts count them.
struct TRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    static TRect fromQRect(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    // The same pixels as a QRect, with an inverted rectangle normalised.
    QRect toQRect() const;
    friend bool operator==(const TRect &, const TRect &) = default;
};

struct THLSColor
{
    std::uint8_t H = 0; // 0..239
    std::uint8_t L = 0; // 0..240
    std::uint8_t S = 0; // 0..240
    friend bool operator==(const THLSColor &, const THLSColor &) = default;
};

enum TGradStyle {
    gsCornerTopLeft, gsCornerTopRight, gsCornerBottomRight, gsCornerBottomLeft, gsDiagonalRising,
    gsDiagonalFalling, gsSymmetric, gsHorizontal, gsPyramid, gsVertical, gs3D,
};

enum TPanelShape { psRect, psRoundRect, psEllipse };

// Primitives of a drawing plan. Fills have no outline; lines are one pixel wide and leave out
// their end point.
struct FillRectOp
{
    TRect rect;
    TColor color;
    friend bool operator==(const FillRectOp &, const FillRectOp &) = default;
};
struct FillPolygonOp
{
    std::vector<QPoint> points;
    TColor color;
    friend bool operator==(const FillPolygonOp &, const FillPolygonOp &) = default;
};
struct LineOp
{
    QPoint from;
    QPoint to;
    TColor color;
    friend bool operator==(const LineOp &, const LineOp &) = default;
};
// psRect: the open polyline (L,B) (L,T) (R,T) (R,B) (L,B); psRoundRect and psEllipse: the
// closed shape, its inside filled with the painter's current brush.
struct OutlineOp
{
    TPanelShape shape;
    TRect rect;
    int radius;
    int penWidth;
    TColor color;
    int radiusY = -1; // the corner ellipse's height where it differs from its width
    friend bool operator==(const OutlineOp &, const OutlineOp &) = default;
};
// An arc of the ellipse in rect, counter-clockwise from the ray towards start to the ray
// towards end, both rays leaving the ellipse's centre.
struct ArcOp
{
    TRect rect;
    QPoint start;
    QPoint end;
    int penWidth;
    TColor color;
    friend bool operator==(const ArcOp &, const ArcOp &) = default;
};
using DrawOp = std::variant<FillRectOp, FillPolygonOp, LineOp, OutlineOp, ArcOp>;
using DrawPlan = std::vector<DrawOp>;

void ColorToRGBParts(TColor Color, std::int32_t &R, std::int32_t &G, std::int32_t &B);
void ColorStepDelta(std::int32_t N, TColor Color1, TColor Color2, float &dR, float &dG, float &dB);
void ColorAtStep(std::int32_t N, std::int32_t Step, TColor Color1, TColor Color2, std::int32_t &R,
                 std::int32_t &G, std::int32_t &B);

int HueChannel(int M1, int M2, int Hue);
TColor HLSToRGB(std::uint8_t H, std::uint8_t L, std::uint8_t S);
THLSColor RGBToHLS(TColor Color);

DrawPlan GradientPlan(const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style);
DrawPlan FillRectByKindPlan(const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style, bool Symmetric);
DrawPlan BevelBandsPlan(TRect Rect, TColor Color1, TColor Color2, std::int32_t N, std::int32_t Radius,
                        std::int32_t Shape, std::int32_t D, bool InsideEdges);

// The polyline through points as separate lines; each line leaves out its end point, so the
// whole polyline leaves out its last pixel only.
void AddPolyline(DrawPlan &Plan, const std::vector<QPoint> &Points, TColor Color);
// One band of a raised or sunken rectangle on the pixel box (L, T)..(R, B), both corners
// inclusive: left and top edges in TopColor, right and bottom edges in BottomColor.
void AddRectBand(DrawPlan &Plan, const TRect &Box, TColor TopColor, TColor BottomColor);
// Width nested bands of AddRectBand on Rect (Right and Bottom exclusive), shrinking by one
// after each; Rect is left shrunk by Width.
DrawPlan Frame3DPlan(TRect &Rect, TColor TopColor, TColor BottomColor, int Width);

// A closed figure as region functions of a device context build it: Right and Bottom
// exclusive; Polygon uses its points with winding fill; RoundRect's radius is the width and
// height of its corner ellipses.
struct RegionShape
{
    enum Kind { Rect, Polygon, Ellipse, RoundRect };
    Kind kind = Rect;
    TRect rect;
    int radius = 0;
    std::vector<QPoint> points;
    int radiusY = -1; // the corner ellipse's height where it differs from its width
    friend bool operator==(const RegionShape &, const RegionShape &) = default;
};
QRegion ShapeRegion(const RegionShape &Shape);
// The outline of a rectangle, rounded rectangle or ellipse on r (Right and Bottom exclusive), as
// a device context draws it with a pen of PenWidth.
OutlineOp ShapeOutline(TPanelShape Shape, const TRect &r, int Radius, int PenWidth, TColor Color, int RadiusY = -1);
// Pure black is drawn as the nearest other colour, as the labels and lamps have always drawn it.
inline TColor VisibleBlack(TColor c) { return c == 0x000000 ? 0x000001 : c; }
inline void ShrinkRect(TRect &r, int By)
{
    r.Left += By;
    r.Top += By;
    r.Right -= By;
    r.Bottom -= By;
}
void FillRegion(QPainter &Painter, const QRegion &Region, TColor Color);

// Paints a plan with antialiasing off; system colours are resolved here. The painter's brush
// is restored afterwards, its pen is left as the last primitive set it.
void PaintPlan(QPainter &Painter, const DrawPlan &Plan);

void GradientFillRect(QPainter &DC, const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style);
void FillRectByKind(QPainter &DC, const TRect &Rect, TColor Color1, TColor Color2, TGradStyle Style,
                    bool Symmetric);
void DrawBevelBands(QPainter &Canvas, TRect Rect, TColor Color1, TColor Color2, std::int32_t N,
                    std::int32_t Radius, std::int32_t Shape, std::int32_t D, bool InsideEdges);

// Writes the source with its luminance raised by Amount into Dest (turned 24-bit). Only the
// pixels that both images have are written; a null image on either side writes nothing.
void BitmapAddLuminance(const QImage &Source, int Amount, QImage &Dest);
// Turns the image grey in place and returns it; nullptr for nullptr.
QImage *BitmapToGrayScale(QImage *Bitmap);
