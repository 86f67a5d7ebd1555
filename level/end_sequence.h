// The end of a part: RunEndSequence stops the running level and, by
// GameEndKind (level/sequence_state.h), returns to the title screen (0, 1
// and any unknown kind), restarts the part (3), or plays the part's end
// strip, the trailer and the credits (2).
#pragma once

namespace qf {

// Ends the running part as GameEndKind says and returns once the title
// screen, the restarted part or the credits roller is up. Called while no
// part runs (GameSequence not 2, 4, 6, 8, 10 or 11) it reports error -212
// and ends the program, with or without "-NOERRHANDLE"; other errors are
// fatal unless "-NOERRHANDLE" is given. Logs under "RunEndSequence:".
void RunEndSequence();

// The exit's part of a quit from the desktop while a part runs or loads
// (GameRunning): the level stops as every ending stops it (the world, the
// music, the game window with its debug windows) and its temporary files go
// as when it is left. Its tables are not emptied, which would first wait
// three seconds: the program ends. Nothing while no part runs. Errors are
// ignored, so that the exit goes on.
void LeaveLevelForExit();

}  // namespace qf
