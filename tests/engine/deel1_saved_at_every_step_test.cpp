// Saving part 1 after every step of its walkthrough, and going on from the
// saved game each time: the walkthrough is played from "Nieuw Spel"; after
// each step that leaves the part running and open to the in-game menu (no
// strip playing), the game is saved from the menu ("Spel Opslaan", a name,
// Enter), left ("Spel Verlaten") and continued from the title's load panel
// ("Spel Laden", the entry, "Verder Spelen"), with the items selected on
// the bar, which a saved game does not keep, selected again. The check of the whole saved
// game must take every one of them, the restored game must hold the step's
// checks again, and the walkthrough goes on from it to the end of the part.
// So the check refuses nothing that the game itself saves while it is
// played. Copies of each saved game, changed in the ways that a hand-made
// one could hold what the game would end on (a cursor, a frame, a script,
// a choice, names of the part of the wrong kind, a swap), are refused.
// The same is played on the part with every name as long as the fields
// that hold it allow (tests/support/long_names.h), some of which a saved
// game keeps cut: the restored game must show the saved screen and play
// the saved music by the part's own names.
// Skipped where the build made no sample part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/formats/saved_game_format.h"
#include "level/saved_game_check.h"
#include "level/saved_game_restore.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_title.h"
#include "platform/runtime/files.h"
#include "tests/engine/walkthrough_fixture.h"
#include "tests/support/error_helpers.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {
namespace {

constexpr const char* kName = "Elke stap";

class Deel1SavedAtEveryStepTest : public test::WalkthroughTest {
protected:
    // The kinds of broken saved games tried on the way, and how often.
    std::map<std::string, int> brokenTried;

    // The saved game changed in the ways a hand-made one could hold what the
    // game would end on, where the step's game has what each changes: every
    // copy is refused, naming the field.
    void expectBrokenCopiesRefused(const std::string& path) {
        const std::string bytes = readFile(path);
        const SavedGame saved =
            decodeSavedGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path);
        const auto refused = [&](const char* kind, const std::function<bool(SavedGame&)>& spoil, const char* named) {
            SavedGame changed = saved;
            if (!spoil(changed)) return;
            ++brokenTried[kind];
            const Bytes broken = encodeSavedGame(changed);
            const std::string copy = dir.path("kapot.qfs");
            dir.write("kapot.qfs", std::string(broken.begin(), broken.end()));
            const std::string problem = test::errorTextOf([&] { checkSavedGameFile(copy); });
            EXPECT_NE(problem.find(named), std::string::npos) << kind << ": " << problem;
        };
        // A cursor the game lacks.
        refused("cursor", [](SavedGame& g) { return g.Objects.at(0).MousePointer = 16, true; },
                "object 0 MousePointer is 16, outside 0 to 13");
        // A frame past the frames of an object on the screen shown.
        refused("frame", [](SavedGame& g) {
            for (std::size_t i = 0; i < g.CurrentScreen.Objects; ++i) {
                for (ObjectSource& o : g.Objects) {
                    if (o.ObjectID != g.CurrentScreen.ObjectID[i] || o.Images == 0) continue;
                    o.ImageNum = o.Images;
                    return true;
                }
            }
            return false;
        }, "ImageNum is");
        // At the choice box, a script the part's load does not compile (the
        // part has two), and a choice past the items of the conversation's.
        refused("script", [](SavedGame& g) {
            if (!choiceBoxComesBack(g.Global)) return false;
            g.Global.ScriptSeqScript = 5;
            return true;
        }, "ScriptSeqScript is 5, past the scripts the load compiles, which are 2");
        refused("choice", [](SavedGame& g) {
            if (!choiceBoxComesBack(g.Global)) return false;
            g.Global.ChoiceItem.at(g.Global.ChoiceCount - 1u) = 49;
            return true;
        }, ", past the items of script ");
        // Names of the part of the wrong kind, which the game ended on: a
        // background that is no picture, a strip of the end strip's
        // package, a step sound that is a picture of that package.
        refused("background", [](SavedGame& g) { return g.CurrentScreen.Background = "#OBJECTS.DAT", true; },
                "the current screen Background \"#OBJECTS.DAT\" is no picture of the part");
        refused("strip", [](SavedGame& g) {
            for (ObjectSource& o : g.Objects) {
                if (o.Action != 10) continue;
                o.ActionData = "ENDDEEL.STR";
                return true;
            }
            return false;
        }, "ActionData \"ENDDEEL.STR\" is no strip file of the part");
        refused("step sound", [](SavedGame& g) { return g.CurrentScreen.StepSound1 = "EINDE1.BMP", true; },
                "the current screen StepSound1 \"EINDE1.BMP\" is no sound of the part");
        // A frame the part lacks, of a pictured object on no screen shown,
        // which the game draws when the player walks to it.
        refused("unshown frame", [](SavedGame& g) {
            const auto shown = [&](std::int32_t id) {
                for (const ScreenSource* s : {&g.CurrentScreen, &g.RootScreen}) {
                    for (std::size_t i = 0; i < s->Objects; ++i) {
                        if (s->ObjectID[i] == id) return true;
                    }
                }
                return false;
            };
            for (ObjectSource& o : g.Objects) {
                if (o.IsRect != 0 || o.Images == 0 || shown(o.ObjectID)) continue;
                o.ImageFile[0] = "GEEN.BMP";
                return true;
            }
            return false;
        }, "ImageFile(0) \"GEEN.BMP\" is no picture of the part");
        refused("swap", [](SavedGame& g) { return g.Objects.at(0).Action = 3, true; }, "object 0 Action is 3, a swap");
    }

