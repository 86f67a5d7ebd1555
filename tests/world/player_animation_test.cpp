/*
 * Checks PlayerAnimation. It stores the player's animation and facing, fills PlayerFrameSeq and
 * PlayerFrameCount with the cells to show, and sets WalkStep, MovementAnim, the idle timer tmrWait
 * and the pending event. Animations 0 and 1 run through every cell of their strip, 2 stands, 3
 * plays a fixed sequence, 4 talks with random cells, and any other number is stored without
 * building a sequence. The tests also check that the same animation keeps its place, that a view
 * screen hides the waiting player, that nothing changes without a running level, and that an
 * overlong strip is fatal.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/folders.h"
#include "platform/runtime/random_source.h"
#include "tests/world/world_fixture.h"
#include "world/frm_game.h"
#include "world/player_animation.h"
#include "world/world_state.h"

namespace qf {
namespace {

using PlayerAnimationTest = test::WorldTest;

// Only the first PlayerFrameCount entries are read; later entries can still hold cells of an
// earlier animation.
std::vector<int> sequence() {
    return {PlayerFrameSeq.begin(), PlayerFrameSeq.begin() + PlayerFrameCount};
}

// The standing sequence has 32 entries: `first`, thirty 1s, then 2.
std::vector<int> stand(int first) {
    std::vector<int> s{first};
    s.insert(s.end(), 30, 1);
    s.push_back(2);
    return s;
}

TEST_F(PlayerAnimationTest, EachAnimationBuildsItsSequence) {
    ASSERT_TRUE(startLevel());
    const struct {
        int animation;
        std::vector<int> cells;
        int step;
        std::int16_t movement;
        bool idleTimer;
    } cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7}, 16, kTrue, false},  // 2 rows of 4 cells
        {1, {0, 1, 2, 3, 4, 5, 6, 7}, 20, kTrue, false},
        {2, stand(0), 0, kTrue, true},  // after running
        {3, {0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0}, 0, 0, false},
        {2, stand(1), 0, kTrue, true},  // after taking
    };
    // The cases run in order, so the first standing cell depends on the animation built just
    // before it.
    for (const auto& c : cases) {
        PlayerAnimation(c.animation, kTrue, 0, -1);
        EXPECT_EQ(PlayerAnimType, c.animation);
        EXPECT_EQ(PlayerDirection, kTrue);
        EXPECT_EQ(sequence(), c.cells) << c.animation;
        EXPECT_EQ(WalkStep, c.step) << c.animation;
        EXPECT_EQ(MovementAnim, c.movement) << c.animation;
        EXPECT_EQ(frmGame.tmrWait.enabled(), c.idleTimer) << c.animation;
        EXPECT_EQ(PlayerFrameIndex, 0);
    }
}

TEST_F(PlayerAnimationTest, StartingTheSameAnimationKeepsItsPlaceAndTheWalkEnd) {
    ASSERT_TRUE(startLevel());
    PlayerAnimation(2, 0, 0, -1);
    PlayerFrameIndex = 7;
    StandAfterWalk = kTrue;
    PlayerAnimation(2, 0, 0, -1);
    EXPECT_EQ(sequence(), stand(0));
    EXPECT_EQ(PlayerFrameIndex, 7);
    EXPECT_EQ(StandAfterWalk, kTrue);
    // Another animation starts from its first entry and clears the walk end.
    PlayerAnimation(0, 0, 1, 4);
    EXPECT_EQ(PlayerFrameIndex, 0);
    EXPECT_EQ(StandAfterWalk, 0);
    // The third and fourth arguments become the pending event type and object.
    EXPECT_EQ(PendingEventType, 1);
    EXPECT_EQ(PendingEventObject, 4);
}

TEST_F(PlayerAnimationTest, TalkingIsCellZeroThenRandomCellsWithEveryThreeDoubled) {
    ASSERT_TRUE(startLevel());
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ScopedRandomSource random(std::make_unique<DefaultRandomSource>(seed));
        PlayerAnimation(4, 0, 0, -1);
        const std::vector<int> cells = sequence();
        // Cell 0 and 40 random cells make 41 entries. A 3 drawn last is doubled past them, making
        // 42.
        ASSERT_TRUE(cells.size() == 41 || cells.size() == 42) << seed;
        EXPECT_EQ(cells[0], 0);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(cells[i], 3);
            if (cells[i] != 3) continue;
            EXPECT_EQ(cells.at(i + 1), 3) << seed;  // a 3 never stands alone
            // Skips the second 3 of the pair so it is not read as the start of another pair.
            ++i;
        }
        EXPECT_EQ(WalkStep, 0);
        EXPECT_EQ(MovementAnim, 0);
    }
    // The last loop position drawing a 3 makes 42 entries.
    ScopedRandomSource threes(std::make_unique<FixedRandomSource>(std::vector{0.9, 0.0}));
    PlayerAnimation(4, 0, 0, -1);
    EXPECT_EQ(PlayerFrameCount, 41);  // 3s at 1-2, 3-4, ... 39-40
    ScopedRandomSource lastThree(std::make_unique<FixedRandomSource>(std::vector{
        0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
        0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.9, 0.0}));
    PlayerAnimation(4, 0, 0, -1);
    EXPECT_EQ(PlayerFrameCount, 42);
    EXPECT_EQ(PlayerFrameSeq[40], 3);
    EXPECT_EQ(PlayerFrameSeq[41], 3);
}

TEST_F(PlayerAnimationTest, InAViewScreenThePlayerWaitsHiddenWhereItStands) {
    ASSERT_TRUE(startLevel());
    PlayerAnimation(0, 0, 0, -1);
    const std::vector<int> before = sequence();
    InViewScreen = kTrue;
    frmGame.picPlayer.setLeft(233.5f);
    PlayerAnimation(3, kTrue, 3, 2);
    // Waiting is forty-one 1s and then a 2, 42 entries.
    std::vector<int> waiting(41, 1);
    waiting.push_back(2);
    EXPECT_EQ(sequence(), waiting);
    EXPECT_FALSE(frmGame.picPlayer.visible());
    EXPECT_EQ(WalkStep, 0);
    EXPECT_EQ(WalkTargetX, 234);  // the nearest whole number, halves to even
    // The requested animation and facing are not stored: type and direction stay those of the walk
    // built before.
    EXPECT_EQ(PlayerAnimType, 0);
    EXPECT_EQ(PlayerDirection, 0);
    EXPECT_EQ(PendingEventType, 3);
    EXPECT_EQ(PendingEventObject, 2);
    EXPECT_NE(sequence(), before);
}

TEST_F(PlayerAnimationTest, AnUnknownAnimationIsStoredAndBuildsNothing) {
    ASSERT_TRUE(startLevel());
    PlayerAnimation(0, 0, 0, -1);
    PlayerFrameIndex = 3;
    StandAfterWalk = kTrue;
    frmGame.picPlayer.setVisible(false);
    PlayerAnimation(7, kTrue, 2, 5);
    EXPECT_EQ(PlayerAnimType, 7);
    EXPECT_EQ(PlayerDirection, kTrue);
    EXPECT_EQ(PendingEventType, 2);
    // The sprite is shown again even though no sequence is built.
    EXPECT_TRUE(frmGame.picPlayer.visible());
    EXPECT_EQ(PlayerFrameIndex, 0);
    EXPECT_EQ(StandAfterWalk, 0);
    EXPECT_EQ(PlayerFrameCount, 0);
    EXPECT_EQ(PlayerFrameSeq[7], 7);  // the walk's entries stay
    EXPECT_EQ(WalkStep, 16);
    EXPECT_EQ(MovementAnim, kTrue);
}

TEST_F(PlayerAnimationTest, NothingChangesWhileNoLevelRuns) {
    ASSERT_TRUE(startLevel());
    PlayerAnimation(0, 0, 1, 3);
    for (std::int16_t* flag : {&Unloading, &GameRunning}) {
        const std::int16_t was = *flag;
        *flag = flag == &Unloading ? kTrue : 0;
        PlayerAnimation(3, kTrue, 0, -1);
        EXPECT_EQ(PlayerAnimType, 0);
        EXPECT_EQ(PendingEventType, 1);
        EXPECT_EQ(PendingEventObject, 3);
        *flag = was;
    }
}

TEST_F(PlayerAnimationTest, ASlowedSoundSpeedsUpWithEveryAnimationButStanding) {
    ASSERT_TRUE(startLevel());
    const struct {
        int animation;
        std::uint8_t effect;
    } cases[] = {{0, 2}, {1, 2}, {2, 0}, {3, 2}, {4, 2}};
    for (const auto& c : cases) {
        // Every animation but 2 starts effect 2 from this frequency.
        SoundFrequency = 1050;
        FrequencyEffect = 0;
        PlayerAnimation(c.animation, 0, 0, -1);
        EXPECT_EQ(FrequencyEffect, c.effect) << c.animation;
    }
    // At the normal frequency no effect is started.
    SoundFrequency = kNormalSoundFrequency;
    FrequencyEffect = 0;
    PlayerAnimation(0, 0, 0, -1);
    EXPECT_EQ(FrequencyEffect, 0);
}

// The sequence holds 100 entries: a walk or run strip cut into more cells
// fails on the entry past the last, and the report names the strip in the
// level's package: the right-facing one, which is counted for a player
// facing left too.
struct OverlongStrip {
    int animation;
    const char* strip;
    const char* picture;
};

// Prints a case by its strip name in gtest's messages.
void PrintTo(const OverlongStrip& c, std::ostream* out) { *out << c.strip; }

class OverlongStripTest : public test::WorldTest, public ::testing::WithParamInterface<OverlongStrip> {};

TEST_P(OverlongStripTest, IsFatalNamingTheStripInThePackage) {
    const OverlongStrip& c = GetParam();
    ASSERT_TRUE(startLevel());
    // 11 rows by 10 columns cut the strip into 110 cells, ten more than the sequence holds.
    frmGame.clpAnimation(c.animation).setRows(11);
    frmGame.clpAnimation(c.animation).setCols(10);
    EXPECT_EQ(exitCodeOf([&] { PlayerAnimation(c.animation, kTrue, 0, -1); }), 1);
    EXPECT_EQ(reportedSource(), "proQuillory:PlayerAnimation");
    EXPECT_EQ(report().number, "9");
    EXPECT_EQ(report().description, std::string("Subscript out of range: the ") + c.strip +
                                        " strip is cut into 110 cells, more than the 100 entries of a player "
                                        "animation (" +
                                        AppDir + "DEEL1\\GRAPHICS.GRP, " + c.picture + ")");
    // Entries are filled up to the last one before the failure, so entry 99 holds cell 99.
    EXPECT_EQ(PlayerFrameCount, 100);
    EXPECT_EQ(PlayerFrameSeq[99], 99);
}

INSTANTIATE_TEST_SUITE_P(WalkAndRun, OverlongStripTest,
                         ::testing::Values(OverlongStrip{0, "walk", "PLAYANI0.BMP"},
                                           OverlongStrip{1, "run", "PLAYANI1.BMP"}),
                         [](const ::testing::TestParamInfo<OverlongStrip>& param) {
                             return std::string(param.param.strip);
                         });

}  // namespace
}  // namespace qf
