// What the engine core uses of the windows and procedures above it: the
// game window (world/), the title screen, in-game windows and videos
// (menus/), and the live log window (debug/). Core calls upward only
// through these declarations; the folders named define them.
//
// Windows are reached through functions that return the window or one of
// its controls; core loads, shows, reads and sets them through the
// window system's own classes.
#pragma once

#include <cstdint>

namespace qf::ui {
class Form;
class PictureBox;
class TimerControl;
class TextBox;
}  // namespace qf::ui

namespace qf::neighbours {

// ---- world/: the game window and the running level ----

// frmGame and its three game timers: the main tick, the random events and
// the idle wait (PauseGameTimers and ResumeGameTimers stop and restore them).
ui::Form& frmGame();
ui::TimerControl& frmGame_tmrMSecs();
ui::TimerControl& frmGame_tmrRandomizer();
ui::TimerControl& frmGame_tmrWait();

// The NoLogPrint field of the object at `index` of the object table (0 to
// 300; another index raises error 9). Nonzero silences the object's sound
// log lines.
std::int16_t ObjectNoLogPrint(std::int32_t index);

// ---- menus/: title screen, in-game windows, logo video ----

// Starts the title music, clears the backdrop, shows frmTitle modeless
// with its cursor timer running and disables the backdrop.
void ShowTitleScreen();
// The title window, its load and menu panels (start-up gives all three
// their pictures), its cursor-centring timer, and its "Nieuw Spel" button's
// handler (start-up calls it for "-NEWGAME").
ui::Form& frmTitle();
ui::PictureBox& frmTitle_picLoad();
ui::PictureBox& frmTitle_picMenu();
ui::TimerControl& frmTitle_tmrMoveCursor();
void frmTitle_btnNewGame_Click();
// The in-game windows that start-up loads in advance.
ui::Form& frmPauze();
ui::Form& frmGameMenu();
ui::Form& frmSaving();
// The logo video window, shown modally; it plays InstallDir &
// "KALYLOGO.AVI" and unloads itself at the end of the clip or on Esc.
ui::Form& frmKalyLogo();

// ---- debug/: the live log window ----

// frmLog (shown with "-DEBUG") and its read-only text box, which holds the
// log lines of the run; assigning more text than it can hold raises 7.
ui::Form& frmLog();
ui::TextBox& frmLog_txtLog();

}  // namespace qf::neighbours
