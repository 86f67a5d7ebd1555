// The check box and the option button: a caption beside a box (ticked or
// not) or a round button (chosen or not). Changing the value, by the user
// or from the program, raises Click. Option buttons form a group per
// container: choosing one clears the others of its container.
#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"

namespace qf::ui {

// The common look and behaviour of the two.
class ToggleControl : public Control {
public:
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);

    // ---- window manager ----
    bool canTakeFocus() const override { return true; }
    bool wantsDblClick() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void handleMouseDown(int button, int shift, int x, int y) override;
    void handleMouseUp(int button, int shift, int x, int y, bool inside) override;
    void handleKeyDown(int keyCode, int shift) override;
    void resetToDefaults() override;

protected:
    ToggleControl(Control* parent, std::string name, bool round);
    virtual void userToggle() = 0;
    virtual int mark() const = 0;  // 0 none, 1 ticked/chosen, 2 greyed

private:
    std::string caption_;
    Color backColor_ = 0x8000000F;
    Color foreColor_ = 0x80000012;
    FontDesc font_;
    bool round_;
    bool pressed_ = false;
};

class CheckBox final : public ToggleControl {
public:
    explicit CheckBox(Control* parent, std::string name = {});

    // 0 unticked, 1 ticked, 2 greyed.
    int value() const { return value_; }
    void setValue(int v);

    void resetToDefaults() override;

protected:
    void userToggle() override { setValue(value_ == 1 ? 0 : 1); }
    int mark() const override { return value_; }

private:
    int value_ = 0;
};

class OptionButton final : public ToggleControl {
public:
    explicit OptionButton(Control* parent, std::string name = {});

    bool value() const { return value_; }
    void setValue(bool v);

    void resetToDefaults() override;

protected:
    void userToggle() override { setValue(true); }
    int mark() const override { return value_ ? 1 : 0; }

private:
    bool value_ = false;
};

}  // namespace qf::ui
