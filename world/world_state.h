// State of the running level that the game window's timers test.
#pragma once

#include <cstdint>

namespace qf {

// -1 while a level runs; while 0 the world procedures, the main tick and
// the random-event timer return at once.
extern std::int16_t GameRunning;
// Set while a level unloads; the same procedures return at once.
extern std::int16_t Unloading;

}  // namespace qf
