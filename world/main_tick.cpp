// The game window's timers: the main tick (tmrMSecs), the random events
// (tmrRandomizer), the idle wait (tmrWait) and the debug-button timer
// (tmrShowControls).
#include <string>
#include <vector>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/random_source.h"
#include "platform/runtime/reading_context.h"
#include "world/debug_services.h"
#include "world/frm_game.h"
#include "world/main_tick.h"
#include "world/object_actions.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/player_frame.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {

namespace {

// Objects with this action are conversation partners; the frame step and the countdown treat them
// apart from other animated objects.
constexpr std::uint8_t kTalksInConversation = 6;  // Action 6: a conversation partner
constexpr std::uint8_t kInfoFullBrightness = 250;
// Fading in climbs 0, 100, 200, 250; fading out falls 250, 150, 50, 0.
constexpr std::uint8_t kInfoFadeStep = 100;

// Whether the object is the partner of the running conversation while one
// of its lines is spoken.
bool partnerSpeaks(std::int32_t index) {
    // True only while a conversation runs and a partner line has been chosen (PartnerLineIndex
    // above -1).
    return index == ScriptSeqObject && InScriptSeq != 0 && PartnerLineIndex > -1;
}

}  // namespace

// Draws the frame already held in ImageNum before choosing the next one, so each step shows the
// choice of the step before.
void stepObjectFrame(std::int32_t ObjectID, std::int32_t ObjIndex) {
    ObjectRecord& object = objectAt(ObjIndex);
    const std::int32_t slot = GetDrawnSlot(ObjectID);
    // While a conversation runs only the speaking partner is redrawn; an
    // object without a slot on the shown screen, or a hot spot (which has
    // no pictures), is not drawn at all.
    const bool otherPartner = object.Action == kTalksInConversation && ObjIndex != ScriptSeqObject;
    const bool shownQuietly = InScriptSeq == 0 && object.Visible == 1 && object.IsRect == 0;
    const bool speakingPartner =
        ObjIndex == ScriptSeqObject && InScriptSeq == kTrue && PartnerLineIndex > -1 && object.IsRect == 0;
    // The old picture is erased before the new frame is drawn over its slot.
    if (!otherPartner && slot > -1 && (shownQuietly || speakingPartner)) {
        UndrawObject(slot);
        DrawObject(slot, object.ImageNum);
    }
    double next = 0;
    if (partnerSpeaks(ObjIndex)) {
        // A speaking partner gets a random frame from 1 up, leaving frame 0 unused while it talks;
        // with Images 5 and rnd() 0.6, floor(4 × 0.6) + 1 = 3.
        next = intFloor((object.Images - 1) * rnd()) + 1;
    } else if (object.Action == kTalksInConversation) {
        // A silent partner holds frame 1 while the conversation lasts and frame 0 once it ends.
        next = InScriptSeq != 0 ? 1 : 0;
    } else {
        next = object.ImageNum + 1;
    }
    // Every choice wraps back to 0 past the last frame: with Images 3 the order is 0, 1, 2, 0, and
    // with Images 1 it is always 0.
    if (next > object.Images - 1) next = 0;
    object.ImageNum = static_cast<std::uint8_t>(next);
    // Reloads the countdown so the next step comes ImageDelay ticks later.
    object.ImageCount = object.ImageDelay;
}

