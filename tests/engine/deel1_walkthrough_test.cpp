// The capstone of the sample game, in-process on the virtual clock: the
// real start-up with the logo video up to the title screen; "Nieuw Spel"
// on the title's menu, the intro strip skipped as the walkthrough
// (sample/deel1/walkthrough.txt, read with the sample builder's reader)
// says; every click of the walkthrough on the scene, the inventory bar, the
// player and the choice box, each step's checks held against the world
// once the game is idle; the part's end with its end strip, the trailer and
// the credits roller, left with Esc for the title screen; then a new game
// again, "Begin Opnieuw" and "Spel Verlaten" from the in-game menu. No message box shows but those the walkthrough
// asks for (the log names every box), the log's lines stand in order, no
// temporary file of the part stays in the install folder, and the resident
// memory after the round stays within a few MB of the memory after the
// first load.
// Skipped where the build made no sample part.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "menus/frm_credits.h"
#include "tests/engine/walkthrough_fixture.h"
#include "tests/support/memory_use.h"

namespace qf {
namespace {

class Deel1WalkthroughTest : public test::WalkthroughTest {};

TEST_F(Deel1WalkthroughTest, FromTheTitleToTheCreditsAndBackThenRestartAndLeave) {
    if (!prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    ASSERT_FALSE(steps.empty());

    // The real start-up, the logo video included, up to the title screen.
    ASSERT_EQ(runStartup("-QFLOADER"), test::kStillRunning);
    ASSERT_TRUE(titleWindow().visible());
    newGameFromTitle();
    // The start-up's own steps: a message box of each title asked for, and
    // the checks of the last of them.
    const std::vector<std::string> boxesOnLoad = messageBoxLines();
    for (std::size_t i = 0; i < next; ++i) {
        if (steps[i].command == "message") {
            EXPECT_TRUE(std::any_of(boxesOnLoad.begin(), boxesOnLoad.end(),
                                    [&](const std::string& line) { return boxOf(line, steps[i].text); }))
                << where(steps[i]);
        }
    }
    ASSERT_GT(next, 0u);
    for (const WalkthroughCheck& c : steps[next - 1].checks) check(steps[next - 1], c);
    const long firstLoad = test::residentKilobytes();

    // The walkthrough, to the end of the part.
    ui->after(20, [this] { watchEnd(); });
    std::size_t played = 0;
    while (next < steps.size()) {
        play(steps[next]);
        ++played;
        if (HasFatalFailure()) return;
        if (endStripAt >= 0) break;  // watchEnd went on to the end strip's step
        ASSERT_EQ(GameRunning, kTrue) << where(steps[next]);
        ++next;
    }
    EXPECT_GT(played, 20u);
    ASSERT_GE(endStripAt, 0) << "the part did not end";
    // The end strip played to its end; the step after it says the part is
    // over, and nothing more is left of the walkthrough.
    ASSERT_LT(next, steps.size());
    EXPECT_EQ(steps[next].command, "strip");
    EXPECT_TRUE(endsThePart(steps[next]));
    EXPECT_EQ(next + 1, steps.size());
    EXPECT_EQ(GameRunning, 0);
    EXPECT_GT(trailerAt, endStripAt);
    EXPECT_TRUE(frmCredits.visible());
    EXPECT_TRUE(report().source.empty()) << report().description;

    // The credits roll until Esc, which leads back to the title.
    ui->advance(15000);
    EXPECT_GT(frmCredits.CreditsIndex, 0);
    ui->pressKey(ui::key::kEscape);
    EXPECT_TRUE(titleWindow().visible());
    EXPECT_FALSE(frmCredits.isLoaded());
    EXPECT_EQ(partFilesLeft(), std::vector<std::string>{});

    // A new game again; the part restarted and left from the in-game menu.
    newGameFromTitle();
    const long afterRound = test::residentKilobytes();
    inGameMenu(61);  // "Begin Opnieuw"
    ASSERT_EQ(GameRunning, kTrue);
    EXPECT_EQ(GameSequence, 2);
    runUntilIdle();
    const long afterRestart = test::residentKilobytes();
    inGameMenu(11);  // "Spel Verlaten"
    EXPECT_EQ(GameRunning, 0);
    EXPECT_TRUE(titleWindow().visible());
    EXPECT_FALSE(frmGame.isLoaded());
    EXPECT_EQ(partFilesLeft(), std::vector<std::string>{});
    EXPECT_TRUE(report().source.empty()) << report().description;

    // Through the whole round, every box shown was one the walkthrough asks for.
    for (const std::string& line : messageBoxLines()) EXPECT_TRUE(askedFor(line)) << line;

    EXPECT_TRUE(logHasInOrder({
        {"Menu:", "User clicked New Game"},
        {"RunSequence:", "Running Game Sequence 1"},
        {"RunSequence:", "Running Game Sequence 2"},
        {"RunLevel:", "Level started at "},
        {"ActivateObject:", "Activating Object 'Baken' using Action"},
        {"ActivateObject:", "Activating Object '#einde van deel 1' using Action 8"},
        {"RunEndSequence:", "Completing RunSequence procedure"},
        {"RunEndSequence:", "Level stopped at "},
        {"UnloadGameMemory:", "Everything unloaded successfully"},
        {"LoadPackedSound:", "Playing packed sample 'COMPLETE.WAV'"},
        {"ShowTitleScreen:", "Showing Title..."},
        {"Menu:", "User clicked New Game"},
        {"RunLevel:", "Level started at "},
        {"RunEndSequence:", "Completing RunSequence procedure"},
        {"RunSequence:", "Running Game Sequence 2"},
        {"RunLevel:", "Level started at "},
        {"RunEndSequence:", "Completing RunSequence procedure"},
        {"ShowTitleScreen:", "Showing Title..."},
    }));

    std::printf("resident: %ld kB after the first load, %ld kB after the round, %ld kB after the restart\n",
                firstLoad, afterRound, afterRestart);
    if (!test::underSanitizer()) {
        EXPECT_LT(std::abs(afterRound - firstLoad), 5 * 1024);
        EXPECT_LT(std::abs(afterRestart - firstLoad), 5 * 1024);
    }
}

// The part with every name as long as the fields that hold it allow
// (tests/support/long_names.h): a new game plays the walkthrough to the end
// of the part as it does with the names the part was built with, and plays
// its sounds and music by their long names. Its saved games are tried in
// deel1_saved_at_every_step_test.cpp.
TEST_F(Deel1WalkthroughTest, ANewGameOfAPartWhoseNamesFillTheirFieldsPlaysToTheEnd) {
    if (!prepare(Names::Lengthened)) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    ASSERT_EQ(runStartup("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    playFromNewGame();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(report().source.empty()) << report().description;
    for (const std::string& line : messageBoxLines()) EXPECT_TRUE(askedFor(line)) << line;
    const std::vector<std::string> played = samplesPlayed();
    // The music, a sound after its flags, a spoken line, a strip's voice,
    // a close-up's sound.
    for (const char* name : {"SPANNING.WAV", "MIAUW.WAV", "B_GROET.WAV", "N_LEGENDE1.WAV", "PAPIER.WAV"}) {
        EXPECT_TRUE(contains(played, renamed.at(name))) << name;
    }
}

}  // namespace
}  // namespace qf
