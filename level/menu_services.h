// What the game sequence, the level loaders, the saved-game writer and the
// end of a part use of the menus and presentation (menus/ defines these).
#pragma once

namespace qf::ui {
class Form;
class PictureBox;
}  // namespace qf::ui

namespace qf {

// ---- The title screen ----

// Shows the title screen again (core/menu_services.h tells what it does).
void ShowTitleScreen();

// ---- The strip player ----

// Plays CurrentStrip in a modal frmStrip and returns when the window has
// unloaded; then plays "SILENT.WAV" on channels 0, 3 and 4. No error
// handler of its own: errors reach the caller.
void ShowStripModal();

// ---- The saving window ----

// frmSaving, which the saved-game writer shows while it writes, and its
// progress bar picProg (its own picture is the empty bar).
ui::Form& savingWindow();
ui::PictureBox& savingProgressBar();

}  // namespace qf
