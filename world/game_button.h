// The picture button of the game window: the platform's picture button
// (caption or symbol glyph, caption colours for enabled and disabled,
// Click, Hover on every move, Tag, Visible, no focus) with the look that
// all ten side buttons of frmGame share: a transparent face over the side
// bar's picture, the caption in (203, 154, 122) and grey 128 while
// disabled.
#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/controls/picture_button.h"

namespace qf {

// A colour as the windows' properties take it (0x00BBGGRR) from its red,
// green and blue.
constexpr ui::Color gameColor(int r, int g, int b) {
    return static_cast<ui::Color>(r) | (static_cast<ui::Color>(g) << 8) | (static_cast<ui::Color>(b) << 16);
}

class GameButton : public ui::PictureButton {
public:
    using ui::PictureButton::PictureButton;

    static constexpr ui::Color kCaptionColor = gameColor(203, 154, 122);
    static constexpr ui::Color kDisabledCaptionColor = gameColor(128, 128, 128);

    // A 32 x 32 side button at (left, top) of its bar with its caption,
    // caption font and hover text.
    void designSideButton(int left, int top, std::string caption, const FontDesc& font, std::string hoverText);
};

}  // namespace qf
