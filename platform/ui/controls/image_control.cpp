/*
 * Shows a picture inside an optional 2-pixel sunken border. The picture is either copied at its
 * own size from the inner top-left or stretched over the inner box, and is clipped to that box.
 * Unless stretching, setting a picture resizes the control to the picture plus the border.
 */
#include "platform/ui/controls/image_control.h"

#include "platform/gfx/raster.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

ImageControl::ImageControl(Control* parent, std::string name) : Control(parent, std::move(name)) { setTabStop(false); }

void ImageControl::setPicture(Picture p) {
    picture_ = std::move(p);
    if (picture_ && !stretch_) {
        const int b = border_ ? 2 : 0;
        move(left(), top(), static_cast<float>(picture_->width() + 2 * b), static_cast<float>(picture_->height() + 2 * b));
    }
    invalidateSelf();
}

void ImageControl::setStretch(bool on) {
    stretch_ = on;
    // Turning stretch off reapplies the current picture, so the control returns to the picture's
    // size.
    if (!on && picture_) setPicture(picture_);
    invalidateSelf();
}

void ImageControl::setBorder(bool on) {
    border_ = on;
    invalidateSelf();
}

void ImageControl::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    Rect box{x, y, r.w, r.h};
    if (border_) {
        drawSunken(target, box, clip);
        box = {x + 2, y + 2, r.w - 4, r.h - 4};
    }
    if (!picture_ || picture_->empty()) return;
    const Rect c = clip.intersect(box);
    if (stretch_)
        stretchBlit(target, box, *picture_, picture_->bounds(), rop::kSrcCopy, &c);
    else
        blit(target, box.x, box.y, *picture_, picture_->bounds(), rop::kSrcCopy, &c);
}

void ImageControl::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    picture_.reset();
    stretch_ = false;
    border_ = false;
}

}  // namespace qf::ui
