/*
 * Holds one picture in one of two forms. The one-byte-per-pixel form is used when
 * IndexedSurface::of accepts the picture; otherwise the 32-bit picture is kept as given. The
 * picture is cut into a grid of rows_ x cols_ cells. Cells are cut lazily by graphicCell into
 * cells_ and kept there. Any change of picture, rows or cols empties cells_, so the cells are cut
 * again from the new grid.
 */
#include "platform/ui/controls/picture_clip.h"

#include <algorithm>

#include "platform/gfx/raster.h"
#include "platform/runtime/error.h"

namespace qf::ui {

PictureClip::PictureClip(Control* parent, std::string name) : Control(parent, std::move(name)) { setTabStop(false); }

Picture PictureClip::picture() const {
    // Converting the indexed form makes a new picture on each call, so callers that need it often
    // should keep the result.
    if (indexed_) return makePicture(indexed_->toSurface());
    return picture_;
}

Surface PictureClip::pictureSurface() const {
    if (indexed_) return indexed_->toSurface();
    if (picture_) return *picture_;
    return {};
}

void PictureClip::setPicture(Picture p) {
    // The old picture and its cells go first; a null picture leaves the clip empty.
    clearPicture();
    if (!p) return;
    // The indexed form is tried first, and the 32-bit picture is kept only when that form is not
    // possible.
    indexed_ = IndexedSurface::of(*p);
    if (!indexed_) picture_ = std::move(p);
}

void PictureClip::setPictureRows(int width, int height, const std::function<const Pixel*(int)>& row) {
    // Both candidate forms are built before clearPicture runs, so `row` may still read this clip's
    // current picture for every row.
    std::optional<IndexedSurface> indexed = IndexedSurface::ofRows(width, height, row);
    Picture picture;
    if (!indexed) {
        // The 32-bit copy is made only when the indexed form failed, so a picture that fits in the
        // indexed form is never held whole at 32 bits.
        Surface whole = Surface::forOverwrite(width, height);
        for (int y = 0; y < height; ++y) std::copy_n(row(y), width, whole.row(y));
        picture = makePicture(std::move(whole));
    }
    clearPicture();
    indexed_ = std::move(indexed);
    picture_ = std::move(picture);
}

void PictureClip::clearPicture() {
    picture_.reset();
    indexed_.reset();
    cells_.clear();
}

void PictureClip::setRows(int n) {
    // Rows and columns must be at least 1, which also keeps the divisions in cellWidth and
    // cellHeight from dividing by zero.
    if (n < 1) raiseError(kErrInvalidPropertyValue);
    rows_ = n;
    cells_.clear();
}

void PictureClip::setCols(int n) {
    if (n < 1) raiseError(kErrInvalidPropertyValue);
    cols_ = n;
    cells_.clear();
}

int PictureClip::pictureWidth() const { return indexed_ ? indexed_->width() : picture_ ? picture_->width() : 0; }
int PictureClip::pictureHeight() const { return indexed_ ? indexed_->height() : picture_ ? picture_->height() : 0; }

// Integer division drops the remainder, so a 100-pixel-wide picture in 3 columns gives 33-pixel
// cells and leaves the last column of pixels unused.
int PictureClip::cellWidth() const { return pictureWidth() / cols_; }
int PictureClip::cellHeight() const { return pictureHeight() / rows_; }

Rect PictureClip::cellRect(int index) const {
    if (!hasPicture() || index < 0 || index >= rows_ * cols_ || cellWidth() <= 0 || cellHeight() <= 0)
        raiseError(381, "Invalid property array index");
    const int w = cellWidth(), h = cellHeight();
    // Cells are numbered row by row. With 4 columns and 20 x 10 cells, index 6 is at column 2, row
    // 1, giving {40, 10, 20, 10}.
    return {(index % cols_) * w, (index / cols_) * h, w, h};
}

void PictureClip::copyPart(const Rect& part, Surface& into) const {
    if (indexed_) {
        indexed_->copyTo(part, into);
        return;
    }
    const Rect r = part.intersect({0, 0, pictureWidth(), pictureHeight()});
    // The target keeps its memory when it already has the clipped size, and is only resized
    // otherwise.
    if (into.width() != r.w || into.height() != r.h) into.resizeForOverwrite(r.w, r.h);
    if (picture_) blit(into, 0, 0, *picture_, r);
}

Picture PictureClip::graphicCell(int index) const {
    const Rect cell = cellRect(index);
    // Cells are cut once and shared: a picture never changes.
    if (cells_.empty()) cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    Picture& cached = cells_[static_cast<std::size_t>(index)];
    if (!cached) {
        Surface cut;
        copyPart(cell, cut);
        cached = makePicture(std::move(cut));
    }
    return cached;
}

void PictureClip::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    clearPicture();
    rows_ = cols_ = 1;
}

}  // namespace qf::ui
