// What the game sequence and the end of a part use of the debug windows
// (debug/ defines these): showing the live log window with "-DEBUG".
#pragma once

namespace qf::ui {
class Form;
}  // namespace qf::ui

namespace qf {

// ---- The live log window frmLog ----

// Shows frmLog modeless with `owner` (the backdrop) as its owner; showing
// it while it is shown only brings it forward.
void showLogWindow(ui::Form& owner);

}  // namespace qf
