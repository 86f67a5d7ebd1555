#include "core/mouse_cursor.h"

#include "core/frm_back.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"

namespace qf {

std::int32_t CurrentCursor = 0;

void SetMouseCursor(std::int32_t n) {
    // A number without a cursor picture raises 340 before anything changes.
    ui::app().setMouseIcon(frmBack.imgMouse[n].picture());
    CurrentCursor = n;
}

void SetObjectCursor(double n) { SetMouseCursor(cLng(n)); }

std::int32_t GetMouseCursor() { return CurrentCursor; }

}  // namespace qf
