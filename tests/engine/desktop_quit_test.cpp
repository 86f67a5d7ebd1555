// A quit from the desktop (the window closed, a logout's SIGTERM: the quit
// event) on the sample game, in-process on the virtual clock, wherever it
// comes: the program ends through the engine's own exit, as after "Einde",
// and leaves nothing of its run in the install folder. It once ended the
// program at once, and left the extracted sounds and music there (30 files
// at the title, 118 in the part), and the logo video when it came during
// the logo. Skipped when the build made no sample part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/engine_main.h"
#include "core/frm_back.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "level/world_services.h"
#include "menus/frm_credits.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_strip.h"
#include "menus/frm_title.h"
#include "menus/frm_video.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "tests/engine/engine_fixture.h"
#include "world/frm_game.h"

namespace qf {
namespace {

// A moment of the run and what a player does then (nothing, or the quit).
struct QuitStep {
    std::function<bool()> when;
    std::function<void()> act;
};

// How long a fade of the sound takes (FadeOutSound: 41 steps of 50 ms).
constexpr std::int64_t kFadeLengthMs = 41 * 50;
// How long a run may take to come to its moments.
constexpr std::int64_t kQuitMomentsWithinMs = 600'000;

bool messageBoxShowing() {
    for (const ui::Form* form : ui::app().forms()) {
        if (form->name() == "MessageBox" && form->visible()) return true;
    }
    return false;
}

// A log line as the log writes it: the prefix padded to 25.
std::string paddedLogLine(const std::string& prefix, const std::string& text) {
    return prefix + std::string(25 - prefix.size(), ' ') + text;
}

const std::string kDesktopQuitLine = paddedLogLine("RunEngine:", "The desktop asked the program to end");

// The shut-down's last line but the display's.
bool isUnloadedLine(const std::string& line) { return line.rfind("Engine unloaded at ", 0) == 0; }

bool partRunsInTheGameWindow() { return GameRunning != 0 && frmGame.isLoaded() && frmGame.visible(); }

class EngineDesktopQuitTest : public test::EngineTest {
protected:
    std::int64_t quitAt = -1;
    bool missed = false;

    void SetUp() override {
        if (!installSample() || !installSamplePart()) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    }

    // Runs the engine as QFEngine's main does (RunEngine: start-up, then
    // the event loop) on the recording sound library, doing each step once
    // its moment has come (each looked for on every millisecond of clock
    // time, after the one before); gives the exit code.
    int run(const std::string& commandLine, std::vector<QuitStep> steps) {
        PrepareEngineRun(commandLine, dir.path("game"));
        installRecordingSound();
        next(std::make_shared<std::vector<QuitStep>>(std::move(steps)), 0);
        return RunEngine([] {
            EngineStartup();
            ui::app().run();
        });
    }

    // The desktop asks the program to end.
    QuitStep quitWhen(std::function<bool()> when) {
        return {std::move(when), [this] {
                    quitAt = app->clock().nowMs();
                    app->postInput({.type = ui::InputEvent::Type::Quit});
                }};
    }