    std::size_t saves = 0;

    // The walkthrough from a new game, the game saved, left and continued
    // after every step that leaves it open to the in-game menu (no strip
    // playing); `brokenCopies`: each saved game's broken copies tried too.
    void playSavingAfterEveryStep(bool brokenCopies) {
        playFromNewGame([this, brokenCopies](const WalkthroughStep& s) {
            if (stripWindow().isLoaded()) return;
            saveLeaveAndContinue(s, brokenCopies);
            ++saves;
        });
    }

    void saveLeaveAndContinue(const WalkthroughStep& s, bool brokenCopies) {
        SCOPED_TRACE(where(s) + ": saved, left and continued");
        // What the restored game must open again: the scene's picture, the
        // screen's under a close-up and the music.
        const std::string background = CurrentScreen.Background;
        const std::string rootBackground = RootScreen.Background;
        const std::string music = TrimFixedString(MusicName);
        // The items selected on the bar, which a saved game does not keep:
        // the player selects them again.
        const std::vector<std::int32_t> selected = selectedItems();
        saveFromTheMenu(kName);
        if (HasFatalFailure()) return;
        const std::string path = dir.path("install/") + kName + ".qfs";
        EXPECT_NO_THROW(checkSavedGameFile(path));
        if (brokenCopies) expectBrokenCopiesRefused(path);
        ASSERT_EQ(leaveAndContinue(kName, selected), -1)
            << "the continued game ended the program: " << report().description;
        ASSERT_EQ(GameRunning, kTrue) << lastBox();
        for (const WalkthroughCheck& c : s.checks) check(s, c);
        checkBar(s);
        EXPECT_EQ(CurrentScreen.Background, background);
        if (InViewScreen != 0) {
            EXPECT_EQ(RootScreen.Background, rootBackground);
        }
        EXPECT_EQ(TrimFixedString(MusicName), music);
    }
};

TEST_F(Deel1SavedAtEveryStepTest, EveryStepSavedIsTakenRestoredAndPlayedOn) {
    if (!prepare()) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    ASSERT_EQ(runStartup("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    playSavingAfterEveryStep(true);
    if (HasFatalFailure()) return;
    EXPECT_GT(saves, 20u);
    for (const char* kind :
         {"cursor", "frame", "script", "choice", "background", "strip", "step sound", "unshown frame", "swap"}) {
        EXPECT_GT(brokenTried[kind], 0) << kind;
    }
    EXPECT_TRUE(report().source.empty()) << report().description;
    for (const std::string& line : messageBoxLines()) EXPECT_TRUE(askedFor(line)) << line;
}

// The part with every name as long as the fields that hold it allow: a
// saved game keeps some of them cut to its own fields (a background's "#"
// and 19 of its characters, 12 of a music's), and the restored game must
// open the part's own names again.
TEST_F(Deel1SavedAtEveryStepTest, APartWhoseNamesFillTheirFieldsIsRestoredAtEveryStep) {
    if (!prepare(Names::Lengthened)) GTEST_SKIP() << "the build made no sample part DEEL1 with its walkthrough";
    ASSERT_EQ(runStartup("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    playSavingAfterEveryStep(false);
    if (HasFatalFailure()) return;
    EXPECT_GT(saves, 20u);
    EXPECT_TRUE(report().source.empty()) << report().description;
    for (const std::string& line : messageBoxLines()) EXPECT_TRUE(askedFor(line)) << line;
}

}  // namespace
}  // namespace qf
