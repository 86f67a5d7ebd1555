// Saving part 1 at points of its walkthrough and continuing in a fresh
// process. For each point the walkthrough is played from "Nieuw Spel" until
// the point holds: after the first item is taken, inside the first
// close-up, at the first conversation's choice box, and after the first
// change to another screen while timed objects run. There the game is
// saved through the in-game menu ("Spel Opslaan", a name, Enter), and the
// state it must come back to is written beside it: the saved level taken on
// as the restored level starts (test::continueAsARestoredLevelStarts), as
// test::worldStateText has it.
//
// A new process of this test program (the disabled test below, run by
// name) then starts the engine on the same installation, opens the title's
// load panel, continues the saved game, and compares the whole world state
// with the one written; then it plays the rest of the walkthrough to the
// end of the part. The random numbers are the same fixed row on both sides
// from the save on, and the random-event timer is off there, so that the
// two sides take the same course.
// Skipped where the build made no sample part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "core/folders.h"
#include "level/level_tables.h"
#include "menus/frm_game_menu.h"
#include "platform/runtime/files.h"
#include "platform/runtime/random_source.h"
#include "tests/engine/walkthrough_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/world_snapshot.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// The environment that tells the child process what to continue:
// "<install folder of the saved side>|<saved game's name>|<next step>".
constexpr const char* kChildVariable = "QF_ROUND_TRIP";
constexpr const char* kExpectedFile = "expected-state.txt";

// A point of the walkthrough to save at, tested after each step.
struct SavePoint {
    const char* name;
    std::function<bool(const sample::WalkthroughStep&)> holds;
};

void PrintTo(const SavePoint& point, std::ostream* out) { *out << point.name; }

bool hasCheck(const sample::WalkthroughStep& s, const std::string& kind) {
    return std::any_of(s.checks.begin(), s.checks.end(), [&](const sample::WalkthroughCheck& c) { return c.kind == kind; });
}

// Timed objects running: a countdown of an activation or a raise under way.
bool timedObjectsRun() {
    for (int k = 0; k < ObjectCount; ++k) {
        const ObjectRecord& o = Objects[static_cast<std::size_t>(k)];
        if (o.ActivateCount > 0 || o.RaiseCount > 0 || o.ImageCount > 0) return true;
    }
    return false;
}

const SavePoint kPoints[] = {
    {"AfterTakingAnItem",
     [](const sample::WalkthroughStep& s) {
         return s.command == "click" && hasCheck(s, "has") && InScriptSeq == 0 && InViewScreen == 0;
     }},
    {"InAViewScreen", [](const sample::WalkthroughStep&) { return InViewScreen != 0; }},
    {"AtAChoiceBox", [](const sample::WalkthroughStep&) { return InScriptSeq != 0 && frmGame.picItems.visible(); }},
    {"AfterAScreenChangeWithTimedObjects",
     [](const sample::WalkthroughStep& s) {
         return hasCheck(s, "screen") && InViewScreen == 0 && InScriptSeq == 0 && !TimerConnections.empty() &&
                timedObjectsRun() && CurrentScreen.Background != Screens[0].Background;
     }},
};

class Deel1RoundTripTest : public test::WalkthroughTest, public ::testing::WithParamInterface<SavePoint> {
protected:
    // The same row of random numbers on both sides.
    std::unique_ptr<ScopedRandomSource> random_;

    void fixRandomNumbers() {
        random_ = std::make_unique<ScopedRandomSource>(std::make_unique<FixedRandomSource>(std::vector{0.3, 0.7, 0.1}));
        frmGame.tmrRandomizer.setEnabled(false);
    }

    // Saves as the player does: the game window's menu button (called
    // directly: during a conversation the button is disabled), "Spel
    // Opslaan", the name, Enter.
    void saveFromTheMenu(const std::string& name) {
        ui->after(300, [this] { ui->postClick(430, 84 + 111 + 21); });
        ui->after(600, [this, name] {
            frmGameMenu.txtSaveName.setText(name);
            ui->postKey(ui::key::kReturn);
        });
        frmGame.btnMenu_Click();
    }

    // Plays the rest of the walkthrough from step `next` to the end of the
    // part.
    void playToTheEnd() {
        ui->after(20, [this] { watchEnd(); });
        while (next < steps.size()) {
            play(steps[next]);
            if (HasFatalFailure()) return;
            if (endStripAt >= 0) break;
            ASSERT_EQ(GameRunning, kTrue) << where(steps[next]);
            ++next;
        }
        ASSERT_GE(endStripAt, 0) << "the part did not end";
        EXPECT_TRUE(report().source.empty()) << report().description;
    }
};

