#include <gtest/gtest.h>

#include <algorithm>

#include "core/error_report.h"
#include "level/level_tables.h"
#include "level/object_pictures.h"
#include "platform/gfx/raster.h"
#include "tests/support/error_helpers.h"
#include "core/log.h"
#include "tests/world/playing_fixture.h"
#include "tests/world/world_fixture.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using ScreensTest = test::WorldTest;

constexpr Pixel kMagenta = 0xFF00FF;

bool anyCallContains(const std::vector<std::string>& calls, const std::string& text) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(text) != std::string::npos; });
}

TEST_F(ScreensTest, TheStartScreenShowsItsBackgroundAndItsObjectsAtTheirPlaces) {
    ASSERT_TRUE(startLevel());
    const struct {
        int x, y;
        Pixel expected;
        const char* what;
    } points[] = {
        {5, 5, BackgroundPixel(1, 5, 5), "background"},
        {690, 490, BackgroundPixel(1, 690, 490), "background, far corner"},
        // The lamp's 40 x 60 frame stretched to its 60 x 90 slot at (100, 80):
        // its figure (the middle half) covers 115..144 x 102..146.
        {130, 125, FrameColour(kLamp, 0), "lamp figure"},
        {116, 103, FrameColour(kLamp, 0), "lamp figure, stretched corner"},
        {102, 82, BackgroundPixel(1, 102, 82), "inside the lamp's slot, outside its figure"},
        {158, 168, BackgroundPixel(1, 158, 168), "the lamp slot's far corner"},
        // The chest has no mask: its whole slot is its picture.
        {452, 302, kMagenta, "chest without mask, outside its figure"},
        {490, 330, FrameColour(kKist, 0), "chest figure"},
        {625, 75, BackgroundPixel(1, 625, 75), "a hot spot is never drawn"},
        {20, 410, BackgroundPixel(1, 20, 410), "a hidden object is not drawn"},
    };
    for (const auto& p : points) {
        EXPECT_EQ(scenePixel(p.x, p.y), p.expected) << p.what;
        EXPECT_EQ(screenPixel(p.x, p.y), p.expected) << p.what << " (on the screen)";
    }
    EXPECT_EQ(InViewScreen, 0);
    EXPECT_EQ(TargetSlot, -1);
    EXPECT_TRUE(frmGame.picPlayer.visible());
    // The visible objects stepped on to their next frame; the hidden one not.
    EXPECT_EQ(Objects[kLamp].ImageNum, 1);
    EXPECT_EQ(Objects[kLamp].ImageCount, 1);  // 3, then the loaders' two ticks
    EXPECT_EQ(Objects[kKist].ImageNum, 0);    // one frame: back to 0
    EXPECT_EQ(Objects[kWekker].ImageNum, 0);
}

TEST_F(ScreensTest, TheWalkBehindMaskKeepsItsHashAndItsNegativeGoesToPicInvMask) {
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(CurrentScreen.HasMask, kTrue);
    ASSERT_TRUE(CurrentScreen.MaskPicture);
    EXPECT_EQ(CurrentScreen.MaskPicture->pixel(kMaskLeft, 10), 0x000000u);
    EXPECT_EQ(CurrentScreen.MaskPicture->pixel(10, 10), 0xFFFFFFu);
    const ui::Picture inverted = frmGame.picInvMask.image();
    EXPECT_EQ(inverted->width(), 700);
    EXPECT_EQ(inverted->pixel(kMaskLeft, 10), 0xFFFFFFu);
    EXPECT_EQ(inverted->pixel(10, 10), 0x000000u);

    // A screen without a mask: HasMask false, the last mask's negative stays.
    ShowScreen(Screens[1], kTrue);
    EXPECT_EQ(CurrentScreen.HasMask, 0);
    EXPECT_EQ(frmGame.picInvMask.image()->pixel(kMaskLeft, 10), 0xFFFFFFu);
}

TEST_F(ScreensTest, StepSoundsAreLoadedIntoChannelsTwoAndFiveAndNotPlayed) {
    ASSERT_TRUE(startLevel());
    const std::size_t from = sound->calls.size();
    ShowScreen(Screens[1], kTrue);
    const std::vector<std::string> calls = soundCalls(from);
    EXPECT_TRUE(anyCallContains(calls, "loadChannel(2,")) << ::testing::PrintToString(calls);
    EXPECT_TRUE(anyCallContains(calls, "F_QF2STEP1.WAV)"));
    EXPECT_TRUE(anyCallContains(calls, "loadChannel(5,"));
    EXPECT_TRUE(anyCallContains(calls, "F_QF2STEP2.WAV)"));
    EXPECT_FALSE(anyCallContains(calls, "playChannel(2"));
    EXPECT_FALSE(anyCallContains(calls, "playChannel(5"));
}

