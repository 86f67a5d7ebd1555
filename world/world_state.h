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

// ---- the player (the sprite's size, PlayerAnimType, PlayerFrameSeq,
// PlayerFrameIndex and WalkTargetX: level/world_services.h) ----

inline constexpr int kPlayerFrameSlots = 100;
// The entries of PlayerFrameSeq in use; entries beyond keep what an
// earlier sequence left.
extern std::uint8_t PlayerFrameCount;
// -1 facing and walking left, 0 right.
extern std::int16_t PlayerDirection;
// Pixels moved per tick: 16 walking, 20 running, 0 otherwise.
extern std::uint8_t WalkStep;
// -1 while the animation is walk, run or stand; 0 for take and talk.
extern std::int16_t MovementAnim;
// -1 when the end of a walk starts the stand animation.
extern std::int16_t StandAfterWalk;
// What runs when the walk ends: 0 nothing, 1 RaiseObjectComp,
// 2 RaiseObjectInvComp, 3 EffectObject; with its object index (-1 none).
extern std::int32_t PendingEventType;
extern std::int32_t PendingEventObject;
// ObjectID of the marker the player is placed at after a screen jump; 0 none.
extern std::int32_t ArrivalObject;

// ---- the info line ----

// The text it fades in next, its grey level (0 to 250), and 1 while it
// fades in (or is fully shown), 0 while it fades out.
extern std::string PendingInfoText;
extern std::uint8_t InfoBrightness;
extern std::uint8_t InfoFadeIn;

// ---- the conversation (InScriptSeq: level/world_services.h) ----

// The running script (0 to 9), its current item, the partner's index in
// Objects (-1 none), and the partner line and player reply being spoken
// (0 to 4, -1 none).
extern std::int32_t ScriptSeqScript;
extern std::int32_t ScriptSeqItem;
extern std::int32_t ScriptSeqObject;
extern std::int16_t PartnerLineIndex;
extern std::int16_t PlayerLineIndex;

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

// The 50 x 50 tiles of an unselected and a selected inventory slot, made
// when the game window loads.
extern ui::Picture InvSlotTile;
extern ui::Picture InvSlotSelectedTile;

// -1 while the debug value window is open (that window sets it).
extern std::int16_t DebugValuesOpen;


}  // namespace qf
