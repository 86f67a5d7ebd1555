#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_tables.h"
#include "tests/world/playing_fixture.h"
#include "world/frm_game.h"
#include "world/object_events.h"
#include "world/player_animation.h"
#include "world/player_frame.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

class PlayerWalkTest : public test::PlayingTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(startStill());
        for (ObjectRecord& o : Objects) o.NoAddToInventory = 1;
    }

    static float left() { return frmGame.picPlayer.left(); }

    // The player put at `from`, walking towards `to` (no event).
    static void walk(float from, std::int32_t to) {
        frmGame.picPlayer.setLeft(from);
        WalkTargetX = to;
        PlayerAnimation(0, to < from ? kTrue : kFalse, 0, -1);
    }

    // The player stands at `x` without a walk and takes one step there.
    static void standAt(float x) {
        frmGame.picPlayer.setLeft(x);
        WalkTargetX = 0;
        tick();
    }
};

TEST_F(PlayerWalkTest, AWalkStepsSixteenPixelsAndEndsOnItsTargetWithItsEvent) {
    Objects[kKist].NoAddToInventory = 1;
    walk(100, 150);
    PendingEventType = kEventRaiseComplete;
    PendingEventObject = kKist;
    std::vector<float> lefts;
    for (int i = 0; i < 4; ++i) {
        tick();
        lefts.push_back(left());
    }
    EXPECT_EQ(lefts, (std::vector<float>{116, 132, 148, 150}));
    // The last step arrived: the event ran and the player stands.
    EXPECT_EQ(WalkTargetX, 0);
    EXPECT_EQ(logged("RaiseObjectComp:", "Completing RaiseEvent of Object 'Kist'"), 1);
    EXPECT_EQ(PlayerAnimType, 2);
}

TEST_F(PlayerWalkTest, AWalkPastTheStripStopsAtItsEdgeAndEndsThereTwice) {
    walk(40, 5);
    tick();
    EXPECT_EQ(left(), 24);
    tick();
    EXPECT_EQ(left(), 20);
    EXPECT_EQ(WalkTargetX, 20);
    EXPECT_EQ(PlayerAnimType, 2);
    tick();  // distance 0: the walk ends again
    EXPECT_EQ(WalkTargetX, 0);
    EXPECT_EQ(left(), 20);

    // At the right edge (680 - 110 = 570).
    walk(560, 690);
    tick();
    EXPECT_EQ(left(), 570);
    EXPECT_EQ(WalkTargetX, 570);
}

TEST_F(PlayerWalkTest, ABarrierStopsWalksAcrossItsMiddleWhileItIsEnabled) {
    ShowScreen(Screens[1], kTrue);  // the fence stands in slot 0 at 300, 40 wide
    ASSERT_EQ(TargetSlot, 0);
    const struct {
        float from;
        std::int32_t to;
        bool enabled;
        std::int32_t target;
    } cases[] = {
        {100, 500, true, 180},  // 300 - 110 - 10
        {500, 100, true, 350},  // 300 + 40 + 10
        {100, 200, true, 200},  // the target's middle 255 lies left of 320
        {100, 500, false, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Objects[kHek].Enabled = c.enabled ? 1 : 0;
        walk(c.from, c.to);
        tick();
        EXPECT_EQ(WalkTargetX, c.target);
    }
}

TEST_F(PlayerWalkTest, AfterAJumpThePlayerStandsBeforeTheArrivalMarkerFacingTheMiddle) {
    const struct {
        std::int32_t x, width;
        float placed;
        std::int16_t facing;
    } markers[] = {
        {600, 100, 570, kTrue},  // 650 - 55 = 595 lies past the strip
        {0, 60, 20, 0},          // 30 - 55 = -25 lies before it
        {300, 60, 275, 0},       // 275 + 55 is not right of 350
    };
    for (const auto& m : markers) {
        SCOPED_TRACE(m.x);
        CurrentScreen.ObjectX[1] = m.x;  // the chest's slot as the marker
        CurrentScreen.ObjectWidth[1] = m.width;
        ArrivalObject = 102;
        walk(200, 200);  // a walk that ends on this step
        tick();
        EXPECT_EQ(PlayerDirection, m.facing);
        EXPECT_EQ(ArrivalObject, 0);  // on the screen: cleared (not raised: RaiseAction 0)
        tick();
        EXPECT_EQ(left(), m.placed);
    }
    EXPECT_EQ(logged("RaiseObject:", "Raising Object 'Kist' using RaiseEvent 0"), 0);

    // A marker that the shown screen does not hold stays set.
    ArrivalObject = 106;
    walk(200, 200);
    tick();
    EXPECT_EQ(ArrivalObject, 106);
}

TEST_F(PlayerWalkTest, ObjectsUnderThePlayerFireOnEveryStepWhileTheyOverlap) {
    ObjectRecord& kist = Objects[kKist];
    kist.RaiseAction = 3;
    CurrentScreen.ObjectX[1] = 200;  // the chest's slot, 50 wide
    CurrentScreen.ObjectWidth[1] = 50;
    const std::string line = "Raising Object 'Kist' using RaiseEvent 3";
    const struct {
        float x;
        bool overlaps;
    } places[] = {{90, false}, {91, true}, {250, false}, {249, true}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.x);
        const int before = logged("RaiseObject:", line);
        standAt(p.x);
        EXPECT_EQ(logged("RaiseObject:", line) - before, p.overlaps ? 1 : 0);
    }
    // Disabled: refused by RaiseObject each time, without a line.
    kist.Enabled = 0;
    const int before = logged("RaiseObject:", line);
    standAt(220);
    EXPECT_EQ(logged("RaiseObject:", line), before);
}