TEST_F(ScreensTest, WithNoSoundTheStartScreenShowsWithoutStepSounds) {
    ASSERT_TRUE(startLevel("-QFLOADER -NOKALYLOGO -NOSOUND"));
    EXPECT_FALSE(anyCallContains(sound->calls, "loadChannel(2,"));
    EXPECT_EQ(scenePixel(130, 125), FrameColour(kLamp, 0));
    // Walking and standing make no footstep either.
    PlayerAnimation(0, 0, 0, -1);
    tick(5);
    EXPECT_FALSE(anyCallContains(sound->calls, "playChannel(2"));
    EXPECT_FALSE(anyCallContains(sound->calls, "playChannel(5"));
}

TEST_F(ScreensTest, ChangingScreensReleasesTheFramesOfObjectsNotCarried) {
    ASSERT_TRUE(startLevel());
    Objects[kKist].InInventory = 1;
    ShowScreen(Screens[1], kTrue);
    EXPECT_EQ(Objects[kWekker].GraphicsLoaded, 0);
    EXPECT_FALSE(Objects[kWekker].Image[0]);
    EXPECT_TRUE(Objects[kWekker].MaskImage[0]);  // masks stay
    EXPECT_EQ(Objects[kKist].GraphicsLoaded, kTrue);  // carried: kept
    EXPECT_TRUE(Objects[kKist].Image[0]);
    EXPECT_EQ(Objects[kLamp].GraphicsLoaded, kTrue);  // on the new screen: loaded again
    EXPECT_EQ(Objects[kHek].GraphicsLoaded, kTrue);
    // The barrier slot (height 600); the lamp drawn at its new place.
    EXPECT_EQ(TargetSlot, 0);
    EXPECT_EQ(scenePixel(530, 145), FrameColour(kLamp, Objects[kLamp].ImageNum == 0 ? 3 : Objects[kLamp].ImageNum - 1));
    EXPECT_EQ(scenePixel(130, 125), BackgroundPixel(2, 130, 125));
}

TEST_F(ScreensTest, AViewScreenCoversTheScreenAndExitingItComesBackWithThePlayerStanding) {
    ASSERT_TRUE(startLevel());
    const ScreenRecord before = CurrentScreen;
    Objects[kBrief].Action = 6;  // a conversation partner still steps in a view
    ShowViewScreen(ViewScreens[0]);
    EXPECT_EQ(InViewScreen, kTrue);
    EXPECT_EQ(TargetSlot, -1);
    EXPECT_FALSE(frmGame.picPlayer.visible());
    EXPECT_EQ(RootScreen.Background, before.Background);
    EXPECT_EQ(RootScreen.Objects, before.Objects);
    EXPECT_EQ(CurrentScreen.Background, "#VIEW1.BMP");
    EXPECT_EQ(CurrentScreen.Objects, 1);
    EXPECT_EQ(CurrentScreen.ObjectID[1], 0);
    EXPECT_EQ(CurrentScreen.StepSound1, before.StepSound1);  // the rest stays the screen's
    EXPECT_EQ(CurrentScreen.HasMask, kTrue);
    EXPECT_EQ(scenePixel(250, 200), FrameColour(kBrief, 0));
    EXPECT_EQ(scenePixel(5, 5), BackgroundPixel(3, 5, 5));
    EXPECT_EQ(GetDrawnSlot(105), 0);
    EXPECT_EQ(GetDrawnSlot(101), -1);

    ExitViewScreen();
    EXPECT_EQ(InViewScreen, 0);
    EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP");
    EXPECT_TRUE(frmGame.picPlayer.visible());
    EXPECT_EQ(PlayerAnimType, 2);
    EXPECT_EQ(scenePixel(5, 5), BackgroundPixel(1, 5, 5));
}

