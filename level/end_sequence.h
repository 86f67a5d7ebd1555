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

}  // namespace qf
