// The line control: a straight line between two points of its container,
// drawn on the container. It takes no input.
#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace qf::ui {

class LineControl : public Control {
public:
    explicit LineControl(Control* parent, std::string name = {});

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    Color borderColor() const { return color_; }
    void setBorderColor(Color c);
    int borderWidth() const { return width_; }
    void setBorderWidth(int w);

    // ---- window manager ----
    bool isWindowed() const override { return false; }
    bool acceptsMouse() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;

private:
    void fitBounds();

    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color color_ = 0x80000008;
    int width_ = 1;
};

}  // namespace qf::ui