bool countDownTimedObjects() {
    // The walk goes over a copy: entries added during the tick count from
    // the next tick on; removals act on TimerConnections itself.
    std::vector<std::string> listed;
    listed.reserve(static_cast<std::size_t>(TimerConnections.count()));
    for (long i = 1; i <= TimerConnections.count(); ++i) listed.push_back(TimerConnections.item(i));

    // The position is 1-based, as the debug display shows it.
    for (std::size_t position = 1; position <= listed.size(); ++position) {
        // An activation earlier in this walk may have stopped the level; false makes the tick skip
        // its remaining steps.
        if (!worldRunning()) return false;
        writeDebugValue(5, [&] { return std::to_string(position); }, true);
        bool stillCounting = false;
        const std::string& entry = listed[position - 1];
        const std::int32_t id = FilterCollectionItem(entry);
        const std::int32_t idx = GetObjectIDIndex(id);
        ObjectRecord& object = objectAt(idx);
        // While timed objects are frozen, only conversation partners count on; the others keep
        // their counts and their entries.
        if (object.Action != kTalksInConversation && FreezeTimedObjects != 0) continue;
        writeDebugValue(6, [&] { return idPair(id, idx); }, true);
        // What the object counts down to is read from its record.
        const ReadingFile where(object.origin);

        if (object.ActivateCount > 0) {
            --object.ActivateCount;
            if (object.ActivateCount == 0) {
                const ReadingRecordField field(object.origin, "ActivateTimedObject");
                ActivateObject(GetObjectIDIndex(object.ActivateTimedObject));
            } else {
                stillCounting = true;
            }
        }
        // A running frame animation keeps the entry even on the tick it steps, because
        // stepObjectFrame reloads ImageCount.
        if (object.ImageCount > 0) {
            stillCounting = true;
            --object.ImageCount;
            if (object.ImageCount == 0) stepObjectFrame(id, idx);
        }
        if (object.RaiseCount > 0) {
            --object.RaiseCount;
            // Reaching zero activates the object itself, not a linked one.
            if (object.RaiseCount == 0) {
                ActivateObject(idx);
            } else {
                stillCounting = true;
            }
        }
        // The entry leaves only when all three counts are finished; its key is "cID" plus the
        // ObjectID, for example "cID12", and only the first match is removed.
        if (object.ActivateCount == 0 && object.RaiseCount == 0 && !stillCounting) {
            for (long i = 1; i <= TimerConnections.count(); ++i) {
                if (TimerConnections.item(i) == "cID" + std::to_string(id)) {
                    TimerConnections.remove(i);
                    break;
                }
            }
        }
    }
    return true;
}

void stepPlayerFrame() {
    FrmGame& g = frmGame;
    checkRange(PlayerFrameIndex, 0, kPlayerFrameSlots - 1);
    // In a view screen the sprite is hidden and the current frame is set again without advancing.
    if (InViewScreen != 0) {
        g.picPlayer.setVisible(false);
        SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
        return;
    }
    SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
    // PlayerFrameIndex has to stay within 0..255; one more step beyond that raises the overflow
    // error.
    checkRange(PlayerFrameIndex + 1, 0, 255, kErrOverflow);
    ++PlayerFrameIndex;
    // With PlayerFrameCount 8, index 8 follows the last entry 7, and 8 + 1 > 8 selects what
    // follows by animation type.
    if (PlayerFrameIndex + 1 > PlayerFrameCount) {
        switch (PlayerAnimType) {
            case 0:
            case 1:
            case 4:
                PlayerFrameIndex = 0;
                break;
            case 2:
                PlayerFrameIndex = 1;  // the first standing cell shows once
                break;
            default:
                PlayerAnimation(2, PlayerDirection, 0, -1);
                break;
        }
    }
}

void fadeInfoLine() {
    ui::Label& line = frmGame.lblText;
    if (InfoFadeIn != 0) {
        // The sum is computed in int, so 200 + 100 = 300 is capped at 250 rather than wrapping the
        // byte.
        InfoBrightness = InfoBrightness + kInfoFadeStep > kInfoFullBrightness
                             ? kInfoFullBrightness
                             : static_cast<std::uint8_t>(InfoBrightness + kInfoFadeStep);
    } else {
        // Anything under 100 drops straight to 0, so 50 does not wrap below zero.
        InfoBrightness = InfoBrightness < kInfoFadeStep ? 0 : static_cast<std::uint8_t>(InfoBrightness - kInfoFadeStep);
    }
    const ui::Color grey = gameColor(InfoBrightness, InfoBrightness, InfoBrightness);
    // The colour is set only when it differs, not on every tick.
    if (line.foreColor() != grey) line.setForeColor(grey);
    // The old caption is cleared only once the line is fully dark; pending text then starts fading
    // in.
    if (InfoFadeIn == 0 && InfoBrightness == 0) {
        if (!line.caption().empty()) line.setCaption("");
        if (!PendingInfoText.empty()) {
            line.setCaption(PendingInfoText);
            InfoFadeIn = 1;
        }
    }
}

