// The label: a caption drawn on its container, wrapped at blanks to the
// label's width, aligned left, right or centred; with a transparent or
// opaque background. With UseMnemonic an "&" marks an access key and is
// not shown ("&&" shows one); without it every "&" is shown as typed.
// Symbol fonts (Marlett) show their glyphs.
#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

class Label : public Control {
public:
    explicit Label(Control* parent, std::string name = {});

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    Align alignment() const { return alignment_; }
    void setAlignment(Align a);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle b);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);
    bool useMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool on);
    bool border() const { return border_; }
    void setBorder(bool on);

    // ---- window manager ----
    bool isWindowed() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void resetToDefaults() override;

private:
    std::string shownText() const;
    void changed();
    void fit();

    std::string caption_;
    Align alignment_ = Align::Left;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    BackStyle backStyle_ = BackStyle::Opaque;
    Color backColor_ = 0x8000000F;
    Color foreColor_ = 0x80000012;
    FontDesc font_;
    bool useMnemonic_ = true;
    bool border_ = false;
};

}  // namespace qf::ui
