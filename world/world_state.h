// The module variables of the running world: what the game window, the
// object event chain, the player, the info line and the conversations keep
// between two events. Those that the level loaders and the saved games
// read are declared in level/world_services.h (included here); the rest
// follow. All are defined in world_state.cpp, and resetWorldState()
// (core/world_services.h) puts every one back to its start value.
//
// The compiled level data (Objects, the screen tables, CurrentScreen,
// RootScreen and the collections Inventory, Selections, TimerConnections,
// SpeechesConnections) live with the level (level/level_tables.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/world_services.h"
#include "level/world_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/picture.h"

namespace qf {

// The game's False in its 16-bit flags (its True is kTrue).
inline constexpr std::int16_t kFalse = 0;

// The running test of the world procedures: no level unloads and one runs.
inline bool worldRunning() { return Unloading == 0 && GameRunning != 0; }

// ---- the player (the sprite's size, the animation, walk and pending
// event: level/world_services.h) ----

inline constexpr int kPlayerFrameSlots = 100;
// The rest of the player, the info line and the conversation, which saved
// games keep, are declared in level/world_services.h (included above).

// The tape-speed effect on SoundFrequency: 0 none, 1 slowing down,
// 2 speeding up back to the normal frequency.
inline constexpr std::int32_t kNormalSoundFrequency = 22050;
extern std::uint8_t FrequencyEffect;

// The slot of CurrentScreen whose ObjectHeight is 600 (the walk barrier),
// or -1.
extern std::int32_t TargetSlot;

// Footsteps: walk steps since the last footstep (0 to 4), and whether the
// footstep that marks a stop has sounded.
extern std::uint8_t StepCounter;
extern std::int16_t StopStepPlayed;

// The enabled states of picScreen, picPlayer, picInv, picBar1 and picBar2
// saved while a line is spoken.
extern std::int16_t SavedScreenEnabled;
extern std::int16_t SavedPlayerEnabled;
extern std::int16_t SavedInvEnabled;
extern std::int16_t SavedBar1Enabled;
extern std::int16_t SavedBar2Enabled;

// The 50 x 50 tile of a selected inventory slot, made when the game window
// loads (the unselected one, InvSlotTile: level/world_services.h).
extern ui::Picture InvSlotSelectedTile;

// -1 while the debug value window is open (that window sets it).
extern std::int16_t DebugValuesOpen;


}  // namespace qf
