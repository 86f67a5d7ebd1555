// The picture button of the game's own windows: a caption (text, or one
// glyph of a symbol font) over its container's picture, in ForeColor, or in
// DisabledColor while disabled. Click comes when the left button is
// released over it; Hover comes on every pointer move over it. It shows a
// thin raised bevel while the pointer is over it and a sunken one while it
// is pressed; with BackStyle opaque it fills its face with BackColor.
// It does not take the keyboard focus.
#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace qf::ui {

class PictureButton : public Control {
public:
    explicit PictureButton(Control* parent, std::string name = {});

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    Color disabledColor() const { return disabledColor_; }
    void setDisabledColor(Color c);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle b);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);

    // Button, shift mask, x, y (pixels in the button).
    Event<int, int, float, float> Hover;

    // ---- window manager ----
    bool wantsDblClick() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void handleMouseDown(int button, int shift, int x, int y) override;
    void handleMouseMove(int buttons, int shift, int x, int y) override;
    void handleMouseUp(int button, int shift, int x, int y, bool inside) override;
    void handleMouseLeave() override;
    void resetToDefaults() override;

private:
    std::string caption_;
    FontDesc font_;
    Color foreColor_ = 0;
    Color disabledColor_ = 0x808080;
    BackStyle backStyle_ = BackStyle::Transparent;
    Color backColor_ = 0x8000000F;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace qf::ui
