// SaveGameStatus: writes the running level into a saved game (the layout
// is in level/formats/saved_game_format.h) while frmSaving shows a progress
// bar. Its one caller is the in-game menu's save button, which has chosen
// the file, hidden the menu and paused the game timers.
//
// The saved file is one moment of the game: for the whole call the game
// window's timers are held (the random events and the speech timer too,
// which the menu leaves running) and the window is disabled, so nothing
// changes the world while the writer yields to the window events.
//
// The file is composed in memory and written beside the old one, then put
// in its place in one step (writeFileAtomic): an existing saved game of the
// same name stays whole and readable until the new one is complete, also
// when the save fails, the disk is full or the program is killed half-way.
// A failure tells the player and offers to try again; the old saved game
// is then still there.
#pragma once

#include <cstdint>
#include <string>

#include "level/formats/saved_game_format.h"

namespace qf {

struct ObjectRecord;
struct ScreenRecord;

// Writes the running game into `Path` (InstallDir & name & ".qfs"). When it
// returns, frmSaving is hidden and frmGame enabled again, after a save and
// after the player declined to retry. Under "-NOERRHANDLE" an error leaves
// it for the caller.
void SaveGameStatus(const std::string& Path);

// ---- The pieces, for the tests and the benchmark ----

// Record 1 from the world state, for a level of `objectCount` objects.
// Raises 6 for an inventory or timed-object list of more than 255 entries
// and 9 for a choice list of more than 26.
SaveGlobalRecord collectSaveGlobalRecord(std::int32_t objectCount);

// A screen as records 2 and 3 keep it: its run-time background and slots,
// the slots past its object count zero.
ScreenSource savedScreenSource(const ScreenRecord& screen);

// Puts the 27 live fields of `object` into its level record `record` (the
// other fields keep what OBJECTS.DAT holds).
void putLiveObjectFields(ObjectSource& record, const ObjectRecord& object);

// The thumbnail: the scene that the menu button kept in picObjMask with
// the player painted in (unless a view screen is open), scaled into
// picSaveShot, as the bytes of a bitmap file.
Bytes takeSaveShot();

// The steps of the progress bar for a level of `objectCount` objects.
std::int32_t saveProgressSteps(std::int32_t objectCount);

}  // namespace qf
