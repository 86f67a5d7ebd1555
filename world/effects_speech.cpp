/*
 * Performs object effects and speaks lines, with tmrSpeech marking the end of each line. Say
 * stores the enabled states of the scene, player, inventory and both bars in the Saved*Enabled
 * flags, disables those panels and arms tmrSpeech with the speech's length. When tmrSpeech fires,
 * tmrSpeech_Timer restores those states and, if InScriptSeq is set, takes the next conversation
 * step through ContinueScriptSeq. Otherwise it stands the player and raises the music that
 * lowerMusicForSpeech turned down. EffectObject chooses between a remark, a flagged sound and a
 * music change by the object's Effect.
 */
#include "world/effects_speech.h"

#include <limits>

#include "core/error_report.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/random_source.h"
#include "platform/ui/application.h"
#include "world/conversations.h"
#include "world/debug_services.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr int kMusicDuckMs = 80;  // between the two steps of the music's volume
constexpr std::int32_t kUnknownSpeechMs = 1000;
constexpr std::int32_t kSpeechTailMs = 80;  // a line ends this long after its sound

}  // namespace

// Channel 0 goes down in two steps 80 ms apart; for a line said outside a conversation,
// tmrSpeech_Timer later raises it back to kMusicVolume.
void lowerMusicForSpeech() {
    ModifyDirectSound(0, -600, kKeepPan, kKeepFrequency);
    ui::sleepMs(kMusicDuckMs);
    ModifyDirectSound(0, -1000, kKeepPan, kKeepFrequency);
}

void sayRemark(const std::string& Speech) {
    lowerMusicForSpeech();
    Say(Speech);
}

std::string randomRemark(const std::array<std::string, 256>& remarks, std::uint8_t count) {
    return remarks[static_cast<std::size_t>(intFloor(rnd() * count))];
}

