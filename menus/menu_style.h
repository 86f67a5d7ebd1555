// The looks that the menu windows share: colours (0x00BBGGRR, as the
// windows' properties take them), fonts and the design of their picture
// buttons and saved-game lists.
#pragma once

#include "platform/gfx/font.h"
#include "platform/ui/color.h"

namespace qf::ui {
class Form;
class Label;
class PictureButton;
}  // namespace qf::ui

namespace qf {

inline constexpr ui::Color kGrey64 = ui::rgb(64, 64, 64);
inline constexpr ui::Color kGrey128 = ui::rgb(128, 128, 128);
inline constexpr ui::Color kDarkRed = ui::rgb(128, 0, 0);
inline constexpr ui::Color kSideButtonColor = ui::rgb(203, 154, 122);
inline constexpr ui::Color kListBackColor = ui::rgb(217, 194, 181);
inline constexpr ui::Color kListTextColor = ui::rgb(60, 45, 34);
inline constexpr ui::Color kScrollColumnColor = ui::rgb(207, 176, 160);
inline constexpr ui::Color kScrollTrackColor = ui::rgb(169, 122, 90);
inline constexpr ui::Color kArrowColor = ui::rgb(88, 63, 46);
inline constexpr ui::Color kArrowPressedColor = ui::rgb(238, 223, 217);

// The menu windows: borderless, without control box, black, centred on the
// screen, with a client area of `width` x `height` pixels.
void designMenuWindow(ui::Form& form, int width, int height);

// A text with its shadow: white over a dark copy of itself 2 pixels right
// and down (the shadow is the label built after the text, so it lies
// beneath). Arial bold, centred, wrapped, "&" shown as typed.
void designShadowedText(ui::Label& text, ui::Label& shadow, int left, int top, int width, int height,
                        double points, ui::Color shadowColor);

// A large menu button: caption in Arial 12 bold, black, grey 64 while
// disabled, drawn over the window's picture (which carries the button's
// plate).
void designMenuButton(ui::PictureButton& button, int left, int top, const char* caption);

}  // namespace qf
