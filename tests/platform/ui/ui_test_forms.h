// Small forms shared by the window-system tests.
#pragma once

#include "platform/ui/ui.h"

namespace qf::ui::fixtures {

// A borderless form at a given place and size with a background colour.
class PlainForm : public Form {
public:
    PlainForm(int x, int y, int w, int h, Color back) : x_(x), y_(y), w_(w), h_(h), back_(back) { design(); }

protected:
    void design() override {
        setBorderStyle(BorderStyle::None);
        setStartUpPosition(StartUpPosition::Manual);
        move(static_cast<float>(x_), static_cast<float>(y_));
        setClientSize(w_, h_);
        setBackColor(back_);
    }

private:
    int x_, y_, w_, h_;
    Color back_;
};

}  // namespace qf::ui::fixtures
