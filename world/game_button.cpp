/*
 * Gives a side button of the game window its place, caption, font, caption colours, transparent
 * face and hover text in one call.
 */
#include "world/game_button.h"

namespace qf {

void GameButton::designSideButton(int left, int top, std::string caption, const FontDesc& font,
                                  std::string hoverText) {
    move(static_cast<float>(left), static_cast<float>(top), 32, 32);
    setCaption(std::move(caption));
    setFont(font);
    setForeColor(kCaptionColor);
    setDisabledColor(kDisabledCaptionColor);
    setBackStyle(ui::BackStyle::Transparent);
    // The Tag carries the hover text that sideButtonHover puts on the info line.
    setTag(std::move(hoverText));
}

}  // namespace qf