TEST_F(PlayerWalkTest, AWalkEventThatEndsThePartEndsTheStepQuietly) {
    // On the garden's screen (a barrier in slot 0) a walk stops at the
    // strip's right edge, and its event completes the part: the barrier of
    // a screen that is gone is not looked up (its slot now names ObjectID
    // 0, which no object has).
    ShowScreen(Screens[1], kTrue);
    ObjectRecord& lamp = Objects[kLamp];
    lamp.Action = 8;
    walk(560, 690);
    PendingEventType = kEventRaiseComplete;
    PendingEventObject = kLamp;
    tick();
    EXPECT_EQ(GameRunning, 0);
    EXPECT_EQ(reportedSource(), "");
}

TEST_F(PlayerWalkTest, AnOverlapEffectThatWalksGoesToTheObjectsMiddleFirst) {
    registerSpeech("KRAAK", 200);
    ObjectRecord& kist = Objects[kKist];  // slot (450, 300), 80 wide
    kist.Effect = 3;
    kist.EffectData = "KRAAK" + std::string(95, ' ');
    kist.WalkTo = 2;
    standAt(400);
    EXPECT_EQ(WalkTargetX, 435);
    EXPECT_EQ(PendingEventType, kEventEffect);
    EXPECT_EQ(PlayerDirection, 0);

    kist.WalkTo = 1;  // without a walk the effect plays at once
    PlayerAnimation(2, 0, 0, -1);
    standAt(400);
    EXPECT_EQ(logged("EffectObject:", "Raising Effect of Object 'Kist' using Effect 3"), 1);
}

TEST_F(PlayerWalkTest, TakeAndTalkPlayOnAtTheEndOfAWalk) {
    // Talking while a walk arrives: no stand, and the frame entry becomes 0.
    PlayerAnimation(4, 0, 0, -1);
    PlayerFrameIndex = 5;
    PlayerFrameSeq[5] = 3;
    frmGame.picPlayer.setLeft(200);
    WalkTargetX = 210;
    WalkStep = 16;
    SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
    EXPECT_EQ(PlayerAnimType, 4);
    EXPECT_EQ(PlayerFrameSeq[5], 0);
    EXPECT_EQ(left(), 210);

    // At the right edge of the strip only the take plays on.
    frmGame.picPlayer.setLeft(570);
    WalkTargetX = 600;
    WalkStep = 16;
    SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
    EXPECT_EQ(PlayerAnimType, 2);
}

TEST_F(PlayerWalkTest, ADoorClickWalksThereJumpsAndRaisesTheArrivalMarker) {
    // The chest is a door to the garden; the lamp there is the marker.
    ObjectRecord& kist = Objects[kKist];
    kist.RaiseAction = 1;
    kist.WalkTo = 1;
    kist.Action = 7;
    kist.ActionData = "TUIN.SCN" + std::string(12, ' ');
    kist.ActivateObject = 101;
    Objects[kLamp].RaiseAction = 12;
    frmGame.tmrMSecs.setEnabled(true);
    clickScene(522, 330);
    runUntilIdle();
    EXPECT_EQ(CurrentScreen.Background, "#SCREEN2.BMP");
    EXPECT_EQ(logged("RaiseObject:", "Raising Object 'Lamp' using RaiseEvent 12"), 1);
    EXPECT_EQ(ArrivalObject, 0);
    // In the garden the lamp's slot is at 500, 60 wide: 500 + 30 - 55.
    EXPECT_EQ(left(), 475);
    EXPECT_EQ(PlayerDirection, kTrue);
    EXPECT_EQ(PlayerAnimType, 2);
}

}  // namespace
}  // namespace qf
