/*
 * Checks the game window through the world fixture: its layout and starting state, how the rate
 * switches and a held Shift key change the tick and the debug buttons, and what pausing, the game
 * menu, Esc and hovering over the buttons do to the scene, the timers and the info line. Dialogs
 * that block, such as the pause window and the game menu, are closed by callbacks queued with
 * ui->after, so each click returns only once that callback has run.
 */
#include <gtest/gtest.h>

#include "core/command_line.h"
#include "core/game_timers.h"
#include "core/mouse_cursor.h"
#include "platform/ui/input.h"
#include "level/level_tables.h"
#include "tests/world/world_fixture.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/menu_services.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {
namespace {

using GameWindowTest = test::WorldTest;

TEST_F(GameWindowTest, TheWindowIsLaidOutAsDesigned) {
    ASSERT_TRUE(startLevel());
    FrmGame& g = frmGame;
    const struct {
        const ui::Control* control;
        float left, top, width, height;
    } places[] = {
        {&g.picItems, 50, 420, 275, 180}, {&g.picInv, 50, 0, 700, 50},       {&g.picBar2, 750, 0, 50, 600},
        {&g.picBar1, 0, 0, 50, 600},      {&g.picTxt, 50, 550, 700, 50},     {&g.lblText, 60, 15, 570, 22},
        {&g.picScreen, 50, 50, 700, 500}, {&g.btnInvRight, 10, 10, 32, 32},  {&g.btnInvLeft, 9, 10, 32, 32},
        {&g.btnDeselect, 9, 50, 32, 32},  {&g.btnObjects, 9, 316, 32, 32},   {&g.btnRecord, 9, 477, 32, 32},
        {&g.btnPauze, 9, 518, 32, 32},    {&g.btnMenu, 9, 558, 32, 32},      {&g.picSaveShot, 0, 0, 210, 150},
    };
    // Each of the four measures is checked on its own, with the control's name streamed so that a
    // failure says which control is out of place.
    for (const auto& p : places) {
        EXPECT_EQ(p.control->left(), p.left) << p.control->name();
        EXPECT_EQ(p.control->top(), p.top) << p.control->name();
        EXPECT_EQ(p.control->width(), p.width) << p.control->name();
        EXPECT_EQ(p.control->height(), p.height) << p.control->name();
    }
    EXPECT_EQ(g.left(), 0);
    EXPECT_EQ(g.width(), 800);
    EXPECT_FALSE(g.picItems.visible());
    // The inventory arrows and Deselect start disabled; the five debug buttons start hidden.
    for (GameButton* b : {&g.btnInvLeft, &g.btnInvRight, &g.btnDeselect}) EXPECT_FALSE(b->enabled()) << b->name();
    for (GameButton* b : {&g.btnObjects, &g.btnData, &g.btnAddInv, &g.btnAction, &g.btnRecord}) {
        EXPECT_FALSE(b->visible()) << b->name();
    }
    EXPECT_EQ(g.btnMenu.tag(), "Klik op deze knop voor het Spelmenu");
    EXPECT_EQ(g.btnMenu.foreColor(), gameColor(203, 154, 122));
    // 18 ms is the tick when no rate switch is given, as the rate table below also expects.
    EXPECT_EQ(g.tmrMSecs.interval(), 18);
    // The tiles of the inventory slots: the two halves of INVNTRY.BMP.
    ASSERT_TRUE(InvSlotTile && InvSlotSelectedTile);
    EXPECT_EQ(InvSlotTile->width(), 50);
    // (49, 49) is the last pixel of the 50-pixel tile, so the whole left half of the bitmap was
    // taken.
    EXPECT_EQ(InvSlotTile->pixel(49, 49), kTileColour);
    EXPECT_EQ(InvSlotSelectedTile->pixel(0, 0), kSelectedTileColour);
    EXPECT_FALSE(g.picObjPic.picture());
    EXPECT_TRUE(g.picObjPic.autoSize());
}

TEST_F(GameWindowTest, DebugShowsTheFiveDebugButtonsAndTheRateSwitchesSetTheTick) {
    ASSERT_TRUE(startLevel("-QFLOADER -NOKALYLOGO -DEBUG -LOWRATE"));
    for (GameButton* b : {&frmGame.btnObjects, &frmGame.btnData, &frmGame.btnAddInv, &frmGame.btnAction,
                          &frmGame.btnRecord}) {
        EXPECT_TRUE(b->visible()) << b->name();
    }
    // -LOWRATE alone gives 60 ms.
    EXPECT_EQ(frmGame.tmrMSecs.interval(), 60);
}

TEST_F(GameWindowTest, TheTickIntervalFollowsTheRateSwitchesHighRateLast) {
    const struct {
        const char* switches;
        int interval;
    } cases[] = {
        {"-QFLOADER", 18}, {"-QFLOADER -LOWRATE", 60}, {"-QFLOADER -HIGHRATE", 2},
        {"-QFLOADER -LOWRATE -HIGHRATE", 2}, {"-QFLOADER -HIGHRATE -LOWRATE", 2},
    };
    // The command line is saved and put back afterwards, so that later tests see the switches they
    // started with.
    const std::string was = CommandLine();
    for (const auto& c : cases) {
        // mainTickInterval reads the command line each time it is called, so changing the line is
        // enough to change the result.
        SetCommandLine(c.switches);
        // -HIGHRATE wins in either order: both mixed cases give 2.
        EXPECT_EQ(mainTickInterval(), c.interval) << c.switches;
    }
    SetCommandLine(was);
}

TEST_F(GameWindowTest, ShiftHeldTenSecondsShowsTheDebugButtons) {
    ASSERT_TRUE(startLevel());
    ui->keyDown(ui::key::kShift);
    // At 9.9 s nothing shows yet; 200 ms more passes the ten-second mark.
    ui->advance(9900);
    EXPECT_FALSE(frmGame.btnAction.visible());
    ui->advance(200);
    for (GameButton* b : {&frmGame.btnObjects, &frmGame.btnData, &frmGame.btnAddInv, &frmGame.btnAction,
                          &frmGame.btnRecord}) {
        EXPECT_TRUE(b->visible()) << b->name();
    }
    // The count timer stops once it has fired, so it fires a single time.
    EXPECT_FALSE(frmGame.tmrShowControls.enabled());
    // Shift is released so that its held state does not carry into the next test.
    ui->keyUp(ui::key::kShift);
}

TEST_F(GameWindowTest, ReleasingAnotherKeyWhileShiftIsHeldCancelsTheDebugButtons) {
    ASSERT_TRUE(startLevel());
    ui->keyDown(ui::key::kShift);
    ui->pressKey('A');
    ui->keyUp(ui::key::kShift);
    // Even 11 s after the other key, the buttons stay hidden.
    ui->advance(11000);
    EXPECT_FALSE(frmGame.btnAction.visible());
    // Releasing Shift itself leaves the count running.
    ui->keyDown(ui::key::kShift);
    ui->keyUp(ui::key::kShift);
    EXPECT_TRUE(frmGame.tmrShowControls.enabled());
    frmGame.unload();
    // Unloading the window stops the count.
    EXPECT_FALSE(frmGame.tmrShowControls.enabled());
}

TEST_F(GameWindowTest, PauseDimsTheSceneAndBringsItBackWithTheTimers) {
    ASSERT_TRUE(startLevel());
    // Starts recording, so the test can check that pausing stops it (RecordFrames 0, caption "n").
    frmGame.btnRecord_Click();
    SetInfoText("Lamp");
    ui->advance(200);
    ASSERT_EQ(frmGame.lblText.caption(), "Lamp");
    const Surface scene = sceneImage();
    bool dimmed = false, randomRuns = false, tickRuns = true;
    ui->after(100, [&] {
        // Dimmed means (10, 10) turned black while its neighbour (11, 10) kept its colour, as
        // sampled while the pause window is up.
        dimmed = scenePixel(10, 10) == 0 && scenePixel(11, 10) == scene.pixel(11, 10);
        randomRuns = frmGame.tmrRandomizer.enabled();
        tickRuns = frmGame.tmrMSecs.enabled();
        // Hiding the pause window lets btnPauze_Click return.
        pauseWindow().hide();
    });
    frmGame.btnPauze_Click();
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(randomRuns);
    // While paused the main tick stops but the randomizer keeps running.
    EXPECT_FALSE(tickRuns);
    EXPECT_EQ(frmGame.RecordFrames, 0);
    EXPECT_EQ(frmGame.btnRecord.caption(), "n");
    EXPECT_EQ(frmGame.lblText.caption(), "");
    // After the pause the scene is exactly as before, the info line is empty and both timers run
    // again.
    EXPECT_EQ(sceneImage(), scene);
    EXPECT_TRUE(frmGame.picPlayer.visible());
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_TRUE(frmGame.tmrRandomizer.enabled());
}

TEST_F(GameWindowTest, InAViewScreenThePlayerIsNeitherDimmedInNorShownAgain) {
    ASSERT_TRUE(startLevel());
    ShowViewScreen(ViewScreens[0]);
    const Surface view = sceneImage();
    // A pixel under the player's figure that the dimming keeps (its column
    // and row differ in evenness).
    const int y = static_cast<int>(frmGame.picPlayer.top()) + kFigure.y + 10;
    const int x = kPlayerLeft + kFigure.x + 10 + (y + 1) % 2;
    Pixel underPlayer = 0;
    ui->after(100, [&] {
        underPlayer = scenePixel(x, y);
        pauseWindow().hide();
    });
    frmGame.btnPauze_Click();
    // The pixel under the figure, sampled during the pause, still matches the view screen.
    EXPECT_EQ(underPlayer, view.pixel(x, y));
    EXPECT_EQ(sceneImage(), view);
    // In a view screen the player stays hidden after the pause.
    EXPECT_FALSE(frmGame.picPlayer.visible());
}

TEST_F(GameWindowTest, AfterARestartFromTheMenuTheNewSceneStaysAndThePlayerShows) {
    ASSERT_TRUE(startLevel());
    ui->after(100, [&] {
        // Set inside the menu callback, so the window finds it set when the menu closes.
        ScreenReloaded = kTrue;  // the restarted level drew its own screen
        gameMenuWindow().hide();
    });
    frmGame.btnMenu_Click();
    EXPECT_TRUE(frmGame.isLoaded());
    // Black means the window did not paint back the scene it saved before the menu.
    EXPECT_EQ(scenePixel(10, 10), 0u);  // not painted over with the saved scene
    EXPECT_TRUE(frmGame.picPlayer.visible());
    EXPECT_EQ(GetMouseCursor(), 1);
}

TEST_F(GameWindowTest, EscOpensTheMenuUnlessALineIsSpokenAndLeavingTheGameUnloadsTheWindow) {
    ASSERT_TRUE(startLevel());
    // A disabled picBar1 stands for a line being spoken; Esc is then ignored.
    frmGame.picBar1.setEnabled(false);
    ui->pressKey(ui::key::kEscape);
    EXPECT_FALSE(gameMenuWindow().visible());
    frmGame.picBar1.setEnabled(true);
    bool menuShown = false;
    ui->after(100, [&] {
        menuShown = gameMenuWindow().visible();
        // With GameRunning cleared in the menu, the window unloads once the menu closes.
        GameRunning = 0;  // the player left the game from the menu
        gameMenuWindow().hide();
    });
    ui->pressKey(ui::key::kEscape);
    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(frmGame.isLoaded());
}

TEST_F(GameWindowTest, HoversShowTheButtonsTextAndTheBarsFadeItOut) {
    ASSERT_TRUE(startLevel());
    // The main tick is stopped so that tick(6) alone moves the info line on.
    frmGame.tmrMSecs.setEnabled(false);
    SetMouseCursor(9);
    frmGame.sideButtonHover(frmGame.btnPauze);
    // The hover puts back the normal cursor (1) over the 9 set above and queues the button's tag
    // as the info text.
    EXPECT_EQ(GetMouseCursor(), 1);
    EXPECT_EQ(PendingInfoText, "Klik op deze knop om het spel te pauzeren");
    tick(6);
    ASSERT_EQ(frmGame.lblText.caption(), PendingInfoText);
    // The same text shown already: only the cursor.
    frmGame.sideButtonHover(frmGame.btnPauze);
    // Hovering again with the same text already shown changes only the cursor; the fade stays at
    // 1.
    EXPECT_EQ(InfoFadeIn, 1);
    // Over the info line the text stays; over a bar it fades out.
    frmGame.infoLineMouseMove();
    EXPECT_EQ(InfoFadeIn, 1);
    frmGame.panelMouseMove();
    // Moving over a bar clears both the fade and the pending text.
    EXPECT_EQ(InfoFadeIn, 0);
    EXPECT_EQ(PendingInfoText, "");
}

}  // namespace
}  // namespace qf
