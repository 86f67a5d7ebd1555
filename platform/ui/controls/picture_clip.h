// The picture clip: cuts its picture into Rows x Cols cells of equal size
// (CellWidth x CellHeight, the picture's size divided by the columns and
// rows, remainders dropped). GraphicCell(i) is a copy of cell i, cells
// numbered from 0 row by row from the top-left. It is never shown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace qf::ui {

class PictureClip final : public Control {
public:
    explicit PictureClip(Control* parent, std::string name = {});

    const Picture& picture() const { return picture_; }
    void setPicture(Picture p) { picture_ = std::move(p); }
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
    void onFormUnloaded() override { picture_.reset(); }

private:
    Picture picture_;
    int rows_ = 1;
    int cols_ = 1;
};

// The system-information control: the operating system's version and build
// as this platform reports them, and the width of a scroll bar.
class SysInfo final : public Control {
public:
    explicit SysInfo(Control* parent, std::string name = {}) : Control(parent, std::move(name)) {}

    // Version 5.0, build 2600: a modern system in the game's terms (4.1 and
    // above take the game's default settings).
    float osVersion() const { return 5.0f; }
    std::int16_t osBuild() const { return 2600; }
    // The width of a vertical scroll bar in twips.
    int scrollBarSize() const;

    bool isRuntimeVisible() const override { return false; }
    bool acceptsMouse() const override { return false; }
    bool isWindowed() const override { return false; }
};

}  // namespace qf::ui
