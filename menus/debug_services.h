// What the menu windows use of the debug windows (debug/ defines these).
#pragma once

namespace qf::ui {
class Form;
}  // namespace qf::ui

namespace qf {

// Shows the live log window frmLog modeless with `owner` as its owner
// (the title and video windows do so with "-DEBUG"); showing it while it
// is shown only brings it forward.
void showLogWindow(ui::Form& owner);

}  // namespace qf