TEST_F(ScreensTest, UndrawingPaintsTheBackgroundBackAndRedrawsNearObjects) {
    ASSERT_TRUE(startLevel());
    // A second object right beside the lamp, whose corner lies within one
    // lamp width: erasing the lamp redraws it over the erased area.
    CurrentScreen.Objects = 5;
    CurrentScreen.ObjectID[4] = 105;
    CurrentScreen.ObjectX[4] = 140;
    CurrentScreen.ObjectY[4] = 100;
    CurrentScreen.ObjectWidth[4] = 50;
    CurrentScreen.ObjectHeight[4] = 50;
    InitObjectAnimation(Objects[kBrief]);
    DrawObject(4, 0);
    EXPECT_EQ(scenePixel(160, 120), FrameColour(kBrief, 0));
    UndrawObject(0);
    EXPECT_EQ(scenePixel(130, 125), BackgroundPixel(1, 130, 125));
    EXPECT_EQ(scenePixel(160, 120), FrameColour(kBrief, 0));
    EXPECT_EQ(scenePixel(141, 101), BackgroundPixel(1, 141, 101));  // outside the Brief's figure

    // A hot spot paints no background, but still redraws the objects near
    // it, with their current frame.
    CurrentScreen.ObjectX[2] = 100;
    CurrentScreen.ObjectY[2] = 80;
    DrawObject(0, 0);
    UndrawObject(2);
    EXPECT_EQ(scenePixel(130, 125), FrameColour(kLamp, Objects[kLamp].ImageNum));
    EXPECT_NE(Objects[kLamp].ImageNum, 0);
}

TEST_F(ScreensTest, AConversationPartnerKeepsItsFrameWhenItsScreenIsShown) {
    ASSERT_TRUE(startLevel());
    frmGame.tmrMSecs.setEnabled(false);
    ObjectRecord& lamp = Objects[kLamp];
    lamp.Action = 6;
    lamp.ImageNum = 2;
    lamp.ImageCount = 1;
    ShowScreen(Screens[1], kTrue);
    EXPECT_EQ(scenePixel(530, 145), FrameColour(kLamp, 2));
    EXPECT_EQ(lamp.ImageNum, 2);
    EXPECT_EQ(lamp.ImageCount, 1);
}

TEST_F(ScreensTest, LoadScreenLoadsPicturesDrawingNothingAndLeavesTheViewScreenMode) {
    ASSERT_TRUE(startLevel());
    ShowViewScreen(ViewScreens[0]);
    const Surface view = sceneImage();
    ASSERT_EQ(Objects[kHek].GraphicsLoaded, 0);
    LoadScreen(Screens[1]);
    EXPECT_EQ(Objects[kHek].GraphicsLoaded, kTrue);
    EXPECT_EQ(InViewScreen, 0);  // although the close-up stays on the scene
    EXPECT_EQ(CurrentScreen.Background, "#VIEW1.BMP");
    EXPECT_EQ(sceneImage(), view);
}

using ScreenTriggersTest = test::PlayingTest;

TEST_F(ScreenTriggersTest, AScreenChangeRaisesTheObjectsLeftAndThenThoseOfTheNewScreen) {
    ASSERT_TRUE(startStill());
    for (int i : {kLamp, kKist, kHek}) Objects[i].NoAddToInventory = 1;
    Objects[kLamp].RaiseAction = 10;  // on both screens
    Objects[kKist].RaiseAction = 10;  // on the start screen only
    Objects[kHek].RaiseAction = 9;    // on the second screen only
    const auto raising = [](const std::string& name, int raiseAction) {
        return FormatLogLine("RaiseObject:",
                             "Raising Object '" + name + "' using RaiseEvent " + std::to_string(raiseAction));
    };
    std::size_t from = logSize();
    ShowScreen(Screens[1], kTrue);
    EXPECT_TRUE(inOrder(logFrom(from), {FormatLogLine("ShowScreen:", "Rendering Screen..."), raising("Lamp", 10),
                                        raising("Kist", 10), raising("Hek", 9)}));
    EXPECT_EQ(logged("RaiseObject:", "Raising Object 'Lamp' using RaiseEvent 10"), 1);

    // A saved game shows the screen it was on: both kinds run on that screen.
    from = logSize();
    ShowScreen(CurrentScreen, 0);
    EXPECT_TRUE(inOrder(logFrom(from), {raising("Lamp", 10), raising("Hek", 9)}));
    EXPECT_EQ(logged("RaiseObject:", "Raising Object 'Kist' using RaiseEvent 10"), 1);
}

// The screen to show is read after the leave triggers: when it is the
// screen shown now (a saved game's), a trigger that jumps away has the last
// word, and the screen it jumped to is shown again, not the one left.
TEST_F(ScreenTriggersTest, AScreenShownAgainIsTakenAfterItsLeaveTriggersHaveChangedIt) {
    ASSERT_TRUE(startStill());
    // Wekker, the start screen's last slot (the slots after a trigger are
    // read on the screen it leaves behind), disables itself when it is left,
    // so that the jump's own leave triggers pass it by, and links to the jump.
    ObjectRecord& jump = addObject(kObjectCount, 120, "Sprong");
    jump.NoAddToInventory = 1;
    jump.Action = 7;  // JumpTo
    jump.ActionData = "TUIN.SCN";
    ObjectRecord& wekker = Objects[kWekker];
    wekker.NoAddToInventory = 1;
    wekker.RaiseAction = 10;
    wekker.Action = 12;  // Disable
    wekker.ActionData = std::to_string(wekker.ObjectID);
    wekker.ActivateObject = jump.ObjectID;
    ShowScreen(CurrentScreen, 0);
    EXPECT_EQ(logged("ActivateObject:", "Activating Object 'Sprong' using Action 7"), 1);
    EXPECT_EQ(CurrentScreen.Background, Screens[1].Background);
    EXPECT_EQ(CurrentScreen.ObjectID, Screens[1].ObjectID);
    EXPECT_EQ(scenePixel(5, 5), BackgroundPixel(2, 5, 5));
}