    std::vector<std::string> installFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    void next(std::shared_ptr<std::vector<QuitStep>> steps, std::size_t at) {
        if (at == steps->size()) return;
        app->schedule(1, [this, steps, at] {
            const QuitStep& step = (*steps)[at];
            if (!step.when()) {
                // A moment that never comes must not keep the run going
                // for ever: the desktop asks the program to end anyway.
                if (app->clock().nowMs() > kQuitMomentsWithinMs) {
                    missed = true;
                    quitWhen([] { return true; }).act();
                    return;
                }
                next(steps, at);
                return;
            }
            // The next step is looked for while this one's act runs (a
            // message box it opens).
            next(steps, at + 1);
            step.act();
        });
    }
};

// A step that keeps the log, as Shift held on the title does.
QuitStep keepTheLogStep() {
    return {[] { return true; }, [] { frmTitle.KeepLog = kTrue; }};
}

struct QuitPlace {
    const char* name;
    const char* commandLine;
    // The steps up to the place, where the quit comes.
    std::function<std::vector<QuitStep>()> before;
    std::function<bool()> quitWhen;
    // Whether a part was running or loading there: the log says it stopped.
    bool inAPart;
};

void PrintTo(const QuitPlace& place, std::ostream* out) { *out << place.name; }

class EngineDesktopQuitPlaceTest : public EngineDesktopQuitTest, public ::testing::WithParamInterface<QuitPlace> {};

const QuitPlace kQuitPlaces[] = {
    {"AtTheTitle", "-QFLOADER -NOKALYLOGO", {}, [] { return frmTitle.visible(); }, false},
    {"DuringTheLogoVideo", "-QFLOADER", {}, [] { return frmKalyLogo.visible(); }, false},
    // The shared sounds half extracted, the title's music not yet.
    {"WhileStartUpExtractsSounds", "-QFLOADER -NOKALYLOGO", {}, [] { return TempFileList.count() >= 5; }, false},
    {"InAMessageBoxOnTheTitle", "-QFLOADER -NOKALYLOGO",
     [] {
         return std::vector<QuitStep>{{[] { return frmTitle.visible(); },
                                       [] {
                                           ui::app().setAutoAnswerMessageBoxes(false);
                                           frmTitle.btnCredits_Click();
                                       }}};
     },
     messageBoxShowing, false},
    {"DuringTheCredits", "-QFLOADER -NOKALYLOGO",
     [] { return std::vector<QuitStep>{{[] { return frmTitle.visible(); }, [] { frmTitle.btnCreditn_Click(); }}}; },
     [] { return frmCredits.visible(); }, false},
    {"DuringTheIntroStrip", "-QFLOADER -NEWGAME", {}, [] { return frmStrip.visible(); }, false},
    {"OnTheLoadingScreen", "-QFLOADER -NEWGAME -NOKALYLOGO", {},
     [] { return GameRunning != 0 && frmBack.picBigLoad.visible(); }, true},
    {"InThePart", "-QFLOADER -NEWGAME -NOKALYLOGO", {}, partRunsInTheGameWindow, true},
    {"InTheGameMenu", "-QFLOADER -NEWGAME -NOKALYLOGO",
     [] {
         return std::vector<QuitStep>{{partRunsInTheGameWindow, [] {
                                           ui::app().postInput({.type = ui::InputEvent::Type::KeyDown,
                                                                .keyCode = ui::key::kEscape});
                                           ui::app().postInput({.type = ui::InputEvent::Type::KeyUp,
                                                                .keyCode = ui::key::kEscape});
                                       }}};
     },
     [] { return frmGameMenu.visible(); }, true},
};

// Wherever it comes, the quit ends the program with 0 through the engine's
// exit: the sound terminated last, no fade waited for, the part stopped as
// leaving it stops it, and of the run's files only the log, which Shift on
// the title keeps, is left in the install folder.
TEST_P(EngineDesktopQuitPlaceTest, EndsThroughTheEnginesExitAndLeavesNothing) {
    const QuitPlace& place = GetParam();
    std::vector<QuitStep> steps{keepTheLogStep()};
    if (place.before) {
        for (QuitStep& step : place.before()) steps.push_back(std::move(step));
    }
    steps.push_back(quitWhen(place.quitWhen));
    ASSERT_EQ(run(place.commandLine, std::move(steps)), 0);
    ASSERT_FALSE(missed) << "the place never came";

    EXPECT_EQ(installFolder(), std::vector<std::string>{"Quillory.log"});
    EXPECT_EQ(TempFileList.count(), 0);
    ASSERT_FALSE(sound->calls.empty());
    EXPECT_EQ(sound->calls.back(), "terminate()");
    EXPECT_LT(app->clock().nowMs() - quitAt, kFadeLengthMs / 4);

    const std::vector<std::string> lines = logLines();
    const auto quitLine = std::find(lines.begin(), lines.end(), kDesktopQuitLine);
    ASSERT_NE(quitLine, lines.end());
    EXPECT_EQ(std::count_if(quitLine, lines.end(), isUnloadedLine), 1);
    const bool stopped = std::any_of(quitLine, lines.end(), [](const std::string& line) {
        return line.rfind(paddedLogLine("RunEndSequence:", "Level stopped at "), 0) == 0;
    });
    EXPECT_EQ(stopped, place.inAPart);
}

INSTANTIATE_TEST_SUITE_P(Places, EngineDesktopQuitPlaceTest, ::testing::ValuesIn(kQuitPlaces),
                         [](const ::testing::TestParamInfo<QuitPlace>& place) { return std::string(place.param.name); });

// Start-up's first looks, before the backdrop shows (the quit waiting
// before the run, or posted at the first look and taken at the second,
// with the backdrop loaded): the program ends as well, through the
// engine's exit (the sound terminated last), with 0 and nothing left, not
// even the log, which start-up has not begun yet.
TEST_F(EngineDesktopQuitTest, AQuitBeforeTheBackdropShowsLeavesNothing) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        freshApplication();
        const auto quit = [this] { app->postInput({.type = ui::InputEvent::Type::Quit}); };
        if (loaded) {
            app->schedule(0, quit);
        } else {
            quit();
        }
        EXPECT_EQ(run("-QFLOADER", {}), 0) << (app->messageBoxes().empty() ? "" : app->messageBoxes().back().text);
        EXPECT_FALSE(contains(printed(), "DirectDraw initialized successfully"));
        EXPECT_EQ(installFolder(), std::vector<std::string>{});
        ASSERT_FALSE(sound->calls.empty()) << "the engine's exit did not run";
        EXPECT_EQ(sound->calls.back(), "terminate()");
    }
}

