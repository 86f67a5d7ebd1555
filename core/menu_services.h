// What the engine core uses of the menus and presentation (menus/ defines
// these): the title screen, the in-game windows that start-up loads, and
// the logo video. Windows and controls are reached through functions that
// return the window system's own classes.
#pragma once

namespace qf::ui {
class Form;
class PictureBox;
class TimerControl;
}  // namespace qf::ui

namespace qf {

// ---- The title screen ----

// Logs "Showing Title...", plays the title music, clears the backdrop,
// shows frmTitle modeless with its cursor timer running and disables the
// backdrop. No error handler: errors reach the caller's.
void ShowTitleScreen();

// frmTitle, its load and menu panels (start-up gives all three their
// pictures) and its cursor-centring timer tmrMoveCursor.
ui::Form& titleWindow();
ui::PictureBox& titleLoadPanel();
ui::PictureBox& titleMenuPanel();
ui::TimerControl& titleCursorTimer();
// The "Nieuw Spel" button's handler frmTitle.btnNewGame_Click, which
// start-up calls for "-NEWGAME".
void clickTitleNewGame();

// ---- The in-game windows that start-up loads in advance ----

ui::Form& pauseWindow();     // frmPauze
ui::Form& gameMenuWindow();  // frmGameMenu
ui::Form& savingWindow();    // frmSaving

// ---- The logo video ----

// frmKalyLogo, shown modally by start-up: it plays InstallDir &
// "KALYLOGO.AVI" and unloads itself at the end of the clip or on Esc.
ui::Form& logoVideoWindow();

// ---- The engine's run ----

// The engine's exit for a quit from the desktop (RunEngine calls it once
// the quit has left whatever ran): the windows that may be up where the
// quit came are closed, a running part is left as the exit needs
// (LeaveLevelForExit), and the exit goes on as after "Einde". Ends the
// program (ProgramEnd(0)).
[[noreturn]] void QuitFromDesktop();

// Puts every module variable of menus/ back to its value at program start,
// the windows' own flags among them.
void resetMenusState();

}  // namespace qf
