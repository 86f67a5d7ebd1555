/*
 * Tests how the main tick and the game form's timers act on a started level: animated objects
 * stepping through their frames, the countdown list TimerConnections, conversation frames, the
 * player's animation sequences, the info line's fade, the idle sound-frequency effect, frame
 * recording and the random timer. Most tests disable tmrMSecs so that only explicit tick() calls
 * move state forward, while ui->advance lets the timers run on simulated milliseconds. Each test
 * sets shared globals such as Objects, InScriptSeq or GameRunning directly, then ticks and reads
 * the result back from those globals, the scene image, the sound call log or the written files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/world_services.h"
#include "level/level_tables.h"
#include "level/object_pictures.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/random_source.h"
#include "platform/ui/input.h"
#include "tests/world/playing_fixture.h"
#include "tests/world/world_fixture.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/main_tick.h"
#include "world/player_animation.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using MainTickTest = test::WorldTest;


// TimerConnections is indexed from 1 to count(), so the scan starts at 1 and includes count().
bool listed(const std::string& item) {
    for (long i = 1; i <= TimerConnections.count(); ++i) {
        if (TimerConnections.item(i) == item) return true;
    }
    return false;
}

// ImageCount works as a countdown of 3 ticks between redraws, and the frame wraps after frame 3,
// so 4 frames are cycled even though ImageCount is 3.
TEST_F(MainTickTest, AnAnimatedObjectStepsThroughItsFramesAtItsRate) {
    ASSERT_TRUE(startLevel());
    ObjectRecord& lamp = Objects[kLamp];
    DrawObject(0, 3);
    lamp.ImageNum = 0;
    lamp.ImageCount = 3;
    // Redrawn on ticks 3, 6, 9, 12, 15 with frames 0, 1, 2, 3, 0.
    std::vector<int> shown;
    // Before tick 3 the scene still shows frame 3 from DrawObject(0, 3), so the first two entries
    // of the expected list are 3.
    for (int t = 1; t <= 15; ++t) {
        tick();
        for (int frame = 0; frame < 4; ++frame) {
            if (scenePixel(kLampX, kLampY) == FrameColour(kLamp, frame)) shown.push_back(frame);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0}));
    // The lamp's entry stays in the list after each redraw, unlike a timed object's entry.
    EXPECT_TRUE(listed("cID101"));

    // The running timer does the same at 18 ms a tick.
    lamp.ImageCount = 3;
    const int before = lamp.ImageNum;
    // Three periods of 18 ms make one countdown of 3 ticks, so the timer moves the frame on by
    // exactly one, modulo 4.
    ui->advance(3 * 18);
    EXPECT_EQ(lamp.ImageNum, (before + 1) % 4);
}

TEST_F(MainTickTest, ATimedObjectIsActivatedAfterItsTicksAndLeavesTheList) {
    ASSERT_TRUE(startLevel());
    // With the millisecond timer stopped, only the explicit ticks below count RaiseCount down.
    frmGame.tmrMSecs.setEnabled(false);
    Objects[kWekker].RaiseCount = 5;
    TimerConnections.add("cID104");
    const auto activated = [this] {
        const std::vector<std::string> log = logLines();
        return std::count(log.begin(), log.end(),
                          std::string("ActivateObject:          Activating Object 'Wekker' using Action 0"));
    };
    // Four of the five counted ticks leave the object unactivated and its entry still listed.
    tick(4);
    EXPECT_EQ(activated(), 0);
    EXPECT_TRUE(listed("cID104"));
    // The fifth tick activates it once and removes the entry, so the three further ticks add no
    // activation.
    tick();
    EXPECT_EQ(activated(), 1);
    EXPECT_FALSE(listed("cID104"));
    tick(3);
    EXPECT_EQ(activated(), 1);

    // An entry with nothing to count leaves at the first tick, unactivated.
    TimerConnections.add("cID102");
    tick();
    EXPECT_FALSE(listed("cID102"));
    EXPECT_TRUE(listed("cID101"));  // the lamp animates for the whole level
}

// With Action 6 the lamp's frame follows the conversation state rather than plain animation.
TEST_F(MainTickTest, ConversationObjectsShowTheirConversationFrame) {
    ASSERT_TRUE(startLevel());
    ObjectRecord& lamp = Objects[kLamp];
    lamp.Action = 6;
    DrawObject(0, 3);
    lamp.ImageNum = 0;
    lamp.ImageCount = 1;
    // DrawObject(0, 3) put frame 3 on the scene, so the unchanged pixel shows that the tick
    // stepped ImageNum without drawing.
    tick();  // no conversation: not the partner, so not redrawn; frame 0
    EXPECT_EQ(scenePixel(kLampX, kLampY), FrameColour(kLamp, 3));
    EXPECT_EQ(lamp.ImageNum, 0);
    InScriptSeq = kTrue;
    ScriptSeqObject = kKist;
    tick(3);  // another partner: frame 1, still not redrawn
    EXPECT_EQ(lamp.ImageNum, 1);
    EXPECT_EQ(scenePixel(kLampX, kLampY), FrameColour(kLamp, 3));

    // The speaking partner is redrawn with a random frame from 1 up.
    ScriptSeqObject = kLamp;
    PartnerLineIndex = 0;
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.7}));
    // The draw of 0.7 gives Int(3 x 0.7) + 1 = 3 as the next frame, while the frame drawn on this
    // tick is 1.
    tick(3);
    EXPECT_EQ(scenePixel(kLampX, kLampY), FrameColour(kLamp, 1));
    EXPECT_EQ(lamp.ImageNum, 3);  // Int(3 x 0.7) + 1
    // With Images set to 1 the random frame number 1 is replaced by 0.
    lamp.Images = 1;              // one frame: the random 1 becomes 0
    tick(3);
    EXPECT_EQ(lamp.ImageNum, 0);
}

// Both objects count down and step like a speaking partner, yet neither one changes a pixel of the
// scene.
TEST_F(MainTickTest, ASpeakingPartnerWithoutASlotOrPicturesIsNotDrawn) {
    ASSERT_TRUE(startLevel());
    ObjectRecord& brief = Objects[kBrief];  // not on the shown screen
    brief.Action = 6;
    InitObjectAnimation(brief);
    brief.ImageCount = 1;
    TimerConnections.add("cID105");
    InScriptSeq = kTrue;
    ScriptSeqObject = kBrief;
    PartnerLineIndex = 2;
    const Surface before = sceneImage();
    // The tick is run through exitCodeOf and is expected to give -1 while the scene is compared
    // before and after.
    EXPECT_EQ(exitCodeOf([] { tick(); }), -1);
    EXPECT_EQ(brief.ImageCount, 0);  // stepped, and no delay left
    EXPECT_EQ(sceneImage(), before);

    // A hot spot has a slot but no pictures: it is not drawn either.
    ObjectRecord& spot = Objects[kSpot];
    spot.Action = 6;
    spot.ImageCount = 1;
    TimerConnections.add("cID103");
    ScriptSeqObject = kSpot;
    EXPECT_EQ(exitCodeOf([] { tick(); }), -1);
    EXPECT_EQ(spot.ImageCount, 0);
    EXPECT_EQ(sceneImage(), before);
}

TEST_F(MainTickTest, ThePlayersSequencesRepeatStandFromItsSecondEntryAndTakeEndsStanding) {
    ASSERT_TRUE(startLevel());
    frmGame.tmrMSecs.setEnabled(false);
    // Sequence 2 at index 31 wraps to index 1 and not to 0, so its first entry is played only
    // once.
    PlayerAnimation(2, kTrue, 0, -1);
    PlayerFrameIndex = 31;
    tick();
    EXPECT_EQ(PlayerFrameIndex, 1);
    // Sequence 0 at index 7 wraps to index 0, so it repeats from its first entry.
    PlayerAnimation(0, 0, 0, -1);
    PlayerFrameIndex = 7;
    tick();
    EXPECT_EQ(PlayerFrameIndex, 0);
    PlayerAnimation(3, kTrue, 0, -1);
    PendingEventType = 1;
    PendingEventObject = 4;
    // The take (type 3) lasts ten ticks; the eleventh ends it standing, facing kTrue, and clears
    // the pending event to type 0 and object -1.
    tick(10);
    EXPECT_EQ(PlayerAnimType, 3);
    tick();
    EXPECT_EQ(PlayerAnimType, 2);
    EXPECT_EQ(PlayerDirection, kTrue);
    EXPECT_EQ(PendingEventType, 0);
    EXPECT_EQ(PendingEventObject, -1);
}

TEST_F(MainTickTest, ANewInfoTextFadesTheOldOneOutAndItselfIn) {
    ASSERT_TRUE(startLevel());
    frmGame.tmrMSecs.setEnabled(false);
    ui::Label& line = frmGame.lblText;
    // Six ticks bring a new text to full brightness of 250.
    SetInfoText("Oud");
    tick(6);
    ASSERT_EQ(line.caption(), "Oud");
    ASSERT_EQ(InfoBrightness, 250);
    SetInfoText("Nieuw");
    const struct {
        int brightness;
        const char* caption;
    } steps[] = {{150, "Oud"}, {50, "Oud"}, {0, "Nieuw"}, {100, "Nieuw"}, {200, "Nieuw"}, {250, "Nieuw"}, {250, "Nieuw"}};
    for (const auto& s : steps) {
        tick();
        EXPECT_EQ(InfoBrightness, s.brightness);
        EXPECT_EQ(line.caption(), s.caption);
        // The label's colour is a grey with each of its three channels set to the brightness, so
        // 150 gives 0x969696.
        EXPECT_EQ(line.foreColor(), static_cast<ui::Color>(s.brightness * 0x010101));
    }
    SetInfoText("");
    tick(3);
    EXPECT_EQ(line.caption(), "");
    EXPECT_EQ(InfoFadeIn, 0);
}

TEST_F(MainTickTest, StandingStillForThirtySecondsSlowsTheSoundDownAndWalkingSpeedsItUp) {
    ASSERT_TRUE(startLevel());
    // 29900 ms is just short of 30 seconds, so no effect has started yet.
    ui->advance(29900);
    EXPECT_EQ(FrequencyEffect, 0);
    EXPECT_EQ(SoundFrequency, kNormalSoundFrequency);
    // The next 200 ms pass the 30 seconds, stop tmrWait and start effect 1.
    ui->advance(200);
    EXPECT_FALSE(frmGame.tmrWait.enabled());
    frmGame.tmrMSecs.setEnabled(false);
    ASSERT_EQ(FrequencyEffect, 1);
    const std::int32_t start = SoundFrequency;
    const std::size_t from = sound->calls.size();
    tick();
    EXPECT_EQ(SoundFrequency, start - 100);
    const std::vector<std::string> calls = soundCalls(from);
    // Each tick of effect 1 lowers the frequency by 100 and applies it to channels 0 and 4, in
    // that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"setFrequency(0," + std::to_string(start - 100) + ")",
                                               "setFrequency(4," + std::to_string(start - 100) + ")"}));
    while (FrequencyEffect == 1) tick();
    EXPECT_EQ(SoundFrequency, 50);

    // Playing sequence 0 switches the effect to 2.
    PlayerAnimation(0, 0, 0, -1);
    EXPECT_EQ(FrequencyEffect, 2);
    std::vector<std::int32_t> up;
    while (FrequencyEffect == 2) {
        tick();
        up.push_back(SoundFrequency);
    }
    // The rise takes 21 ticks: 20 steps of 1000 from 50 up to 20050, then one last tick to
    // kNormalSoundFrequency.
    ASSERT_EQ(up.size(), 21u);
    EXPECT_EQ(up.front(), 1050);
    EXPECT_EQ(up[19], 20050);
    EXPECT_EQ(up.back(), kNormalSoundFrequency);
}

TEST_F(MainTickTest, RecordingSavesTheSceneWithThePlayerEveryTick) {
    ASSERT_TRUE(startLevel());
    frmGame.tmrMSecs.setEnabled(false);
    // The button caption shows the state: "r" while recording, "n" while paused.
    frmGame.btnRecord_Click();
    EXPECT_EQ(frmGame.btnRecord.caption(), "r");
    tick();
    const Surface frame = loadBmp(installPath("QFFrame0.bmp"));
    EXPECT_EQ(frame.width(), 700);
    EXPECT_EQ(frame.height(), 500);
    EXPECT_EQ(frame.pixel(kLampX, kLampY), scenePixel(kLampX, kLampY));
    const int playerX = kPlayerLeft + kFigure.x + 10;
    const int playerY = static_cast<int>(frmGame.picPlayer.top()) + kFigure.y + 10;
    // The saved frame contains the player's cell while the scene image does not, so the two pixels
    // differ.
    EXPECT_EQ(frame.pixel(playerX, playerY), PlayerCellColour(2, 1));
    EXPECT_NE(scenePixel(playerX, playerY), frame.pixel(playerX, playerY));

    // Numbering goes on over a pause of the recording.
    tick(2);
    // Ticks 2 and 3 write frames 1 and 2, the paused tick writes none, and the tick after resuming
    // writes frame 3.
    frmGame.btnRecord_Click();
    EXPECT_EQ(frmGame.btnRecord.caption(), "n");
    tick();
    frmGame.btnRecord_Click();
    tick();
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(dir.exists("install/QFFrame" + std::to_string(n) + ".bmp")) << n;
    EXPECT_FALSE(dir.exists("install/QFFrame4.bmp"));

    // In a view screen the close-up is saved without the player.
    ShowViewScreen(ViewScreens[0]);
    tick();
    const Surface view = loadBmp(installPath("QFFrame4.bmp"));
    EXPECT_EQ(view.pixel(playerX, playerY), scenePixel(playerX, playerY));

    // A new run of the engine numbers from 0 again.
    resetWorldState();
    EXPECT_EQ(frmGame.RecordFrames, 0);
    EXPECT_EQ(frmGame.RecordedFrameNumber, 0);
}

TEST_F(MainTickTest, TheRandomTimerDrawsItsNextIntervalOnlyWhileALevelRuns) {
    ASSERT_TRUE(startLevel());
    // The draw of 0.5 gives an interval of 2000 ms.
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.5}));
    frmGame.tmrRandomizer_Timer();
    EXPECT_EQ(frmGame.tmrRandomizer.interval(), 2000);
    // With GameRunning at 0 the handler keeps the interval that was set just before.
    GameRunning = 0;
    frmGame.tmrRandomizer.setInterval(1000);
    frmGame.tmrRandomizer_Timer();
    EXPECT_EQ(frmGame.tmrRandomizer.interval(), 1000);
}

using RandomEventTest = test::PlayingTest;

TEST_F(RandomEventTest, TheRandomTimerRaisesAnEnabledObjectOfTheScreenThatRandomEventsRaiseHiddenOrNot) {
    ASSERT_TRUE(startStill());
    // Each of the two objects is given RaiseAction 6, so the log shows which one was picked.
    Objects[kLamp].RaiseAction = 6;
    Objects[kLamp].Enabled = 0;  // never a candidate
    Objects[kWekker].RaiseAction = 6;  // hidden, and still a candidate
    Objects[kWekker].NoAddToInventory = 1;
    // Were the disabled lamp a candidate, the draw 0 would pick it.
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.5, 0.0}));
    frmGame.tmrRandomizer_Timer();
    EXPECT_EQ(logged("RaiseObject:", "Raising Object 'Wekker' using RaiseEvent 6"), 1);
}

TEST_F(MainTickTest, TheTickDoesNothingWhileNoLevelRuns) {
    ASSERT_TRUE(startLevel());
    frmGame.tmrMSecs.setEnabled(false);
    SetInfoText("Tekst");
    // While Unloading is set, the ticks neither step the lamp nor show the pending info text, so
    // the caption stays empty.
    Unloading = kTrue;
    const std::uint8_t count = Objects[kLamp].ImageCount;
    tick(5);
    EXPECT_EQ(Objects[kLamp].ImageCount, count);
    EXPECT_EQ(frmGame.lblText.caption(), "");
    Unloading = 0;
}

}  // namespace
}  // namespace qf