// An enter trigger that opens a close-up of fewer slots than the screen it
// was raised on: the slots after it are read on the close-up, as many as it
// has (the one slot, the letter's). Reading on past it looked up ObjectID 0
// and ended the game.
TEST_F(ScreenTriggersTest, AnEnterTriggerThatOpensACloseUpLeavesNoSlotPastItsLast) {
    ASSERT_TRUE(startStill());
    ObjectRecord& lamp = Objects[kLamp];
    lamp.NoAddToInventory = 1;
    lamp.RaiseAction = 9;
    lamp.Action = 1;  // View
    lamp.ActionData = "VIEW1.VFL";
    const int exitCode = exitCodeOf([] { ShowScreen(Screens[0], kTrue); });
    EXPECT_EQ(exitCode, -1) << report().description;
    EXPECT_NE(InViewScreen, 0);
    EXPECT_EQ(CurrentScreen.Background, "#VIEW1.BMP");
}

// A saved game's screen runs its leave triggers before it is shown, when
// the scene has no picture yet and the objects of the screen none of
// theirs: a trigger that hides an object undraws it and redraws its
// neighbours, which load their pictures to be drawn. The load ended in
// "Invalid picture".
TEST_F(ScreenTriggersTest, ALeaveTriggerBeforeTheScreenIsShownDrawsWithPicturesLoaded) {
    ASSERT_TRUE(startStill());
    ObjectRecord& wekker = Objects[kWekker];
    wekker.NoAddToInventory = 1;
    wekker.RaiseAction = 10;
    wekker.Action = 5;  // Hide
    wekker.ActionData = std::to_string(Objects[kKist].ObjectID);
    // The chest's neighbour the lamp stands near it for this test.
    CurrentScreen.ObjectX[0] = 440;
    CurrentScreen.ObjectY[0] = 290;
    frmGame.picScreen.setPicture(nullptr);
    for (int i = 0; i < kObjectCount; ++i) {
        Objects[static_cast<std::size_t>(i)].Image.fill(nullptr);
        Objects[static_cast<std::size_t>(i)].GraphicsLoaded = 0;
    }
    const int exitCode = exitCodeOf([] { ShowScreen(CurrentScreen, 0); });
    EXPECT_EQ(exitCode, -1) << report().description;
    EXPECT_EQ(Objects[kKist].Visible, 0);
    EXPECT_EQ(Objects[kLamp].GraphicsLoaded, kTrue);
    EXPECT_EQ(scenePixel(5, 5), BackgroundPixel(1, 5, 5));
}

TEST_F(ScreensTest, DrawingAFrameTheObjectHasNotIsFatal) {
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(exitCodeOf([] { DrawObject(0, 7); }), 1);
    EXPECT_EQ(reportedSource(), "proQuillory:DrawObject");
}

TEST_F(ScreensTest, ErasingASlotOutsideTheScreenIsFatal) {
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(exitCodeOf([] { UndrawObject(-1); }), 1);
    EXPECT_EQ(reportedSource(), "proQuillory:UndrawObject");
}

TEST_F(ScreensTest, WithNoErrHandleADrawingErrorReachesTheCaller) {
    ASSERT_TRUE(startLevel("-QFLOADER -NOKALYLOGO -NOERRHANDLE"));
    EXPECT_EQ(test::errorOf([] { DrawObject(50, 0); }), 9);
    EXPECT_EQ(test::errorOf([] { DrawObject(0, 20); }), 9);
}

TEST_F(ScreensTest, NothingIsDrawnWhileNoLevelRuns) {
    ASSERT_TRUE(startLevel());
    GameRunning = 0;
    ShowScreen(Screens[1], kTrue);
    ShowViewScreen(ViewScreens[0]);
    UndrawObject(0);
    EXPECT_EQ(CurrentScreen.Background, "#SCREEN1.BMP");
    EXPECT_EQ(scenePixel(130, 125), FrameColour(kLamp, 0));
}

}  // namespace
}  // namespace qf
