// The steps of the main tick (frmGame.tmrMSecs_Timer, in main_tick.cpp),
// in the order the tick runs them. The timers' handlers themselves are
// members of the game window (frm_game.h).
#pragma once

#include <cstdint>

namespace qf {

// Counts down the objects listed in TimerConnections: the linked timed
// object's activation, the frame animation and the object's own delayed
// activation; an entry with nothing left to count leaves the list. False
// when the level stopped on the way (the rest of the tick is skipped).
bool countDownTimedObjects();

// One frame step of a listed object: redrawn with the frame chosen at its
// previous step (only while no conversation runs, or as the speaking
// partner, and only when the shown screen has a slot for it), then its next
// frame chosen and its countdown reloaded.
void stepObjectFrame(std::int32_t ObjectID, std::int32_t ObjIndex);

// The player's step (SetAnimationFrame) with the current entry of
// PlayerFrameSeq, and the entry after it: walk, run and talk repeat, stand
// goes back to entry 1, take ends in the stand animation.
void stepPlayerFrame();

// The info line fades out (100 a tick down to 0), takes the pending text,
// and fades in (100 a tick up to 250).
void fadeInfoLine();

// The idle tape-speed effect on sound channels 0 and 4: 100 Hz a tick down
// to 100 Hz or below, or 1000 Hz a tick up to the normal 22050 Hz.
void applyTapeSpeed();

// While recording: the scene with the player painted in saved as
// InstallDir & "QFFrame<n>.bmp", n counting on for the whole run.
void recordFrame();

}  // namespace qf
