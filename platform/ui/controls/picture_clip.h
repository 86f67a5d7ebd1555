// The picture clip: cuts its picture into Rows x Cols cells of equal size
// (CellWidth x CellHeight, the picture's size divided by the columns and
// rows, remainders dropped). GraphicCell(i) is the picture of cell i, cells
// numbered from 0 row by row from the top-left; each cell is cut once and
// then shared until releaseCells(). It is never shown.
//
// A picture of at most 256 colours is kept in one byte a pixel (the
// player's strips: a quarter of their memory), the same pixels as given;
// its cells are cut in 32 bits. A user of many clips in turn lets the cells
// of the clip it stops using go (releaseCells), so that only the cells in
// use are held twice.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/indexed_surface.h"
#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace qf::ui {

class PictureClip final : public Control {
public:
    explicit PictureClip(Control* parent, std::string name = {});

    // The picture with the pixels it was given (a new copy each call when it
    // is kept in one byte a pixel); none when no picture is set.
    Picture picture() const;
    // The same pixels as a surface of the caller's own, to change (empty
    // when no picture is set).
    Surface pictureSurface() const;
    bool hasPicture() const { return picture_ != nullptr || indexed_.has_value(); }
    void setPicture(Picture p);
    // Sets the picture of `width` x `height` pixels whose row y `row(y)`
    // gives (valid until its next call), made a row at a time: one of at
    // most 256 colours is never held in 32 bits whole. `row` may read this
    // clip's picture: it is replaced once every row is read.
    void setPictureRows(int width, int height, const std::function<const Pixel*(int)>& row);
    int pictureWidth() const;
    int pictureHeight() const;
    // The pixels of `part`, clipped to the picture, into `into`, which takes
    // the clipped part's size (keeping its memory when it has that size).
    void copyPart(const Rect& part, Surface& into) const;
    int rows() const { return rows_; }
    // At least 1; less raises 380.
    void setRows(int n);
    int cols() const { return cols_; }
    void setCols(int n);
    int cellWidth() const;
    int cellHeight() const;
    // A cell number outside 0 .. Rows x Cols - 1, or no picture, raises 381.
    Picture graphicCell(int index) const;
    // Lets go of the cells cut so far; the next graphicCell cuts afresh.
    void releaseCells() { cells_.clear(); }

    // ---- window manager ----
    bool isRuntimeVisible() const override { return false; }
    bool acceptsMouse() const override { return false; }
    bool isWindowed() const override { return false; }
    void resetToDefaults() override;
    void onFormUnloaded() override { clearPicture(); }

private:
    void clearPicture();
    // The cell's place in the picture; raises 381 for a bad index.
    Rect cellRect(int index) const;

    Picture picture_;                        // a picture of more than 256 colours
    std::optional<IndexedSurface> indexed_;  // or the picture in one byte a pixel
    int rows_ = 1;
    int cols_ = 1;
    mutable std::vector<Picture> cells_;  // cut on first use
};

}  // namespace qf::ui
