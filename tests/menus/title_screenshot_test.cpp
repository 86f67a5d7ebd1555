/*
 * Renders the title screen, its menu and load panel, then the in-game menu with its save panel and
 * the pause window, and writes each view as a PNG file. A few pixels and control states are
 * checked along the way, so a broken render fails the test and does not just leave a bad picture.
 * The tests are skipped when QF_BINARY_DIR is unset or the sample game cannot be installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/game_timers.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_pauze.h"
#include "menus/frm_title.h"
#include "tests/menus/menu_fixture.h"
#include "world/frm_game.h"

namespace qf {
namespace {

// The title screen on the sample game that the build makes, rendered
// headless and written as PNG files into the build folder
// ($QF_BINARY_DIR/screenshots) for a person to look at.
class TitleScreenshotTest : public test::MenuTest {
protected:
    std::filesystem::path shots;

    void SetUp() override {
        const char* binary = std::getenv("QF_BINARY_DIR");
        // The || short-circuits, so installSample only runs once the variable is set; either
        // failure skips the test rather than failing it.
        if (binary == nullptr || !installSample()) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
        shots = std::filesystem::path(binary) / "screenshots";
        std::filesystem::create_directories(shots);
        // Asserting here stops the test when startup ends the program instead of leaving it
        // running.
        ASSERT_EQ(startInstalled(), test::kStillRunning);
    }
};

TEST_F(TitleScreenshotTest, TitleMenuAndLoadPanel) {
    // Each saved game gets its own thumbnail colour, so the pixel check below can tell which entry
    // is selected.
    writeSavedGame("Bij de molen.qfs", 0x3C6E9B);
    writeSavedGame("Het kasteel.qfs", 0x9B6E3C);
    writeSavedGame("Laatste kans.qfs", 0x5A8C46);

    ui->saveScreen(shots / "title.png");
    // The title picture fills the screen.
    EXPECT_NE(ui->screen().pixel(400, 100), ui->screen().pixel(10, 590));

    // The first click opens the menu, and hovering over the load button replaces the welcome text
    // before the shot is taken.
    ui->click(400, 300);
    ui->moveMouse(130, 391);
    EXPECT_NE(frmTitle.lblInfo.caption(), titleWelcomeText());
    ui->saveScreen(shots / "title-menu.png");

    ui->click(130, 391);
    const int h = frmTitle.lstGames.itemHeight();
    // The list starts at y 57, so 57 + h + h/2 hits the middle of entry 1; with h = 20 that is y
    // 87.
    ui->click(150, 57 + h + h / 2);
    EXPECT_EQ(frmTitle.lstGames.listIndex(), 1);
    EXPECT_EQ(ui->pixel(529, 489), 0x9B6E3Cu);
    ui->saveScreen(shots / "title-load-panel.png");
    EXPECT_TRUE(std::filesystem::exists(shots / "title-load-panel.png"));
}

TEST_F(TitleScreenshotTest, GameMenuWithItsSavePanelAndThePauseWindow) {
    for (int i = 0; i < 10; ++i) writeSavedGame("Spel " + std::to_string(i + 1) + ".qfs", 0x808080);
    frmGame.load();
    // The game timers are paused first, so the modeless menu is captured without anything moving
    // behind it.
    PauseGameTimers();
    frmGameMenu.show(ui::ShowMode::Modeless);
    ui->click(430, 216);
    ui->type("Nieuwe naam");
    ASSERT_TRUE(frmGameMenu.picSaveGame.visible());
    ui->saveScreen(shots / "game-menu.png");

    frmGameMenu.hide();
    frmPauze.show(ui::ShowMode::Modeless);
    ui->saveScreen(shots / "pause.png");
    EXPECT_TRUE(std::filesystem::exists(shots / "pause.png"));
}

}  // namespace
}  // namespace qf
