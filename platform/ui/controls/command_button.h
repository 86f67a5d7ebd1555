// The command button: a push button with a caption. Click comes when the
// left button is released over it, when Space is pressed while it has the
// focus, or when Enter (Default) or Esc (Cancel) is pressed on its form.
#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace qf::ui {

class CommandButton : public Control {
public:
    explicit CommandButton(Control* parent, std::string name = {});

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    // Clicks the button (as assigning True to its value does).
    void performClick() override;

    // ---- window manager ----
    bool canTakeFocus() const override { return true; }
    bool wantsDblClick() const override { return false; }
    bool isPushButton() const override { return true; }
    bool isDefaultButton() const override { return default_; }
    bool isCancelButton() const override { return cancel_; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void handleMouseDown(int button, int shift, int x, int y) override;
    void handleMouseMove(int buttons, int shift, int x, int y) override;
    void handleMouseUp(int button, int shift, int x, int y, bool inside) override;
    void handleKeyDown(int keyCode, int shift) override;
    void resetToDefaults() override;

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
    FontDesc font_;
    Color backColor_ = 0x8000000F;
    bool pressed_ = false;
    bool tracking_ = false;
};

}  // namespace qf::ui