// "Einde" leaves the install folder as the quit does: what the quit is
// held to is the game's own exit.
TEST_F(EngineDesktopQuitTest, EindeLeavesTheInstallFolderAsTheQuitDoes) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit);
        freshApplication();
        std::vector<QuitStep> steps;
        const auto atTitle = [] { return frmTitle.visible(); };
        if (quit) {
            steps.push_back(quitWhen(atTitle));
        } else {
            steps.push_back({atTitle, [] { frmTitle.btnExit_Click(); }});
        }
        EXPECT_EQ(run("-QFLOADER -NOKALYLOGO", std::move(steps)), 0);
        EXPECT_EQ(installFolder(), std::vector<std::string>{});
    }
}

// A quit that comes while the exit runs (the window closed and SIGTERM;
// "Einde", then the window closed) changes nothing: the exit that began
// runs once, to its end.
TEST_F(EngineDesktopQuitTest, AQuitDuringTheExitChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;
        long desktopLines;
        const char* firstLine;
    };
    const Case cases[] = {
        {"two quits",
         [this] {
             app->postInput({.type = ui::InputEvent::Type::Quit});
             app->postInput({.type = ui::InputEvent::Type::Quit});
         },
         1, kDesktopQuitLine.c_str()},
        {"Einde, then a quit",
         [this] {
             app->schedule(0, [this] { app->postInput({.type = ui::InputEvent::Type::Quit}); });
             frmTitle.btnExit_Click();
         },
         0, "Menu:                    User clicked Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshApplication();
        std::vector<QuitStep> steps{keepTheLogStep(), {[] { return frmTitle.visible(); }, c.act}};
        EXPECT_EQ(run("-QFLOADER -NOKALYLOGO", std::move(steps)), 0);
        const std::vector<std::string> lines = logLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), kDesktopQuitLine), c.desktopLines);
        const auto first = std::find(lines.begin(), lines.end(), std::string(c.firstLine));
        EXPECT_NE(first, lines.end());
        EXPECT_EQ(std::count_if(first, lines.end(), isUnloadedLine), 1);
        EXPECT_EQ(installFolder(), std::vector<std::string>{"Quillory.log"});
        std::filesystem::remove(installPath("Quillory.log"));
    }
}

}  // namespace
}  // namespace qf
