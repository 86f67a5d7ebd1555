/*
 * Checks SetAnimationFrame, which composes one step of the player into picPlayer. It draws the
 * clip's cell over the scene under the sprite, hides figure pixels where the walk-behind mask is
 * black, and puts the cell's mask into picAniCreate for clicks on the player. The clip number is
 * the animation plus 5 for a player facing left. The same step plays footsteps on channel 2 or 5,
 * with pan and volume taken from the player's place. It leaves the sprite untouched while a
 * partner speaks or a view is open, and it reuses the last composition while nothing under, in
 * front of or in the sprite has changed. kFigure, PlayerCellColour and BackgroundPixel from the
 * fixture give the expected pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include "level/level_tables.h"
#include "level/teardown.h"
#include "level/world_services.h"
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

    // Stopping tmrMSecs keeps the game timer from changing the player between the test's steps.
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
            // Facing left adds 5, so standing facing left uses clip 7.
            const int clip = animation + 5 * facing;
            EXPECT_EQ(spritePixel(kFigure.x + 5, kFigure.y + 5), PlayerCellColour(clip, cell)) << clip;
            // Outside the figure the sprite shows the background at the same scene position, here
            // (405, top + 5).
            EXPECT_EQ(spritePixel(5, 5), BackgroundPixel(2, 400 + 5, top + 5)) << clip;
            EXPECT_EQ(screenPixel(400 + kFigure.x + 5, top + kFigure.y + 5), PlayerCellColour(clip, cell)) << clip;
            // The cell's mask stays for the click test on the player.
            const ui::Picture clickMask = frmGame.picAniCreate.image();
            ASSERT_TRUE(clickMask);
            // In the click mask, black marks the figure and white marks the rest.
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
    // The figure starts at sprite column 30, so sprite column 35 lies before the mask begins at
    // scene column 300.
    EXPECT_EQ(spritePixel(35, row), PlayerCellColour(2, 1));                    // scene column 285
    EXPECT_EQ(spritePixel(60, row), BackgroundPixel(1, 250 + 60, top + row));  // column 310: behind
    // The click mask is the whole cell's mask, the walk-behind mask not in it.
    EXPECT_EQ(frmGame.picAniCreate.image()->pixel(60, row), 0x000000u);
}

// A player standing still before a still scene is not composed again; but
// whatever changes under the sprite, in front of it or in its own pictures
// shows at the next step as a composition from scratch shows it.
TEST_F(PlayerFrameTest, AStandingPlayerShowsEveryChangeUnderItInFrontOfItAndOfItsOwnAtTheNextStep) {
    ASSERT_TRUE(startLevel());
    FrmGame& g = frmGame;
    constexpr int kLeft = 250;  // the figure over scene columns 280 to 329, behind the mask from 300
    const int top = static_cast<int>(g.picPlayer.top());
    auto none = [] {};
    struct Case {
        const char* what;
        std::function<void()> before, change;
        int cell = 1;
    };
    const Case cases[] = {
        {"an object drawn over it", none,
         [&] {
             CurrentScreen.ObjectX[1] = kLeft + 20;
             CurrentScreen.ObjectY[1] = top + 30;
             DrawObject(1, 0);
         }},
        {"an object erased under it",
         [&] {
             CurrentScreen.ObjectX[1] = kLeft + 20;
             CurrentScreen.ObjectY[1] = top + 30;
             DrawObject(1, 0);
         },
         [] { UndrawObject(1); }},
        {"the scene drawn on under it", none,
         [&] { g.picScreen.line(kLeft + 10, top + 10, kLeft + 60, top + 200, 0x00FFFF, ui::LineStyle::BoxFilled); }},
        {"another screen shown", none, [] { ShowScreen(Screens[1], kTrue); }},
        {"another walk-behind mask", none,
         [] { CurrentScreen.MaskPicture = ui::makePicture(Surface(700, 500, 0xFFFFFF)); }},
        {"the sprite drawn on", none,
         [&] {
             g.picPlayer.setAutoRedraw(true);
             g.picPlayer.line(0, 0, 109, 264, 0x00FF00, ui::LineStyle::BoxFilled);
             g.picPlayer.setAutoRedraw(false);
         }},
        {"the click mask drawn on", none,
         [&] { g.picAniCreate.line(0, 0, 109, 264, 0x808080, ui::LineStyle::BoxFilled); }},
        {"the next cell", none, none, 2},
        {"a step aside", none, [&] { place(kLeft + 16); }},
        {"facing left", none, [] { PlayerDirection = kTrue; }},
    };
    // Each case restarts on screen 0, facing right at kLeft, and composes twice to show that the
    // second step reuses the image. It then makes one change and compares the next step with a
    // picture built here from scratch.
    for (const Case& c : cases) {
        ShowScreen(Screens[0], kTrue);
        PlayerDirection = 0;
        place(kLeft);
        c.before();
        step(2, 1);
        const std::uint64_t composed = g.picPlayer.imageVersion();
        step(2, 1);
        // An unchanged imageVersion shows that the second step composed nothing.
        EXPECT_EQ(g.picPlayer.imageVersion(), composed) << c.what << ": composed again";
        c.change();
        step(2, c.cell);

        const int left = static_cast<int>(g.picPlayer.left());
        const int clip = 2 + (PlayerDirection != 0 ? 5 : 0);
        const Surface scene = sceneImage();
        // A mask counts only when HasMask is set and a picture is present.
        const bool walkBehind = CurrentScreen.HasMask != 0 && CurrentScreen.MaskPicture != nullptr;
        Surface expected(kCellWidth, kCellHeight);
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                // A black mask pixel puts scenery in front of the figure at that point.
                const bool behind = walkBehind && CurrentScreen.MaskPicture->pixel(left + x, top + y) == 0;
                const bool figure = kFigure.contains(x, y) && !behind;
                expected.setPixel(x, y, figure ? PlayerCellColour(clip, c.cell) : scene.pixel(left + x, top + y));
            }
        }
        EXPECT_TRUE(*g.picPlayer.image() == expected) << c.what;
        const ui::Picture clickMask = g.picAniCreate.image();
        EXPECT_EQ(clickMask->pixel(kFigure.x + 5, kFigure.y + 5), 0x000000u) << c.what;
        EXPECT_EQ(clickMask->pixel(5, 5), 0xFFFFFFu) << c.what;
    }
}

// Nor is it composed again when the scene is drawn on only away from the
// sprite (an animated object elsewhere on the screen), and it still shows
// what a composition from scratch shows.
TEST_F(PlayerFrameTest, AStandingPlayerIsNotComposedAgainForDrawingsAwayFromIt) {
    ASSERT_TRUE(startLevel());
    FrmGame& g = frmGame;
    constexpr int kLeft = 250;  // the sprite over scene columns 250 to 359
    const int top = static_cast<int>(g.picPlayer.top());
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an object drawn and erased away from it",
         [&] {
             CurrentScreen.ObjectX[1] = kLeft + 200;
             CurrentScreen.ObjectY[1] = top + 30;
             DrawObject(1, 0);
             UndrawObject(1);
             DrawObject(1, 0);
         }},
        {"the scene drawn on right beside it",
         [&] {
             // The two fills stop 4 columns short of the sprite's columns 250 to 359, one on each
             // side.
             const float right = static_cast<float>(kLeft + kCellWidth);
             g.picScreen.line(right + 4, top, right + 40, top + 200, 0x00FFFF, ui::LineStyle::BoxFilled);
             g.picScreen.line(0, top, kLeft - 4, top + 200, 0x00FFFF, ui::LineStyle::BoxFilled);
         }},
    };
    for (const auto& c : cases) {
        ShowScreen(Screens[0], kTrue);
        PlayerDirection = 0;
        place(kLeft);
        step(2, 1);
        const std::uint64_t composed = g.picPlayer.imageVersion();
        const std::uint64_t sceneBefore = g.picScreen.imageVersion();
        c.change();
        // Without a real change to the scene, the reuse check would prove nothing.
        ASSERT_NE(g.picScreen.imageVersion(), sceneBefore) << c.what;
        step(2, 1);
        EXPECT_EQ(g.picPlayer.imageVersion(), composed) << c.what << ": composed again";
        const Surface scene = sceneImage();
        Surface expected(kCellWidth, kCellHeight);
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                const bool behind = CurrentScreen.HasMask != 0 && CurrentScreen.MaskPicture != nullptr &&
                                    CurrentScreen.MaskPicture->pixel(kLeft + x, top + y) == 0;
                expected.setPixel(x, y, kFigure.contains(x, y) && !behind ? PlayerCellColour(2, 1)
                                                                          : scene.pixel(kLeft + x, top + y));
            }
        }
        EXPECT_TRUE(*g.picPlayer.image() == expected) << c.what;
    }
}

TEST_F(PlayerFrameTest, FootstepsSoundOnWalkSteps1_5_9AndOnceMoreAtTheStop) {
    ASSERT_TRUE(startLevel());
    place(200);
    StepCounter = 0;
    // The draws alternate 0.2 and 0.7, so the three footsteps play on channels 2, 5 and 2.
    ScopedRandomSource random(std::make_unique<FixedRandomSource>(std::vector{0.2, 0.7}));
    const std::size_t from = sound->calls.size();
    std::vector<int> sounded;
    for (int n = 1; n <= 9; ++n) {
        const std::size_t before = sound->calls.size();
        // n % 8 runs the walk through cells 1 to 7, then 0 and 1 again.
        step(0, n % 8);
        if (!footstepChannels(before).empty()) sounded.push_back(n);
    }
    EXPECT_EQ(sounded, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(footstepChannels(from), (std::vector<int>{2, 5, 2}));  // below 50 of 100: channel 2
    const std::size_t stop = sound->calls.size();
    // Moving on to standing adds exactly one footstep over its two steps.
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
    // A draw of 0.9 picks channel 5, where the pan and volume are set.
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
    // A partner line index of 1 during a script sequence counts as the partner speaking.
    PartnerLineIndex = 1;
    const std::size_t from = sound->calls.size();
    place(300);
    step(0, 0);
    EXPECT_EQ(*frmGame.picPlayer.image(), before);
    EXPECT_TRUE(footstepChannels(from).empty());
    // -1 ends the partner's line, so from here the open view alone keeps the sprite unchanged.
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
    // Cell 9 lies past the clip's cells, so the step ends with exit code -1 before drawing
    // anything.
    EXPECT_EQ(exitCodeOf([] { step(2, 9); }), -1);
    EXPECT_EQ(*frmGame.picPlayer.image(), before);
}

// The end of a level lets go of what the last composition was made of
// (the walk-behind mask and the clip's cells), so that the heap trim after
// the level can give them back.
TEST_F(PlayerFrameTest, TheEndOfALevelLeavesNoneOfItsPicturesHeld) {
    ASSERT_TRUE(startLevel());
    ShowScreen(Screens[0], kTrue);
    place(250);  // the walk-behind mask in front of part of the figure
    step(2, 1);
    // Weak pointers watch the pictures without owning them, so expired() shows that nothing still
    // holds them after UnloadGameMemory.
    const std::weak_ptr<const Surface> held[] = {CurrentScreen.MaskPicture, frmGame.clpMask(2).graphicCell(1),
                                                 frmGame.clpAnimation(2).graphicCell(1)};
    const char* what[] = {"walk-behind mask", "mask cell", "clip cell"};
    GameRunning = 0;
    UnloadGameMemory();
    for (std::size_t i = 0; i < std::size(held); ++i) EXPECT_TRUE(held[i].expired()) << what[i];
}

}  // namespace
}  // namespace qf
