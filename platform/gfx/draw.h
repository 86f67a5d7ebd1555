// Drawing primitives for controls and pictures: lines, rectangles,
// ellipses and polygons, each clipped to the surface and an optional clip
// rectangle, each pixel touched at most once per call (so that the
// inverting and XOR modes give clean results).
//
// A draw mode combines the pen colour with the pixel underneath, as the
// classic sixteen binary raster operations do; the values are the classic
// draw-mode numbers (13 is a plain copy of the pen, 6 inverts, 7 XORs).
#pragma once

#include <cstdint>
#include <span>

#include "platform/gfx/surface.h"

namespace qf {

enum class DrawMode : int {
    Blackness = 1,     // 0
    NotMergePen = 2,   // NOT (pen OR dest)
    MaskNotPen = 3,    // NOT pen AND dest
    NotCopyPen = 4,    // NOT pen
    MaskPenNot = 5,    // pen AND NOT dest
    Invert = 6,        // NOT dest
    XorPen = 7,        // pen XOR dest
    NotMaskPen = 8,    // NOT (pen AND dest)
    MaskPen = 9,       // pen AND dest
    NotXorPen = 10,    // NOT (pen XOR dest)
    Nop = 11,          // dest
    MergeNotPen = 12,  // NOT pen OR dest
    CopyPen = 13,      // pen
    MergePenNot = 14,  // pen OR NOT dest
    MergePen = 15,     // pen OR dest
    Whiteness = 16,    // all colour bits
};

// The raster-operation code (raster.h) that applies a draw mode with the
// pen as the brush. Values outside 1..16 give CopyPen.
std::uint32_t ropForDrawMode(DrawMode mode);

struct Pen {
    Pixel color = 0;
    int width = 1;  // values below 1 count as 1
    DrawMode mode = DrawMode::CopyPen;
};

struct PointF {
    double x = 0;
    double y = 0;
};

// A line from (x0, y0) to (x1, y1), both ends included. A wider pen is a
// square of pen.width pixels centred on each point of the line.
void drawLine(Surface& s, int x0, int y0, int x1, int y1, const Pen& pen = {}, const Rect* clip = nullptr);

// The outline of r, pen.width pixels thick, inside r. Clipped in 64 bits,
// so r may reach far beyond an int (WideRect).
void drawRect(Surface& s, const WideRect& r, const Pen& pen = {}, const Rect* clip = nullptr);

// Fills r in the draw mode (Invert ignores the colour); r as in drawRect.
void fillRect(Surface& s, const WideRect& r, Pixel color, DrawMode mode = DrawMode::CopyPen,
              const Rect* clip = nullptr);

// The ellipse inscribed in `bounds`: its outline, pen.width pixels thick
// inside the bounds, or its filled area.
void drawEllipse(Surface& s, const Rect& bounds, const Pen& pen = {}, const Rect* clip = nullptr);
void fillEllipse(Surface& s, const Rect& bounds, Pixel color, DrawMode mode = DrawMode::CopyPen,
                 const Rect* clip = nullptr);

// A circle of the given radius around a pixel: the ellipse in the square
// of side 2 * radius + 1 centred on it.
void drawCircle(Surface& s, int cx, int cy, int radius, const Pen& pen = {}, const Rect* clip = nullptr);
void fillCircle(Surface& s, int cx, int cy, int radius, Pixel color, DrawMode mode = DrawMode::CopyPen,
                const Rect* clip = nullptr);

// Fills a polygon (even-odd rule) given in pixel coordinates, where pixel
// (x, y) spans x..x+1 and y..y+1: a pixel is filled when its centre lies
// inside.
void fillPolygon(Surface& s, std::span<const PointF> points, Pixel color, DrawMode mode = DrawMode::CopyPen,
                 const Rect* clip = nullptr);

}  // namespace qf