TEST_P(Deel1RoundTripTest, SavedAndContinuedInAFreshProcess) {
    if (!prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    ASSERT_EQ(runStartup("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    newGameFromTitle();
    bool reached = false;
    for (; next < steps.size() && !endsThePart(steps[next]); ++next) {
        play(steps[next]);
        if (HasFatalFailure()) return;
        if (GetParam().holds(steps[next])) {
            reached = true;
            break;
        }
    }
    ASSERT_TRUE(reached) << "the walkthrough never reached the point";
    const std::size_t savedAt = next;

    fixRandomNumbers();
    const std::string name = std::string("Punt ") + GetParam().name;
    saveFromTheMenu(name);
    ASSERT_TRUE(fs::exists(dir.path("install/" + name + ".qfs"))) << "the menu saved nothing";
    test::continueAsARestoredLevelStarts();
    dir.write(std::string("install/") + kExpectedFile, test::worldStateText());

    const test::ScopedEnv child(kChildVariable, dir.path("install") + "|" + name + "|" + std::to_string(savedAt + 1));
    test::ProgramOptions options;
    options.collectErrors = true;
    const auto result = test::runProgram({fs::read_symlink("/proc/self/exe").string(),
                                          "--gtest_also_run_disabled_tests",
                                          "--gtest_filter=Deel1RoundTripChild.DISABLED_ContinuesTheSavedGame"},
                                         options);
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_NE(result.out.find("[  PASSED  ] 1 test"), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Points, Deel1RoundTripTest, ::testing::ValuesIn(kPoints),
                         [](const ::testing::TestParamInfo<SavePoint>& p) { return std::string(p.param.name); });

// The fresh process: run only by the test above.
class Deel1RoundTripChild : public Deel1RoundTripTest {};

TEST_F(Deel1RoundTripChild, DISABLED_ContinuesTheSavedGame) {
    const char* task = std::getenv(kChildVariable);
    ASSERT_NE(task, nullptr) << "run by Deel1RoundTripTest only";
    std::vector<std::string> parts;
    std::string field;
    for (const char* c = task;; ++c) {
        if (*c == '|' || *c == '\0') {
            parts.push_back(field);
            field.clear();
            if (*c == '\0') break;
        } else {
            field += *c;
        }
    }
    ASSERT_EQ(parts.size(), 3u);
    const std::string& savedSide = parts[0];
    const std::string& name = parts[1];
    ASSERT_TRUE(prepare());
    next = static_cast<std::size_t>(std::stoul(parts[2]));

    // This process's own installation of the sample game, with the saved
    // game in its install folder.
    const std::string savedGame = readFile(savedSide + "/" + name + ".qfs");
    ASSERT_FALSE(savedGame.empty());
    dir.write("install/" + name + ".qfs", savedGame);
    ASSERT_EQ(runStartup("-QFLOADER -NOKALYLOGO"), test::kStillRunning);

    // The title's load panel: the saved game is listed; "Verder Spelen".
    click(400, 300);
    click(130, 391);
    const int entries = frmTitle.lstGames.listCount();
    int entry = -1;
    for (int i = 0; i < entries; ++i) {
        if (frmTitle.lstGames.list(i) == name) entry = i;
    }
    ASSERT_GE(entry, 0) << "the title does not list " << name;
    frmTitle.lstGames.setTopIndex(entry);
    const int h = frmTitle.lstGames.itemHeight();
    click(150, 30 + 27 + (entry - frmTitle.lstGames.topIndex()) * h + h / 2);
    ASSERT_EQ(frmTitle.lstGames.listIndex(), entry);
    ASSERT_TRUE(frmTitle.picSaveShot.visible());
    random_ = std::make_unique<ScopedRandomSource>(std::make_unique<FixedRandomSource>(std::vector{0.3, 0.7, 0.1}));
    click(621, 82);
    ASSERT_EQ(GameRunning, kTrue) << report().description;
    frmGame.tmrRandomizer.setEnabled(false);

    const std::string expected = readFile(savedSide + "/" + kExpectedFile);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(test::worldStateText(), expected);

    // And the game plays on to the end of the part.
    frmGame.tmrRandomizer.setEnabled(true);
    runUntilIdle();
    playToTheEnd();
}

}  // namespace
}  // namespace qf
