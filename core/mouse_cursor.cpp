/*
 * Tracks the number of the screen-wide cursor and sets the application's mouse icon from frmBack's
 * cursor pictures.
 */
#include "core/mouse_cursor.h"

#include "core/display_mode.h"
#include "core/frm_back.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/display.h"

namespace qf {

std::int32_t CurrentCursor = 0;

void SetMouseCursor(std::int32_t n) {
    // A number without a cursor picture raises 340 before anything changes.
    ui::app().setMouseIcon(frmBack.imgMouse[n].picture());
    CurrentCursor = n;
}

void SetObjectCursor(double n) { SetMouseCursor(cLng(n)); }

std::int32_t GetMouseCursor() { return CurrentCursor; }

void centreMousePointer() {
    // Each axis is divided by its twips-per-pixel factor, then halved with whole-number division;
    // e.g. 28800 twips at 15 per pixel give 1920 pixels and x = 960.
    const int x = intDivide(intDivide(ui::screenWidthTwips(), PixelTwipsX), 2);
    const int y = intDivide(intDivide(ui::screenHeightTwips(), PixelTwipsY), 2);
    ui::setCursorPos(x, y);
}

}  // namespace qf