void EffectObject(std::int32_t ObjIndex) {
    if (!worldRunning()) return;
    const ObjectRecord& object = objectAt(ObjIndex);
    if (object.NoLogPrint == 0) {
        WriteLog("EffectObject:", "Raising Effect of Object '" + object.ObjectName + "' using Effect " +
                                      std::to_string(object.Effect));
    }
    WithFatalHandler(
        [&] {
            writeDebugValue(3, [&] { return std::to_string(object.Effect); });
            writeDebugValue(7, [&] { return idPair(object.ObjectID, ObjIndex); });
            const ReadingRecordField field(object.origin, "EffectData");
            if (object.Effect >= 1 && object.Effect <= 3) {
                sayRemark(TrimFixedString(object.EffectData));
            } else if (effectPlaysSound(object.Effect)) {
                const SoundEffectFlags flags = parseSoundEffect(object.EffectData);
                LoadPackedSound(flags.Name, 0, 0, flags.Channel, ObjIndex, flags.Repeat, true, false,
                                object.NoLogPrint);
                if (flags.RandomMix) {
                    const double r1 = rnd();
                    const double r2 = rnd();
                    // The volume falls between 0 and -2999, and the pan between -4000 and 3999;
                    // for example, r2 = 0.25 gives 2000 - 4000 = -2000.
                    const auto volume = static_cast<std::int32_t>(-intFloor(r1 * 3000));
                    const auto pan = static_cast<std::int32_t>(intFloor(r2 * 8000) - 4000);
                    ModifyDirectSound(flags.Channel, volume, pan, kKeepFrequency);
                }
                // Explicit volume and pan flags are applied after the random mix, so they replace
                // its values.
                if (flags.HasVolume) ModifyDirectSound(flags.Channel, flags.Volume, kKeepPan, kKeepFrequency);
                if (flags.HasPan) ModifyDirectSound(flags.Channel, kKeepVolume, flags.Pan, kKeepFrequency);
            } else if (object.Effect == kEffectMusic) {
                PlayMusic(TrimFixedString(object.EffectData));
            }
            // 0, 7 and 9 up: nothing.
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:EffectObject"; });
}

void Say(const std::string& Speech) {
    FrmGame& g = frmGame;
    ui::Control* const panels[] = {&g.picScreen, &g.picPlayer, &g.picInv, &g.picBar1, &g.picBar2};
    std::int16_t* const saved[] = {&SavedScreenEnabled, &SavedPlayerEnabled, &SavedInvEnabled, &SavedBar1Enabled,
                                   &SavedBar2Enabled};
    IgnoreErrorsUnlessNoErrHandle([] { SetMouseCursor(11); });
    // While an earlier line is still spoken the panels are disabled already:
    // their states saved by that line are kept for the end of this one.
    if (!g.tmrSpeech.enabled()) {
        // Only the first line of a chain saves the states, because later lines would save the
        // disabled panels instead.
        for (std::size_t i = 0; i < std::size(panels); ++i) *saved[i] = toFlag(panels[i]->enabled());
    }
    for (ui::Control* panel : panels) panel->setEnabled(false);
    // Outside a conversation the player takes the talking animation here and does not stand after
    // walking; inside one, the conversation step sets the animation.
    if (InScriptSeq == 0) {
        IgnoreErrorsUnlessNoErrHandle([] { PlayerAnimation(4, PlayerDirection, 0, -1); });
        StandAfterWalk = kFalse;
    }
    std::int32_t length = kUnknownSpeechMs;
    // If the lookup fails, the line stays silent and lasts the default 1000 ms.
    const bool known = IgnoreErrorsUnlessNoErrHandle(
        [&] { length = SpeechesConnections.item(ansiUpperCase(TrimBlanks(Speech))); });
    if (known) {
        IgnoreErrorsUnlessNoErrHandle([&] { LoadPackedSound(Speech, 0, 0, 3, -1, false, true, false); });
        IgnoreErrorsUnlessNoErrHandle([] { ModifyDirectSound(3, -1, kKeepPan, kKeepFrequency); });
    } else {
        length = kUnknownSpeechMs;
    }
    // Disabling before the new interval is set restarts the countdown, so an earlier line's timer
    // does not cut this one short.
    IgnoreErrorsUnlessNoErrHandle([&] { g.tmrSpeech.setEnabled(false); });
    IgnoreErrorsUnlessNoErrHandle([&] {
        // The sound's length plus an 80 ms tail, so a 2500 ms speech fires after 2580 ms; a sum
        // beyond int's range raises an overflow error, which is ignored unless "-NOERRHANDLE" is
        // given.
        const long long interval = static_cast<long long>(length) + kSpeechTailMs;
        checkRange(interval, 0, std::numeric_limits<int>::max(), kErrOverflow);
        g.tmrSpeech.setInterval(static_cast<int>(interval));
    });
    IgnoreErrorsUnlessNoErrHandle([&] { g.tmrSpeech.setEnabled(true); });
}

void SetInfoText(const std::string& Text) {
    PendingInfoText = Text;
    FadeOutLabelText();
}

void FadeOutLabelText() { InfoFadeIn = 0; }

void FrmGame::tmrSpeech_Timer() {
    // The timer is disabled at once so each line fires a single time; a following Say arms it
    // again.
    tmrSpeech.setEnabled(false);
    picScreen.setEnabled(SavedScreenEnabled != 0);
    picPlayer.setEnabled(SavedPlayerEnabled != 0);
    picInv.setEnabled(SavedInvEnabled != 0);
    picBar1.setEnabled(SavedBar1Enabled != 0);
    picBar2.setEnabled(SavedBar2Enabled != 0);
    // The conversation step may speak the next line, which disables the panels that were just
    // restored.
    if (InScriptSeq != 0) {
        ContinueScriptSeq();
    } else {
        PlayerAnimation(2, PlayerDirection, 0, -1);
        ModifyDirectSound(0, -600, kKeepPan, kKeepFrequency);
        ui::sleepMs(kMusicDuckMs);
        ModifyDirectSound(0, kMusicVolume, kKeepPan, kKeepFrequency);
        SetMouseCursor(1);
    }
    // The pointer put where it is: the control under it gets a move and
    // sets the info line and the cursor again.
    const ui::ScreenPoint at = ui::getCursorPos();
    ui::setCursorPos(at.x, at.y);
}

}  // namespace qf
