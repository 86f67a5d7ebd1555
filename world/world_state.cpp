/*
 * Defines the running world's module variables with their start values, and resetWorldState() sets
 * each of them back to that same value, plus three fields of the game window. A variable added
 * here must get the same value in both places, or a new run would start from the last run's state.
 */
#include "world/world_state.h"

#include "level/world_services.h"
#include "world/frm_game.h"

namespace qf {

std::int16_t GameRunning = 0;
std::int16_t Unloading = 0;
std::int16_t ScreenReloaded = 0;
std::int16_t FreezeTimedObjects = 0;
// The normal rate, not 0, so that after a reset with FrequencyEffect 0 no tape-speed effect is
// running.
std::int32_t SoundFrequency = kNormalSoundFrequency;
std::uint8_t FrequencyEffect = 0;

std::int16_t InViewScreen = 0;
// -1 means the shown screen has no walk barrier slot; 0 would name slot 0.
std::int32_t TargetSlot = -1;

std::int32_t PlayerWidth = 0;
std::int32_t PlayerHeight = 0;
std::uint8_t PlayerAnimType = 0;
std::array<std::uint8_t, kPlayerFrameSlots> PlayerFrameSeq{};
std::uint8_t PlayerFrameCount = 0;
std::uint8_t PlayerFrameIndex = 0;
std::int16_t PlayerDirection = 0;
std::uint8_t WalkStep = 0;
std::int16_t MovementAnim = 0;
std::int16_t StandAfterWalk = 0;
std::int32_t PendingEventType = 0;
// -1 marks no pending object, as 0 is a valid object number; ScriptSeqObject and the two line
// indexes use -1 the same way.
std::int32_t PendingEventObject = -1;
std::int32_t WalkTargetX = 0;
std::int32_t ArrivalObject = 0;
std::uint8_t StepCounter = 0;
std::int16_t StopStepPlayed = 0;

std::string PendingInfoText;
std::uint8_t InfoBrightness = 0;
std::uint8_t InfoFadeIn = 0;

std::int16_t SavedScreenEnabled = 0;
std::int16_t SavedPlayerEnabled = 0;
std::int16_t SavedInvEnabled = 0;
std::int16_t SavedBar1Enabled = 0;
std::int16_t SavedBar2Enabled = 0;

std::int32_t ScriptSeqScript = 0;
std::int32_t ScriptSeqItem = 0;
std::int32_t ScriptSeqObject = -1;
std::int16_t PartnerLineIndex = -1;
std::int16_t PlayerLineIndex = -1;
std::int16_t InScriptSeq = 0;

ui::Picture InvSlotTile;
ui::Picture InvSlotSelectedTile;

std::int16_t DebugValuesOpen = 0;

// With GameRunning and Unloading both 0, worldRunning() is false afterwards, so the world
// procedures return at once until a level runs.
void resetWorldState() {
    GameRunning = 0;
    Unloading = 0;
    ScreenReloaded = 0;
    FreezeTimedObjects = 0;
    SoundFrequency = kNormalSoundFrequency;
    FrequencyEffect = 0;

    InViewScreen = 0;
    TargetSlot = -1;

    PlayerWidth = 0;
    PlayerHeight = 0;
    PlayerAnimType = 0;
    // Clears all 100 frame slots, not only the first PlayerFrameCount.
    PlayerFrameSeq.fill(0);
    PlayerFrameCount = 0;
    PlayerFrameIndex = 0;
    PlayerDirection = 0;
    WalkStep = 0;
    MovementAnim = 0;
    StandAfterWalk = 0;
    PendingEventType = 0;
    PendingEventObject = -1;
    WalkTargetX = 0;
    ArrivalObject = 0;
    StepCounter = 0;
    StopStepPlayed = 0;

    PendingInfoText.clear();
    InfoBrightness = 0;
    InfoFadeIn = 0;

    SavedScreenEnabled = 0;
    SavedPlayerEnabled = 0;
    SavedInvEnabled = 0;
    SavedBar1Enabled = 0;
    SavedBar2Enabled = 0;

    ScriptSeqScript = 0;
    ScriptSeqItem = 0;
    ScriptSeqObject = -1;
    PartnerLineIndex = -1;
    PlayerLineIndex = -1;
    InScriptSeq = 0;

    InvSlotTile.reset();
    InvSlotSelectedTile.reset();

    DebugValuesOpen = 0;

    // The game window's own values: the recorded frames count on for the
    // whole run, so a new run starts again at QFFrame0.
    frmGame.RecordFrames = 0;
    frmGame.RecordedFrameNumber = 0;
    frmGame.StopScroll = 0;
}

}  // namespace qf
