/*
 * Draws one of the shape kinds inside the control's rectangle in three layers: the back colour
 * when opaque, then the solid fill when the fill style is 0, then the outline. Each setter stores
 * its value and repaints, and setBorderWidth clamps negative widths to 0. Square, Circle and
 * RoundedSquare are drawn in the largest square centred in the rectangle. Oval and Circle use
 * ellipses, and every other kind, including the rounded ones, uses plain rectangles.
 */
#include "platform/ui/controls/shape.h"

#include <algorithm>

#include "platform/gfx/draw.h"

namespace qf::ui {

Shape::Shape(Control* parent, std::string name) : Control(parent, std::move(name)) { setTabStop(false); }

void Shape::setShape(ShapeKind k) {
    kind_ = k;
    invalidateSelf();
}
void Shape::setBorderColor(Color c) {
    borderColor_ = c;
    invalidateSelf();
}
void Shape::setBorderWidth(int w) {
    // A negative width is stored as 0, which paint treats as no outline.
    borderWidth_ = std::max(0, w);
    invalidateSelf();
}
void Shape::setBorderStyle(int s) {
    borderStyle_ = s;
    invalidateSelf();
}
void Shape::setFillStyle(int s) {
    fillStyle_ = s;
    invalidateSelf();
}
void Shape::setFillColor(Color c) {
    fillColor_ = c;
    invalidateSelf();
}
void Shape::setBackStyle(BackStyle b) {
    backStyle_ = b;
    invalidateSelf();
}
void Shape::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}

void Shape::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    Rect box{x, y, r.w, r.h};
    const bool square = kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle || kind_ == ShapeKind::RoundedSquare;
    if (square) {
        const int side = std::min(r.w, r.h);
        // The square kinds are centred on the shorter side. For example, a 40 x 20 control gives a
        // 20 x 20 box at x + 10, y.
        box = {x + (r.w - side) / 2, y + (r.h - side) / 2, side, side};
    }
    const bool round = kind_ == ShapeKind::Oval || kind_ == ShapeKind::Circle;
    auto fill = [&](Pixel p) {
        if (round)
            fillEllipse(target, box, p, DrawMode::CopyPen, &clip);
        else
            fillRect(target, box, p, DrawMode::CopyPen, &clip);
    };
    if (backStyle_ == BackStyle::Opaque) fill(toPixel(backColor_));
    // The fill style is the reverse of what the name suggests: 0 is solid in FillColor, and any
    // other value leaves the back showing.
    if (fillStyle_ == 0) fill(toPixel(fillColor_));
    // The outline is drawn last so it stays on top of both fills, and only when it is both on and
    // wider than 0.
    if (borderStyle_ != 0 && borderWidth_ > 0) {
        const Pen pen{toPixel(borderColor_), borderWidth_, DrawMode::CopyPen};
        if (round)
            drawEllipse(target, box, pen, &clip);
        else
            drawRect(target, box, pen, &clip);
    }
}

void Shape::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    kind_ = ShapeKind::Rectangle;
    borderColor_ = 0x80000008;
    borderWidth_ = 1;
    borderStyle_ = 1;
    fillStyle_ = 1;
    fillColor_ = 0;
    backStyle_ = BackStyle::Transparent;
    backColor_ = 0x80000005;
}

}  // namespace qf::ui
