// The frame: a captioned, etched border that holds other controls (their
// places are relative to the frame's top-left corner). A disabled frame
// passes no input to what it holds.
#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace qf::ui {

class Frame : public Control {
public:
    explicit Frame(Control* parent, std::string name = {});

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);

    // ---- window manager ----
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;

private:
    std::string caption_;
    Color backColor_ = 0x8000000F;
    Color foreColor_ = 0x80000012;
    FontDesc font_;
};

}  // namespace qf::ui
