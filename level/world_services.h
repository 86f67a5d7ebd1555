// What the level loaders, the end of a part and the teardown use of the
// world runtime and the game window (world/ defines these). Variables of
// the world are declared here `extern` and defined by world/; windows and
// controls are reached through functions that return the window system's
// own classes.
#pragma once

#include <cstdint>

namespace qf {

// ---- World state ----

// -1 while a level runs (the loaders set it, the end of a part clears
// it); while 0 the world procedures, the main tick and the random-event
// timer return at once.
extern std::int16_t GameRunning;
// Set while a level unloads (the teardown); the same procedures return at
// once.
extern std::int16_t Unloading;

}  // namespace qf