void applyTapeSpeed() {
    // Slowing down takes 100 a tick and speeding up adds 1000; with no effect the channels are
    // left alone.
    const std::uint8_t effect = FrequencyEffect;
    if (effect == 1) SoundFrequency -= 100;
    if (effect == 2) SoundFrequency += 1000;
    if (effect == 0) return;
    // The test adds one more step ahead: with normal 22050, a value of 21100 satisfies 21100 +
    // 1000 ≥ 22050, so it jumps to 22050 and the effect ends.
    if (FrequencyEffect == 2 && SoundFrequency + 1000 >= kNormalSoundFrequency) {
        SoundFrequency = kNormalSoundFrequency;
        FrequencyEffect = 0;
    }
    ModifyDirectSound(0, kKeepVolume, kKeepPan, SoundFrequency);
    ModifyDirectSound(4, kKeepVolume, kKeepPan, SoundFrequency);
    // Going down from 300, the ticks apply 200 and then 100, and the effect stops once 100 has
    // been applied.
    if (FrequencyEffect == 1 && SoundFrequency <= 100) FrequencyEffect = 0;
}

void recordFrame() {
    FrmGame& g = frmGame;
    if (g.RecordFrames == 0) return;
    // picObjMask serves as scratch: the scene is copied in and the visible player painted at its
    // own position.
    g.picObjMask.setPicture(g.picScreen.image());
    if (InViewScreen == 0) {
        const ui::Picture player = g.picPlayer.image();
        g.picObjMask.paintPicture(player, g.picPlayer.left(), g.picPlayer.top());
    }
    // Files run QFFrame0.bmp, QFFrame1.bmp, and so on; nothing here resets the number.
    ui::savePicture(g.picObjMask.image(), InstallDir + "QFFrame" + std::to_string(g.RecordedFrameNumber) + ".bmp");
    ++g.RecordedFrameNumber;
}

void FrmGame::tmrMSecs_Timer() {
    WithFatalHandler(
        [] {
            // Each step can stop the level, so worldRunning is checked again before the next;
            // errors are reported with this timer as their source.
            if (!worldRunning()) return;
            if (!countDownTimedObjects()) return;
            if (!worldRunning()) return;
            stepPlayerFrame();
            if (!worldRunning()) return;
            fadeInfoLine();
            applyTapeSpeed();
            recordFrame();
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:MSecsMainTimer"; });
}

void FrmGame::tmrRandomizer_Timer() {
    if (!worldRunning()) return;
    // The next interval is set before anything is picked, so it changes even when there are no
    // candidates; with rnd() 0.25 it is 750 + 500 = 1250 ms.
    tmrRandomizer.setInterval(static_cast<int>(intFloor(rnd() * 3000)) + 500);
    // The candidates: every enabled object of the shown screen that random
    // events raise (RaiseAction 6), visible or not.
    std::vector<std::int32_t> candidates;
    // A screen claiming more objects than there are slots is read only as far as the slots go.
    const int used = std::min<int>(CurrentScreen.Objects, kScreenObjectSlots);
    for (int slot = 0; slot < used; ++slot) {
        const std::int32_t idx = slotObjectIndex(slot);
        const ObjectRecord& object = objectAt(idx);
        if (object.RaiseAction == 6 && object.Enabled != 0) candidates.push_back(idx);
    }
    if (candidates.empty()) return;
    // With 3 candidates and rnd() 0.7, floor(2.1) = 2 selects the third.
    const auto k = static_cast<std::size_t>(intFloor(rnd() * static_cast<double>(candidates.size())));
    RaiseObject(candidates[k]);
}

void FrmGame::tmrWait_Timer() {
    // A one-shot: the idle wait ending starts the slow-down effect that applyTapeSpeed carries
    // out.
    FrequencyEffect = 1;
    tmrWait.setEnabled(false);
}

void FrmGame::tmrShowControls_Timer() {
    // A one-shot that reveals the debug buttons.
    tmrShowControls.setEnabled(false);
    for (GameButton* b : {&btnObjects, &btnAddInv, &btnAction, &btnData, &btnRecord}) b->setVisible(true);
}

}  // namespace qf
