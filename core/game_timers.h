// Pausing the game window's three timers (the main tick tmrMSecs, the
// random events tmrRandomizer and the idle wait tmrWait) around modal
// windows. There is no nesting: a second pause before a resume saves the
// stopped states, and the resume then leaves the timers stopped.
#pragma once

#include <cstdint>

namespace qf {

// The timers' running states at the last PauseGameTimers (True = -1).
extern std::int16_t SavedMSecsEnabled;
extern std::int16_t SavedRandomizerEnabled;
extern std::int16_t SavedWaitEnabled;

void PauseGameTimers();
void ResumeGameTimers();

}  // namespace qf
