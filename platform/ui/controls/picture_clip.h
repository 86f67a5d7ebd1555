// The picture clip: cuts its picture into Rows x Cols cells of equal size
// (CellWidth x CellHeight, the picture's size divided by the columns and
// rows, remainders dropped). GraphicCell(i) is the picture of cell i, cells
// numbered from 0 row by row from the top-left; each cell is cut once and
// then shared. It is never shown.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace qf::ui {

class PictureClip final : public Control {
public:
    explicit PictureClip(Control* parent, std::string name = {});

    const Picture& picture() const { return picture_; }
    void setPicture(Picture p) {
        picture_ = std::move(p);
        cells_.clear();
    }
    int rows() const { return rows_; }
    // At least 1; less raises 380.
    void setRows(int n);
    int cols() const { return cols_; }
    void setCols(int n);
    int cellWidth() const;
    int cellHeight() const;
    // A cell number outside 0 .. Rows x Cols - 1, or no picture, raises 381.
    Picture graphicCell(int index) const;

    // ---- window manager ----
    bool isRuntimeVisible() const override { return false; }
    bool acceptsMouse() const override { return false; }
    bool isWindowed() const override { return false; }
    void resetToDefaults() override;
    void onFormUnloaded() override {
        picture_.reset();
        cells_.clear();
    }

private:
    Picture picture_;
    int rows_ = 1;
    int cols_ = 1;
    mutable std::vector<Picture> cells_;  // cut on first use
};

}  // namespace qf::ui
