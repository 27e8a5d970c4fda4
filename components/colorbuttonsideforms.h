#pragma once
// The left and right ends of a colour button of variable shape: the corner points of its
// outline and the lines of each bevel band, as plain geometry.
#include <QPoint>

#include <vector>

#include "components/gengraf.h"

enum TColorButtonSideForm { fdRect, fdTriangle, fdDiagonal };
enum TColorButtonSideColor { fdOpen, fdClosed };
enum TColorButtonSideStyle { fdConvex, fdConcave };

struct ColorButtonSide
{
    TColorButtonSideForm Form = fdRect;
    TColorButtonSideColor Side = fdClosed;
    TColorButtonSideStyle Style = fdConvex;
};

struct ColorButtonSides
{
    ColorButtonSide Left;
    ColorButtonSide Right;
};

// The outline polygon over the client rectangle: the left end bottom to top, then the right end
// top to bottom. Edge is the depth of a pointed or slanted end.
std::vector<QPoint> SideFormOutline(const ColorButtonSides &Sides, const TRect &Client, int Edge);

// A polyline of a band, in the band's first colour (A) or its second (B).
struct SideFormLine
{
    std::vector<QPoint> points;
    bool colorB = false;
    friend bool operator==(const SideFormLine &, const SideFormLine &) = default;
};

// The lines of band K drawn with inset I on Pass (the pass rectangle with Right and Bottom
// already lowered by one): left end, right end, then the top and bottom edges. BevelWidth is
// the button's bevel width, which the open ends are measured from.
std::vector<SideFormLine> SideFormBand(const ColorButtonSides &Sides, const TRect &Pass, int Edge, int BevelWidth,
                                       int K, int I);
