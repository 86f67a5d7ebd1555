// The teardown of a level. UnloadGameMemory closes the game window and
// empties every table and collection that the level loaders filled, so that
// the next level (or the same one again) starts from empty data; the
// level's temporary files are left to the caller. UnloadStrips empties only
// the compiled strips. Both have the freed memory given back to the system
// when the program next waits. Neither handles its errors: they reach the
// caller.
#pragma once

namespace qf {

// Logs under "UnloadGameMemory:". Unloading is set while it runs.
void UnloadGameMemory();

// Every page of Strips reset, StripFiles emptied, StripFrameCounts 0,
// StripCount 0. CurrentStrip is not touched.
void UnloadStrips();

}  // namespace qf
