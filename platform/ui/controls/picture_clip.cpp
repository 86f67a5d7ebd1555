#include "platform/ui/controls/picture_clip.h"

#include "platform/gfx/raster.h"
#include "platform/runtime/error.h"

namespace qf::ui {

PictureClip::PictureClip(Control* parent, std::string name) : Control(parent, std::move(name)) { setTabStop(false); }

void PictureClip::setRows(int n) {
    if (n < 1) raiseError(kErrInvalidPropertyValue);
    rows_ = n;
    cells_.clear();
}

void PictureClip::setCols(int n) {
    if (n < 1) raiseError(kErrInvalidPropertyValue);
    cols_ = n;
    cells_.clear();
}

int PictureClip::cellWidth() const { return picture_ ? picture_->width() / cols_ : 0; }
int PictureClip::cellHeight() const { return picture_ ? picture_->height() / rows_ : 0; }

Picture PictureClip::graphicCell(int index) const {
    if (!picture_ || index < 0 || index >= rows_ * cols_ || cellWidth() <= 0 || cellHeight() <= 0)
        raiseError(381, "Invalid property array index");
    // Cells are cut once and shared: a picture never changes.
    if (cells_.empty()) cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    Picture& cached = cells_[static_cast<std::size_t>(index)];
    if (!cached) {
        const int w = cellWidth(), h = cellHeight();
        Surface cell(w, h);
        blit(cell, 0, 0, *picture_, {(index % cols_) * w, (index / cols_) * h, w, h});
        cached = makePicture(std::move(cell));
    }
    return cached;
}

void PictureClip::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    picture_.reset();
    rows_ = cols_ = 1;
    cells_.clear();
}

}  // namespace qf::ui
