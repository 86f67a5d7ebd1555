// What the engine core uses of the debug windows (debug/ defines these).
// The log window's copy of the log is not among them: the window listens
// to the log writers as their sink (core/log.h).
#pragma once

#include <string_view>

namespace qf::ui {
class Form;
}  // namespace qf::ui

namespace qf {

// ---- The live log window frmLog ----

// Start-up's log restart: loads frmLog hidden, and with "-DEBUG" shows it
// modeless with `owner` (the backdrop) as its owner.
void loadLogWindow();
void showLogWindow(ui::Form& owner);
// Start-up's log header: the window's text becomes `text` alone; loads the
// window when it is not (also with "-NOLOG").
void setLogWindowText(std::string_view text);
// The normal exit unloads it (the next log line loads it again, hidden).
void unloadLogWindow();

// ---- The engine's run ----

// Puts every module variable of debug/ back to its value at program start.
void resetDebugState();

}  // namespace qf
