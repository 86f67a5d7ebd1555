// The image control: shows a picture on its container, at the picture's
// size (the control takes that size) or stretched to the control.
#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace qf::ui {

class ImageControl : public Control {
public:
    explicit ImageControl(Control* parent, std::string name = {});

    const Picture& picture() const { return picture_; }
    void setPicture(Picture p);
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    bool border() const { return border_; }
    void setBorder(bool on);

    // ---- window manager ----
    bool isWindowed() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;

private:
    Picture picture_;
    bool stretch_ = false;
    bool border_ = false;
};

}  // namespace qf::ui
