/*
 * Checks how RaiseObject decides between completing and failing a raise, and what follows from
 * each outcome: lost items, spoken remarks, delayed activation, timer connections, pending
 * animation events and walks to the object. RaiseTest places a door at index kObjectCount and
 * three carried items after it. Each test sets the door's RaiseAction and RaiseData, selects
 * inventory slots, raises the door and reads the outcome from the log lines "RaiseObjectComp:"
 * (success) and "RaiseObjectInvComp:" (failure). WalkRuleRaiseTest starts a running game and
 * checks where the player walks before the raise completes; objectSideWalkTarget and
 * centredWalkTarget give the expected places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "level/level_tables.h"
#include "platform/runtime/random_source.h"
#include "tests/world/playing_fixture.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_events.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

// The door that the items are used on, off every screen, and three items.
constexpr int kDoor = test::WorldTest::kObjectCount;
constexpr std::int32_t kDoorID = 300;
// The items follow the door, so item i sits at Objects[kDoor + 1 + i] and carries ID kItemIDs[i].
constexpr int kFirstUsedItem = kDoor + 1;
constexpr std::int32_t kItemIDs[] = {5, 7, 9};

class RaiseTest : public test::PlayingTest {
protected:
    // The items are added in ID order, so inventory slots 1 to 3 hold 5, 7 and 9. select relies on
    // that order.
    void SetUp() override {
        ASSERT_TRUE(startStill());
        ObjectRecord& door = addObject(kDoor, kDoorID, "Deur");
        door.NoAddToInventory = 1;
        const char* names[] = {"Sleutel", "Hamer", "Touw"};
        for (int i = 0; i < 3; ++i) {
            addObject(kFirstUsedItem + i, kItemIDs[i], names[i]).NoAddToInventory = 1;
            AddInventory(kItemIDs[i]);
        }
    }

    static ObjectRecord& door() { return Objects[kDoor]; }

    // RaiseDatas counts the IDs copied into RaiseData, so an empty list gives 0. ids must not hold
    // more entries than RaiseData has.
    static void needs(std::uint8_t raiseAction, const std::vector<std::int16_t>& ids) {
        door().RaiseAction = raiseAction;
        door().RaiseDatas = static_cast<std::uint8_t>(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) door().RaiseData[i] = ids[i];
    }

    // Selects the inventory slots of these items (slots 1 to 3 hold 5, 7, 9).
    static void select(const std::vector<std::int32_t>& ids) {
        for (const std::int32_t id : ids) {
            for (int slot = 1; slot <= 3; ++slot) {
                // An ID other than 5, 7 or 9 selects nothing.
                if (kItemIDs[slot - 1] == id) Selections.add("Idx" + std::to_string(slot));
            }
        }
    }

    // Both count matching lines over the whole test, so each holds only for the first raise with
    // that outcome. The table test counts from a start index instead.
    bool completed() const { return logged("RaiseObjectComp:", "Completing RaiseEvent of Object 'Deur'") == 1; }
    bool failed() const { return logged("RaiseObjectInvComp:", "Completing RaiseEvent of Object 'Deur'") == 1; }
};

// The duplicate case shows that matching is not one to one. Required {5, 5} against the selection
// {5, 9} succeeds because both lists hold two entries and each required 5 is among the selected.
TEST_F(RaiseTest, TheRequiredItemsDecideWhetherARaiseSucceeds) {
    const struct {
        const char* what;
        std::uint8_t raiseAction;
        std::vector<std::int16_t> required;
        std::vector<std::int32_t> selected;
        bool succeeds;
    } cases[] = {
        {"selection 7 and 5 for 5 and 7: order does not matter", 2, {5, 7}, {7, 5}, true},
        {"one too few", 2, {5, 7}, {5}, false},
        {"one too many", 2, {5, 7}, {5, 7, 9}, false},
        {"an ID listed twice finds its item twice", 2, {5, 5}, {5, 9}, true},
        {"nothing required and nothing selected", 2, {}, {}, true},
        {"nothing required but an item selected", 2, {}, {9}, false},
        {"RaiseAction 1: carried is enough", 1, {5, 9}, {}, true},
        {"RaiseAction 1: an item that is not carried", 1, {5, 11}, {}, false},
        {"RaiseAction 3: the selection plays no part", 3, {7}, {9}, true},
    };
    // The cases run one after another in the same game, so each must undo what the previous case
    // left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only lines written after this point count for this case.
        const std::size_t before = logLines().size();
        while (!Selections.empty()) Selections.remove(1);
        needs(c.raiseAction, c.required);
        select(c.selected);
        RaiseObject(kDoor);
        const std::vector<std::string> lines = logFrom(before);
        const auto has = [&](const char* prefix) {
            return std::count(lines.begin(), lines.end(),
                              FormatLogLine(prefix, "Completing RaiseEvent of Object 'Deur'")) == 1;
        };
        EXPECT_EQ(has("RaiseObjectComp:"), c.succeeds);
        EXPECT_EQ(has("RaiseObjectInvComp:"), !c.succeeds);
        // The selection is cleared after any RaiseAction 2 raise and after a failure with
        // something selected. Other cases leave it as it was, so it is not checked for them.
        if (c.raiseAction == 2 || (!c.selected.empty() && !c.succeeds)) {
            EXPECT_TRUE(Selections.empty());
        }
        // Left running, the speech timer would fire during the next case.
        frmGame.tmrSpeech.setEnabled(false);  // the remark of a failure
    }
}

TEST_F(RaiseTest, ItemsWithLoseAtUseLeaveTheInventoryWhenTheyAreUsed) {
    needs(2, {5, 7});
    // Only item 5 loses itself when used.
    Objects[kFirstUsedItem].LoseAtUse = 1;  // 5
    select({5, 7});
    RaiseObject(kDoor);
    EXPECT_TRUE(completed());
    // Removing 5 keeps the order of the rest: 7, then 9.
    EXPECT_EQ(inventory(), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(Objects[kFirstUsedItem].InInventory, 0);

    // Items merely carried for another RaiseAction stay.
    Objects[kFirstUsedItem + 1].LoseAtUse = 1;  // 7
    // With RaiseAction 1 the 7 is only carried, not used, so its LoseAtUse removes nothing.
    needs(1, {7});
    RaiseObject(kDoor);
    EXPECT_EQ(inventory(), (std::vector<std::int32_t>{7, 9}));
}

TEST_F(RaiseTest, AFailedUseSaysAnImpossibleRemarkAndDeselects) {
    // The fixed draw makes the choice of remark the same on every run.
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.5}));
    needs(2, {5});
    select({9});
    const std::size_t sounds = sound->calls.size();
    RaiseObject(kDoor);
    EXPECT_TRUE(failed());
    EXPECT_TRUE(Selections.empty());
    // Remark 1 of 3 ("SAY2"), the music turned down first.
    const std::vector<std::string> calls = soundCalls(sounds);
    // The remark's file is searched for only from the volume call on, so it must be played after
    // the music is turned down.
    const auto down = std::find(calls.begin(), calls.end(), "setVolume(0,-600)");
    ASSERT_NE(down, calls.end());
    EXPECT_NE(std::find_if(down, calls.end(),
                           [](const std::string& c) { return c.find("F_QF9SAY2.TMP") != std::string::npos; }),
              calls.end());
    EXPECT_TRUE(frmGame.tmrSpeech.enabled());
    EXPECT_EQ(frmGame.tmrSpeech.interval(), kRemarkMs + 80);

    // Without a selection a failure has no further effect.
    frmGame.tmrSpeech.setEnabled(false);
    // 11 is not carried, so this raise fails, and nothing is selected.
    needs(1, {11});
    RaiseObject(kDoor);
    EXPECT_FALSE(frmGame.tmrSpeech.enabled());
}

TEST_F(RaiseTest, ADisabledObjectIsNotRaisedNorLogged) {
    door().Enabled = 0;
    const std::size_t before = logLines().size();
    RaiseObject(kDoor);
    // A disabled object stops before writing any line, so neither outcome is logged.
    EXPECT_TRUE(logFrom(before).empty());
}

TEST_F(RaiseTest, AddTimedObjectListsAnObjectOnceAndLogsEveryCall) {
    AddTimedObject(kDoor);
    AddTimedObject(kDoor);
    EXPECT_EQ(logged("AddTimedObject:", "Connecting Object 'Deur' to the Timer"), 2);
    int listed = 0;
    // TimerConnections is read from 1 to count(), and entries are keyed "cID" followed by the
    // ObjectID.
    for (long i = 1; i <= TimerConnections.count(); ++i) listed += TimerConnections.item(i) == "cID300" ? 1 : 0;
    EXPECT_EQ(listed, 1);
}

TEST_F(RaiseTest, ARaiseDelayActivatesAfterItsTicks) {
    needs(1, {});
    door().RaiseDelay = 2;
    RaiseObject(kDoor);
    // RaiseCount takes the RaiseDelay, and activation waits until that many ticks have passed.
    EXPECT_EQ(door().RaiseCount, 2);
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Deur' using Action 0"), 0);
    tick(2);
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Deur' using Action 0"), 1);
}

TEST_F(RaiseTest, CompleteAnimationEventRunsThePendingEventAndClearsIt) {
    needs(1, {});
    PendingEventType = kEventRaiseComplete;
    PendingEventObject = kDoor;
    CompleteAnimationEvent();
    EXPECT_TRUE(completed());
    EXPECT_EQ(PendingEventType, 0);
    // Only the type is reset; the object is left as it was.
    EXPECT_EQ(PendingEventObject, kDoor);

    // Even an unknown type is reset to 0.
    PendingEventType = 4;  // no such event: nothing runs
    const std::size_t before = logLines().size();
    CompleteAnimationEvent();
    EXPECT_TRUE(logFrom(before).empty());
    EXPECT_EQ(PendingEventType, 0);
}

TEST(WalkRuleTest, TargetsBesideAndInFrontOfAnObject) {
    // Object-side targets for a player 110 wide.
    EXPECT_EQ(objectSideWalkTarget(100, 60, 110, 400), 160);  // to the left
    EXPECT_EQ(objectSideWalkTarget(600, 80, 110, 100), 490);  // to the right
    EXPECT_EQ(objectSideWalkTarget(100, 40, 110, 20), 140);   // -10 lies off the strip
    EXPECT_EQ(objectSideWalkTarget(560, 60, 110, 570), 450);  // 620 lies off the strip
    EXPECT_EQ(objectSideWalkTarget(300, 110, 110, 300), 410);  // equal middles: to the left
    // Centres the player on the object with the halves rounded down: 300 + 50 - 55 = 295.
    EXPECT_EQ(centredWalkTarget(300, 101, 110), 295);
}

class WalkRuleRaiseTest : public test::PlayingTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(startPlaying());
        // Stops the randomizer so it cannot move the player during the walk.
        frmGame.tmrRandomizer.setEnabled(false);
    }
};

TEST_F(WalkRuleRaiseTest, ASuccessfulRaiseWalksBesideTheObjectAndCompletesOnArrival) {
    ObjectRecord& kist = Objects[kKist];  // slot (450, 300), 80 wide
    kist.WalkTo = 1;
    kist.WalkInFront = 1;
    kist.NoAddToInventory = 1;
    RaiseObject(kKist);
    EXPECT_EQ(WalkTargetX, 340);  // to the right of the player at 100: 450 - 110
    EXPECT_EQ(PendingEventType, kEventRaiseComplete);
    // Direction 0 is facing right, matching a walk from 100 up to 340.
    EXPECT_EQ(PlayerDirection, 0);
    EXPECT_EQ(logged("RaiseObjectComp:", "Completing RaiseEvent of Object 'Kist'"), 0);
    // Completion and activation wait until the walk ends.
    runUntilIdle();
    EXPECT_EQ(frmGame.picPlayer.left(), 340);
    EXPECT_EQ(logged("RaiseObjectComp:", "Completing RaiseEvent of Object 'Kist'"), 1);
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Kist' using Action 0"), 1);
}

TEST_F(WalkRuleRaiseTest, AFailedUseWithWalkTo3DeselectsAtOnceWalksAndSaysNothing) {
    ObjectRecord& kist = Objects[kKist];
    kist.WalkTo = 3;
    kist.RaiseAction = 2;
    kist.RaiseDatas = 1;
    kist.RaiseData[0] = 101;
    // Only 103 is carried, in slot 1, while 101 is required, so this use fails.
    AddInventory(103);
    Selections.add("Idx1");
    RaiseObject(kKist);
    // The selection is cleared when the raise is made, before the walk begins.
    EXPECT_TRUE(Selections.empty());
    EXPECT_EQ(PendingEventType, kEventRaiseFailed);
    runUntilIdle();
    EXPECT_EQ(logged("RaiseObjectInvComp:", "Completing RaiseEvent of Object 'Kist'"), 1);
    // With WalkTo 3 the failure makes no remark, so the speech timer stays off.
    EXPECT_FALSE(frmGame.tmrSpeech.enabled());

    // WalkTo 6 fails at once, without a walk.
    kist.WalkTo = 6;
    RaiseObject(kKist);
    EXPECT_EQ(logged("RaiseObjectInvComp:", "Completing RaiseEvent of Object 'Kist'"), 2);
    EXPECT_EQ(WalkTargetX, 0);
}

TEST_F(WalkRuleRaiseTest, AnObjectWithoutASlotOnTheShownScreenCompletesWithoutAWalk) {
    // The door stands on no screen: there is no place to walk to, so the
    // raise completes at once instead of reading slot -1.
    ObjectRecord& door = addObject(kDoor, kDoorID, "Deur");
    door.WalkTo = 1;
    door.NoAddToInventory = 1;
    RaiseObject(kDoor);
    EXPECT_EQ(logged("RaiseObjectComp:", "Completing RaiseEvent of Object 'Deur'"), 1);
    EXPECT_EQ(WalkTargetX, 0);

    // A delayed activation whose effect walks, after the player has left
    // the screen: the effect plays where the player stands.
    registerSpeech("KLOK", 300);
    ObjectRecord& lamp = Objects[kLamp];
    lamp.RaiseDelay = 3;
    lamp.Effect = 2;
    // EffectData holds the speech name padded with spaces to 100 characters.
    lamp.EffectData = "KLOK" + std::string(96, ' ');
    lamp.WalkTo = 2;
    lamp.NoAddToInventory = 1;
    // With the millisecond timer stopped, the delay advances only through the test's tick calls.
    frmGame.tmrMSecs.setEnabled(false);
    RaiseObject(kLamp);
    ShowScreen(Screens[1], kTrue);
    ShowViewScreen(ViewScreens[0]);  // the lamp has no slot here
    tick(3);
    EXPECT_EQ(logged("EffectObject:", "Raising Effect of Object 'Lamp' using Effect 2"), 1);
    EXPECT_EQ(GameRunning, kTrue);
}

TEST_F(WalkRuleRaiseTest, AnActivationWhoseEffectWalksLeavesEvent3Pending) {
    ObjectRecord& kist = Objects[kKist];
    kist.WalkTo = 4;
    kist.Effect = 2;
    kist.NoAddToInventory = 1;
    PendingEventType = kEventRaiseComplete;
    PendingEventObject = kKist;
    CompleteAnimationEvent();
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Kist' using Action 0"), 1);
    // The effect is left pending as kEventEffect for the same object.
    EXPECT_EQ(PendingEventType, kEventEffect);
    EXPECT_EQ(PendingEventObject, kKist);
}

}  // namespace
}  // namespace qf
