// The normal end of the engine: what "Einde" on the title screen does once
// its own steps (its sound, leaving the title, its log line, the music's
// fade and the unloading of the in-game windows) are done.
#pragma once

namespace qf {

// In this order: prints "Unloading..."; TerminateDirectSound and a yield;
// EmptyExitProcedure; CleanUpTempFiles; prints "Data removed successfully"
// and yields; releases the media-package library; logs "Engine unloaded
// at " and the time of day; unloads the log window; hides the backdrop's
// loading picture; TerminateDirectDraw; lets the backdrop leave its
// maximised state; deletes the log file unless `keepLog`; puts the backdrop
// back to its normal state; ends the program (ProgramEnd(0)).
[[noreturn]] void shutDownEngine(bool keepLog);

}  // namespace qf
