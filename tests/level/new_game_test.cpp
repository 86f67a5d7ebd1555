// "-NEWGAME" on the sample game, end to end on the virtual clock: the intro
// strip of part 1, the loading screen and the part DEEL1 running in the game
// window. Skipped when the build made no sample part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/frm_back.h"
#include "core/log.h"
#include "core/world_services.h"
#include "level/level_tables.h"
#include "level/loading_progress.h"
#include "level/world_services.h"
#include "menus/frm_strip.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "tests/level/loader_fixture.h"

namespace qf {
namespace {

// What the intro showed: each subtitle with the virtual time it went up
// and the page picture it stood on.
struct Shown {
    std::string text;
    std::int64_t at;
    const Surface* page;
};

class SampleNewGameTest : public test::LoaderTest {
protected:
    std::vector<Shown> shown;
    // Called once when the subtitle with this index (from 0) has gone up.
    std::function<void(std::size_t)> onSubtitle;

    // Samples the strip player every 10 ms of virtual time.
    void watchIntro() {
        ui->after(10, [this] {
            if (frmStrip.isLoaded() && frmStrip.visible()) {
                const std::string caption = frmStrip.lblText.caption();
                if (shown.empty() || shown.back().text != caption) {
                    shown.push_back({caption, ui->now(), frmStrip.picture().get()});
                    if (onSubtitle) onSubtitle(shown.size() - 1);
                }
            }
            watchIntro();
        });
    }

    int startNewGame() {
        watchIntro();
        int code = 0;
        if (!startSample("-QFLOADER -NEWGAME", code)) return -2;
        return code;
    }

    std::vector<std::string> logTexts(const std::string& prefix) const { return logOf(prefix); }
};

TEST_F(SampleNewGameTest, PlaysTheIntroLoadsThePartAndStartsIt) {
    // A click on the second subtitle moves on at once.
    std::int64_t clickedAt = 0;
    onSubtitle = [this, &clickedAt](std::size_t index) {
        if (index != 1) return;
        ui->after(300, [this, &clickedAt] {
            clickedAt = ui->now();
            ui->postClick(400, 570);
        });
    };
    const int code = startNewGame();
    if (code == -2) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game/DEEL1";
    ASSERT_EQ(code, test::kStillRunning);

    // The intro: three pages of two texts, the last without a voice.
    ASSERT_EQ(shown.size(), 6U);
    EXPECT_EQ(shown.back().text, "Deel 1: Het baken van Klaverdal");
    EXPECT_EQ(shown[0].page, shown[1].page);
    EXPECT_NE(shown[1].page, shown[2].page);
    EXPECT_NE(shown[3].page, shown[4].page);
    EXPECT_NEAR(shown[2].at, clickedAt, 20);
    const std::vector<std::string> played = logTexts("LoadPackedSound:");
    EXPECT_TRUE(inOrder(played, {"Playing packed sample 'INTROMUZ.WAV' using Volume -1200, Balance 0 on Channel 1",
                                 "Playing packed sample 'I_DORP.WAV' using Volume -1, Balance 0 on Channel 3",
                                 "Playing packed sample 'I_TOREN.WAV' using Volume -1, Balance 0 on Channel 3",
                                 "Playing packed sample 'SILENT.WAV' using Volume 0, Balance 0 on Channel 4",
                                 "Playing packed sample 'LOADING1.WAV' using Volume 32700, Balance 0 on Channel 0",
                                 "Playing packed sample 'DEFAULT.WAV' using Volume 0, Balance 0 on Channel 0"}));

    // The loading bar reached its end; the part runs on its start screen.
    EXPECT_EQ(ProgressPosition, ProgressTotal);
    EXPECT_EQ(GameSequence, 2);
    EXPECT_TRUE(gameWindow().visible());
    EXPECT_TRUE(gameTickTimer().enabled());
    EXPECT_EQ(CurrentScreen.Background, "#PLEIN.BMP");
    EXPECT_FALSE(frmBack.enabled());

    EXPECT_TRUE(inOrder(logTexts("RunSequence:"), {"Running Game Sequence 1", "Loading from MediaPackage INTRO.GRP...",
                                                  "Running Game Sequence 2"}));
    const std::vector<std::string> loading = logTexts("RunLevel:");
    EXPECT_TRUE(inOrder(loading, {"Preparing to start level 1", "Collecting level information...",
                                  "Compiling Strip 'ENDDEEL.STR' using MemoryIndex 1",
                                  "Compiling Screen '#PLEIN.SCN' using MemoryIndex 0",
                                  "Loading from MediaPackage SOUNDS.GRP...", "Loading from MediaPackage MUSIC.GRP...",
                                  "Loading SPEECHES.DAT...", "Loading Player Animations...",
                                  "Preparing Source Images...", "Redering Animations..."}));
    EXPECT_TRUE(loading.back().starts_with("Level started at "));
    // No message box held the load up: the part is the player's first sight.
    EXPECT_EQ(logTexts(kMessageBoxLogPrefix), std::vector<std::string>{});

    // The backdrop's status lines (black on black without "-REPORT").
    const std::vector<std::string> lines = printed();
    EXPECT_TRUE(inOrder(lines, {"Preparing to start a new game...", "Game Sequence 1",
                                "Loading from MediaPackage INTRO.GRP...", "Game Sequence 2"}));
    // One mark per intro page and sound.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.size() >= 3 && l.find_first_not_of('#') == std::string::npos;
    }));
}

TEST_F(SampleNewGameTest, EscSkipsTheIntroAndThePartStillStarts) {
    onSubtitle = [this](std::size_t index) {
        if (index == 0) ui->after(500, [this] { ui->postKey(ui::key::kEscape); });
    };
    const int code = startNewGame();
    if (code == -2) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game/DEEL1";
    ASSERT_EQ(code, test::kStillRunning);
    EXPECT_EQ(shown.size(), 1U);
    EXPECT_FALSE(frmStrip.isLoaded());
    EXPECT_TRUE(gameWindow().visible());
    EXPECT_EQ(GameSequence, 2);
}

}  // namespace
}  // namespace qf
