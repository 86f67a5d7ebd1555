// The shape control: a rectangle, square, oval or circle drawn on its
// container, with an outline and an optional fill. It takes no input.
#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace qf::ui {

enum class ShapeKind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };

class Shape : public Control {
public:
    explicit Shape(Control* parent, std::string name = {});

    ShapeKind shape() const { return kind_; }
    void setShape(ShapeKind k);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    // Outline drawn (1) or not (0).
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int s);
    // Fill: 0 solid in FillColor, 1 none.
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int s);
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle b);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);

    // ---- window manager ----
    bool isWindowed() const override { return false; }
    bool acceptsMouse() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;

private:
    ShapeKind kind_ = ShapeKind::Rectangle;
    Color borderColor_ = 0x80000008;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
    int fillStyle_ = 1;
    Color fillColor_ = 0;
    BackStyle backStyle_ = BackStyle::Transparent;
    Color backColor_ = 0x80000005;
};

}  // namespace qf::ui
