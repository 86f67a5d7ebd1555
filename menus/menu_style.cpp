/*
 * Applies the shared menu look to a window, a shadowed text pair or a large picture button that
 * the caller owns. Each function only sets properties on the controls passed in and keeps no state
 * of its own.
 */
#include "menus/menu_style.h"

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/picture_button.h"
#include "platform/ui/form.h"

namespace qf {

void designMenuWindow(ui::Form& form, int width, int height) {
    form.setBorderStyle(ui::BorderStyle::None);
    form.setControlBox(false);
    form.setBackColor(ui::kBlack);
    form.setStartUpPosition(ui::StartUpPosition::CenterScreen);
    form.setClientSize(width, height);
}

void designShadowedText(ui::Label& text, ui::Label& shadow, int left, int top, int width, int height,
                        double points, ui::Color shadowColor) {
    // Both labels get the same font, alignment and wrapping, so the shadow breaks its lines at the
    // same places as the text and stays an exact offset copy.
    for (ui::Label* l : {&text, &shadow}) {
        l->setFont({"Arial", points, true});
        l->setAlignment(ui::Align::Center);
        l->setBackStyle(ui::BackStyle::Transparent);
        l->setUseMnemonic(false);
        l->setWordWrap(true);
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    text.move(static_cast<float>(left), static_cast<float>(top), w, h);
    text.setForeColor(ui::kWhite);
    // Same size as the text, shifted by (2, 2): a text placed at (10, 20) gets its shadow at (12,
    // 22).
    shadow.move(static_cast<float>(left + 2), static_cast<float>(top + 2), w, h);
    shadow.setForeColor(shadowColor);
}

void designMenuButton(ui::PictureButton& button, int left, int top, const char* caption) {
    // Every menu button gets the fixed 221 by 42 size; only its position and caption vary.
    button.move(static_cast<float>(left), static_cast<float>(top), 221, 42);
    button.setCaption(caption);
    button.setFont({"Arial", 12, true});
    button.setForeColor(ui::kBlack);
    button.setDisabledColor(kGrey64);
    button.setBackStyle(ui::BackStyle::Transparent);
}

}  // namespace qf
