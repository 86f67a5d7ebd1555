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

// ---- The end of a completed part ----

// frmTrailer, shown modally: it plays InstallDir & "TRAILER.AVI" and
// unloads itself at the end of the clip or on Esc.
ui::Form& trailerWindow();

// Starts the credits roller: loads frmCredits (which reads the credits
// list; an unreadable list or one beyond the roller's tables is an error
// for the caller), plays "COMPLETE.WAV" repeating on channel 0, shows the
// window modeless over the disabled backdrop with the pointer hidden, and
// starts its timer. Returns at once; Esc ends the roller with the title
// screen. Also the title's "Credits".
void rollCredits();

// ---- The saving window ----

// frmSaving, which the saved-game writer shows while it writes, and its
// progress bar picProg (its own picture is the empty bar).
ui::Form& savingWindow();
ui::PictureBox& savingProgressBar();

}  // namespace qf
