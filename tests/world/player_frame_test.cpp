#include <gtest/gtest.h>

#include <algorithm>

#include "level/level_tables.h"
#include "platform/runtime/random_source.h"
#include "tests/world/world_fixture.h"
#include "world/frm_game.h"
#include "world/player_animation.h"
#include "world/player_frame.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

class PlayerFrameTest : public test::WorldTest {
protected:
    // One step of the player with animation `animation`, cell `cell`.
    static void step(int animation, int cell) {
        std::uint8_t a = static_cast<std::uint8_t>(animation);
        std::uint8_t f = static_cast<std::uint8_t>(cell);
        SetAnimationFrame(a, f);
    }

    static Pixel spritePixel(int x, int y) { return frmGame.picPlayer.image()->pixel(x, y); }

    // The footsteps since call `from`: the channel of each played step.
    std::vector<int> footstepChannels(std::size_t from) const {
        std::vector<int> channels;
        for (const std::string& call : soundCalls(from)) {
            if (call == "playChannel(2,0)") channels.push_back(2);
            if (call == "playChannel(5,0)") channels.push_back(5);
        }
        return channels;
    }

    void place(int left) const {
        frmGame.picPlayer.setLeft(static_cast<float>(left));
        frmGame.tmrMSecs.setEnabled(false);
    }
};

TEST_F(PlayerFrameTest, EachAnimationAndFacingDrawsItsClipsCellOverTheScene) {
    ASSERT_TRUE(startLevel());
    ShowScreen(Screens[1], kTrue);  // no walk-behind mask
    place(400);
    const int top = static_cast<int>(frmGame.picPlayer.top());
    for (int facing : {0, 1}) {
        for (int animation = 0; animation < 5; ++animation) {
            PlayerAnimation(animation, facing != 0 ? kTrue : 0, 0, -1);
            const int cell = animation == 2 ? 2 : 3;
            step(animation, cell);
            const int clip = animation + 5 * facing;
            EXPECT_EQ(spritePixel(kFigure.x + 5, kFigure.y + 5), PlayerCellColour(clip, cell)) << clip;
            EXPECT_EQ(spritePixel(5, 5), BackgroundPixel(2, 400 + 5, top + 5)) << clip;
            EXPECT_EQ(screenPixel(400 + kFigure.x + 5, top + kFigure.y + 5), PlayerCellColour(clip, cell)) << clip;
            // The cell's mask stays for the click test on the player.
            const ui::Picture clickMask = frmGame.picAniCreate.image();
            ASSERT_TRUE(clickMask);
            EXPECT_EQ(clickMask->pixel(kFigure.x + 5, kFigure.y + 5), 0x000000u);
            EXPECT_EQ(clickMask->pixel(5, 5), 0xFFFFFFu);
        }
    }
}

TEST_F(PlayerFrameTest, TheWalkBehindMaskHidesTheFigureWhereSceneryStandsInFront) {
    ASSERT_TRUE(startLevel());
    // The figure covers scene columns 280 to 329; the mask is black from 300.
    place(250);
    const int top = static_cast<int>(frmGame.picPlayer.top());
    step(2, 1);
    const int row = kFigure.y + 20;
    EXPECT_EQ(spritePixel(35, row), PlayerCellColour(2, 1));                    // scene column 285
    EXPECT_EQ(spritePixel(60, row), BackgroundPixel(1, 250 + 60, top + row));  // column 310: behind
    // The click mask is the whole cell's mask, the walk-behind mask not in it.
    EXPECT_EQ(frmGame.picAniCreate.image()->pixel(60, row), 0x000000u);
}

TEST_F(PlayerFrameTest, FootstepsSoundOnWalkSteps1_5_9AndOnceMoreAtTheStop) {
    ASSERT_TRUE(startLevel());
    place(200);
    StepCounter = 0;
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.2, 0.7}));
    const std::size_t from = sound->calls.size();
    std::vector<int> sounded;
    for (int n = 1; n <= 9; ++n) {
        const std::size_t before = sound->calls.size();
        step(0, n % 8);
        if (!footstepChannels(before).empty()) sounded.push_back(n);
    }
    EXPECT_EQ(sounded, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(footstepChannels(from), (std::vector<int>{2, 5, 2}));  // below 50 of 100: channel 2
    const std::size_t stop = sound->calls.size();
    step(2, 0);
    step(2, 1);
    EXPECT_EQ(footstepChannels(stop).size(), 1u);
    // Running is silent; the walk step after it sounds at once.
    const std::size_t run = sound->calls.size();
    step(1, 0);
    EXPECT_TRUE(footstepChannels(run).empty());
    step(0, 1);
    EXPECT_EQ(footstepChannels(run).size(), 1u);
}

TEST_F(PlayerFrameTest, AFootstepsPanAndVolumeFollowThePlayer) {
    const struct {
        double x;
        std::int32_t pan, volume;
    } cases[] = {{20, -1885, -235}, {110, -1371, -171}, {350, 0, 0}, {400, 285, -35}, {570, 1257, -157}};
    for (const auto& c : cases) {
        EXPECT_EQ(footstepPan(c.x), c.pan) << c.x;
        EXPECT_EQ(footstepVolume(c.pan), c.volume) << c.x;
    }
    ASSERT_TRUE(startLevel());
    place(400);
    StepCounter = 0;
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.9}));
    const std::size_t from = sound->calls.size();
    step(0, 0);
    const std::vector<std::string> calls = soundCalls(from);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setVolume(5,-35)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setPan(5,285)"), calls.end());
}

TEST_F(PlayerFrameTest, WhileAPartnerSpeaksOrAViewIsOpenTheSpriteStaysAndIsSilent) {
    ASSERT_TRUE(startLevel());
    place(200);
    step(2, 0);
    const Surface before = *frmGame.picPlayer.image();
    InScriptSeq = kTrue;
    PartnerLineIndex = 1;
    const std::size_t from = sound->calls.size();
    place(300);
    step(0, 0);
    EXPECT_EQ(*frmGame.picPlayer.image(), before);
    EXPECT_TRUE(footstepChannels(from).empty());
    PartnerLineIndex = -1;
    InViewScreen = kTrue;
    step(0, 0);
    EXPECT_EQ(*frmGame.picPlayer.image(), before);
    EXPECT_TRUE(footstepChannels(from).empty());
}

TEST_F(PlayerFrameTest, ACellBeyondTheClipLeavesTheSpriteAsItWas) {
    ASSERT_TRUE(startLevel());
    place(200);
    step(2, 0);
    const Surface before = *frmGame.picPlayer.image();
    EXPECT_EQ(exitCodeOf([] { step(2, 9); }), -1);
    EXPECT_EQ(*frmGame.picPlayer.image(), before);
}

}  // namespace
}  // namespace qf
