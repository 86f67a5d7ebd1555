// The end of a part: RunEndSequence stops the running level and, by
// GameEndKind (level/sequence_state.h), returns to the title screen,
// restarts the part, or plays the part's end strip, the trailer and the
// credits.
#pragma once

namespace qf {

// Ends the running part as GameEndKind says.
void RunEndSequence();

}  // namespace qf
