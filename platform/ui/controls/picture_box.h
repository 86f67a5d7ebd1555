// The picture box: a canvas control (see canvas.h) with an optional
// border, sizing itself to its picture when AutoSize is on, and a
// container for other controls.
#pragma once

#include <string>

#include "platform/ui/canvas.h"

namespace qf::ui {

// Border: none, or a single line (3D sunken, or flat one pixel).
enum class ControlBorder { None = 0, FixedSingle = 1 };
enum class Appearance { Flat = 0, ThreeD = 1 };

class PictureBox : public Canvas {
public:
    explicit PictureBox(Control* parent, std::string name = {});

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    ControlBorder borderStyle() const { return border_; }
    void setBorderStyle(ControlBorder b);
    Appearance appearance() const { return appearance_; }
    void setAppearance(Appearance a);

    void setPicture(Picture p) override;

    // ---- window manager ----
    Rect clientArea() const override;
    bool canTakeFocus() const override { return true; }
    void resetToDefaults() override;

protected:
    void paintFrame(Surface& target, int x, int y, const Rect& clip) override;

private:
    int borderWidth() const;
    void fitToPicture();

    bool autoSize_ = false;
    ControlBorder border_ = ControlBorder::FixedSingle;
    Appearance appearance_ = Appearance::ThreeD;
};

}  // namespace qf::ui
