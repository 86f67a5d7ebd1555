// The end of the engine: the shut-down that "Einde" on the title screen
// ends with once its own steps (its sound, leaving the title, its log line,
// the music's fade and the unloading of the in-game windows) are done, and
// who asked for the exit, which a quit from the desktop takes as well.
#pragma once

namespace qf {

// Who asked for the engine's exit: nobody yet, the game ("Einde"), or the
// desktop (the window closed, a quit signal; see RunEngine in
// core/engine_main.h).
enum class ExitAskedBy { Nobody, Game, Desktop };

// The exit has begun: a quit from the desktop that comes from now on
// changes nothing. Asked for by the desktop, no fade of the sound waits
// (FadeOutSound stops its channel at once). Each run starts with Nobody
// (resetCoreState).
void BeginExit(ExitAskedBy by);
ExitAskedBy ExitAsked();

// In this order: prints "Unloading..."; TerminateDirectSound and a yield;
// EmptyExitProcedure; CleanUpTempFiles; prints "Data removed successfully"
// and yields; releases the media-package library; logs "Engine unloaded
// at " and the time of day; unloads the log window; hides the backdrop's
// loading picture; TerminateDirectDraw; lets the backdrop leave its
// maximised state; deletes the log file unless `keepLog`; puts the backdrop
// back to its normal state; ends the program (ProgramEnd(0)).
[[noreturn]] void shutDownEngine(bool keepLog);

}  // namespace qf
