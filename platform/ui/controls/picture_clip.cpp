#include "platform/ui/controls/picture_clip.h"

#include "platform/gfx/raster.h"
#include "platform/runtime/error.h"

namespace qf::ui {

PictureClip::PictureClip(Control* parent, std::string name) : Control(parent, std::move(name)) { setTabStop(false); }

void PictureClip::setRows(int n) {
    if (n < 1) raiseError(kErrInvalidPropertyValue);
    rows_ = n;
}

void PictureClip::setCols(int n) {
    if (n < 1) raiseError(kErrInvalidPropertyValue);
    cols_ = n;
}

int PictureClip::cellWidth() const { return picture_ ? picture_->width() / cols_ : 0; }
int PictureClip::cellHeight() const { return picture_ ? picture_->height() / rows_ : 0; }

Picture PictureClip::graphicCell(int index) const {
    if (!picture_ || index < 0 || index >= rows_ * cols_ || cellWidth() <= 0 || cellHeight() <= 0)
        raiseError(381, "Invalid property array index");
    const int w = cellWidth(), h = cellHeight();
    Surface cell(w, h);
    blit(cell, 0, 0, *picture_, {(index % cols_) * w, (index / cols_) * h, w, h});
    return makePicture(std::move(cell));
}

void PictureClip::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    picture_.reset();
    rows_ = cols_ = 1;
}

}  // namespace qf::ui
