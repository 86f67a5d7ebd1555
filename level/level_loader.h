// The two level loaders. RunLevel loads the part named by LevelDir fresh
// from its data files; RunSavedLevel loads it for the saved game
// SaveGameFile, taking the objects, the screens on view and the state of
// play from the saved game. Both return when the level runs in the game
// window; errors are fatal unless "-NOERRHANDLE" is given. Both log under
// "RunLevel:".
#pragma once

namespace qf {

// Seconds since midnight at the start of the last load.
extern double LevelStartTime;

void RunLevel();
void RunSavedLevel();

}  // namespace qf
