// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) played
// through by posted input (xdotool) as the capstone plays it in-process:
// the logo, "Nieuw Spel" on the title's menu, the intro skipped, every
// step of the sample part's walkthrough (sample/deel1/walkthrough.txt,
// turned into shell lines here), the end strip, the trailer and the
// credits; Esc to the title, a new game again, "Begin Opnieuw" and "Spel
// Verlaten" from the in-game menu, and "Einde". No message box shows
// anywhere on the way (the log names every box the engine shows).
// The script follows the log: each input is sent once, when the game shows
// that it takes it (it names what lies under the pointer, or the choice box
// has slid in), and the line it brings and what comes of it are waited for
// in the log. The screenshots of the end
// strip, the trailer and a page of the credits are taken as soon as each
// shows, and kept as build/screenshots/end-strip.png, trailer.png and
// credits.png.
// Skipped where Xvfb, xwd or xdotool is missing or the build made no sample
// part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "platform/gfx/font.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"
#include "tools/samplebuilder/walkthrough.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// The scene at (50, 50) of the screen.
constexpr int kSceneLeft = test::kScreenLeft + 50;
constexpr int kSceneTop = test::kScreenTop + 50;
// Where the player stands when the walkthrough clicks it: its walk to opa
// Berend ended with its left edge at 250 of the scene and its top at 191;
// its middle is 55 and 130 into the sprite.
constexpr int kPlayerX = kSceneLeft + 250 + 55;
constexpr int kPlayerY = kSceneTop + 191 + 130;
// The first line of the choice box's list, and the bar's first slot.
constexpr int kChoiceX = test::kScreenLeft + 62 + 40;
constexpr int kChoiceTop = test::kScreenTop + 432;
constexpr int kSlotX = test::kScreenLeft + 50 + 25;
constexpr int kSlotY = test::kScreenTop + 25;

// What the script uses besides the common head.
constexpr const char* kFunctions = R"sh(
# Waits until the title shows for the ($1 + 1)th time, its menu sound (the
# last thing before it shows) played.
title_shown() {
    wait_for "Showing Title" 600 $1
    wait_for "'MENU.WAV'" 100 0 "$(grep -n "Showing Title" "$log" | tail -n 1 | cut -d: -f1)"
}
# A new game from the title: its menu (unless it is open), "Nieuw Spel",
# the intro skipped at its first line, the part loaded.
new_game() {
    started=$(seen "Level started at")
    voices=$(seen "$strip_line")
    title_menu
    act "User clicked New Game" mousemove 242 419 click 1
    skip_intro $voices
    level_started $started
}
# Waits until the log says a level started for the ($1 + 1)th time.
level_started() {
    wait_for "Level started at" 1200 $1
}
# A button of the in-game menu, opened with the side bar's menu button once
# the game takes input there.
in_game_menu() {
    click_game "'MENU.WAV'" 137 658
    act "'BUTTON1.WAV'" mousemove 542 "$1" click 1
}
)sh";

struct ObjectInfo {
    std::string name;
    bool logged = true;
    int action = 0;
    int actionTarget = 0;  // the ObjectID in ActionData, for Show and Hide
};

// The part's objects by ObjectID, as the log names them.
std::map<int, ObjectInfo> partObjects(const std::string& objectsFile) {
    std::map<int, ObjectInfo> out;
    const RecordListFile file(objectsFile, kObjectsRecordLength);
    for (std::int32_t i = 0; i < file.count(); ++i) {
        const ObjectSource o = file.element<ObjectSource>(i);
        std::string name = o.ObjectName;
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
        out[o.ObjectID] = {name, o.NoLogPrint == 0, o.Action, std::atoi(o.ActionData.c_str())};
    }
    return out;
}

// The log line that marks the moment a "wait" step waits for: the
// activation of the one object whose action (4 Show, 5 Hide) makes an
// object that the step's checks name visible or hidden; empty when there is
// none.
std::string waitedLine(const sample::WalkthroughStep& step, const std::map<int, ObjectInfo>& objects) {
    for (const sample::WalkthroughCheck& check : step.checks) {
        if (check.kind != "visible" && check.kind != "hidden") continue;
        const int action = check.kind == "visible" ? 4 : 5;
        for (const sample::ObjectRef& target : check.objects) {
            std::vector<std::string> doers;
            for (const auto& [id, o] : objects) {
                if (o.action == action && o.actionTarget == target.id && o.logged) doers.push_back(o.name);
            }
            if (doers.size() == 1) {
                return "Activating Object '" + doers.front() + "' using Action " + std::to_string(action);
            }
        }
    }
    return {};
}

// Whether the steps from `i` on are "wait" steps and then the watched strip
// that the last of them expects: that strip's own step waits for the log.
bool waitsForWatchedStrip(const std::vector<sample::WalkthroughStep>& steps, std::size_t i) {
    std::string strip;
    for (; i < steps.size() && steps[i].command == "wait"; ++i) {
        for (const sample::WalkthroughCheck& check : steps[i].checks) {
            if (check.kind == "strip") strip = check.file;
        }
    }
    return i < steps.size() && steps[i].command == "strip" && steps[i].mode == "watch" && steps[i].file == strip;
}

// The shell lines of the walkthrough's steps from the first one on the
// scene to the end strip; empty and `problem` set when a step cannot be
// followed by the log. A step's input is sent once, when the game shows
// that it takes it, and the line it brings is waited for; what comes of it
// (a raised object's event, a timed object's activation, a strip) is waited
// for in the log from the line on that was the first after the input
// ($acted).
std::string walkthroughLines(const std::vector<sample::WalkthroughStep>& steps, const std::map<int, ObjectInfo>& objects,
                             std::string& problem) {
    const int lineHeight = Font::get(FontDesc{"Arial", 9.75, true})->height() + 1;
    std::ostringstream sh;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const sample::WalkthroughStep& s = steps[i];
        sh << "# walkthrough.txt:" << s.line << "\n";
        if (s.command == "new-game" || (s.command == "strip" && s.file == "INTRO.STR")) {
            continue;  // new_game does these
        }
        if (s.command == "click") {
            const auto o = objects.find(s.target.id);
            if (s.floor || o == objects.end() || !o->second.logged) {
                problem = "walkthrough.txt:" + std::to_string(s.line) + ": no log line follows this click";
                return {};
            }
            sh << "click_game \"Raising Object '" << o->second.name << "' using\" " << kSceneLeft + s.x << ' '
               << kSceneTop + s.y << "\n"
               << "wait_for \"Completing RaiseEvent of Object '" << o->second.name << "'\" 300 0 $acted\n";
        } else if (s.command == "slot" || s.command == "add-slot") {
            sh << "click_game \"INVNTRY.WAV' using Volume 32000\" " << kSlotX + 50 * (s.number - 1) << ' ' << kSlotY
               << ' ' << (s.command == "slot" ? 1 : 3) << "\n";
        } else if (s.command == "player") {
            sh << "click_game \"Rendering ViewScreen\" " << kPlayerX << ' ' << kPlayerY << "\n";
        } else if (s.command == "choose") {
            // The box comes in the handler that logs the item before it.
            sh << "wait_for \"ActivateScriptItem:\" 600 0 $acted\n"
               << "wait_shot choice-box 300 \"$choice_box\"\n"
               << "act \"INVNTRY.WAV' using Volume 30000\" mousemove " << kChoiceX << ' '
               << kChoiceTop + (s.number - 1) * lineHeight + lineHeight / 2 << " click 1\n";
        } else if (s.command == "wait") {
            // The game's timers run on: the moment the check names, or the
            // watched strip's start, is waited for in the log; a wait that
            // names neither is slept.
            const std::string line = waitedLine(s, objects);
            if (!line.empty()) {
                sh << "wait_for \"" << line << "\" 300 0 $acted\n";
            } else if (!waitsForWatchedStrip(steps, i)) {
                sh << "sleep " << s.number / 1000 << '.' << (s.number % 1000) / 100 << "\n";
            }
        } else if (s.command == "strip" && s.mode == "skip") {
            // Esc at the strip's first line, once. A strip that an object
            // shows plays beside the game and logs nothing when it ends; the
            // next input waits until the game takes input again.
            sh << "wait_for \"$strip_line\" 300 0 $acted\nxdotool key Escape\n";
        } else if (s.command == "strip" && s.mode == "watch") {
            // The end of the part, each picture taken when it shows: the
            // end strip (its page covers the bar above the scene, whose
            // right part the game leaves black), the trailer (in the middle
            // of the black backdrop, whose caption runs along the top; faded
            // in, its brightest pixels are) and a page of the credits (over
            // the caption, its items come to rest).
            sh << "wait_for \"Completing RunSequence procedure\" 600 0 $acted\n"
               << "wait_for \"$strip_line\" 300 0 $acted\n"
               << "wait_shot end-strip 100 'shows 400 0 350 50 && shows 0 0 800 500'\n"
               << "wait_for \"Everything unloaded successfully\" 1800 0 $acted\n"
               << "wait_shot trailer 200 'shows 300 250 200 100 && ! shows 0 150 190 300 && "
                  "shows 200 150 400 300 000000 200'\n"
               << "wait_for \"'COMPLETE.WAV'\" 300 0 $acted\n"
               << "wait_shot credits 200 'steady && ! shows 0 0 800 18 && shows 150 100 500 150 && "
                  "shows 50 250 700 100'\n";
        } else {
            problem = "walkthrough.txt:" + std::to_string(s.line) + ": a step this test cannot post";
            return {};
        }
    }
    return sh.str();
}

TEST(XvfbRoundTest, TheWholeGameFromTheTitleToTheCreditsAndBackByPostedInput) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    const char* source = std::getenv("QF_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    const std::vector<sample::WalkthroughStep> steps =
        sample::readWalkthrough((fs::path(source) / "sample" / "deel1" / "walkthrough.txt").string());
    std::string problem;
    const std::string walkthrough =
        walkthroughLines(steps, partObjects(dir.path("game/DEEL1/OBJECTS.DAT")), problem);
    ASSERT_TRUE(problem.empty()) << problem;

    const std::string script = std::string(test::kEngineScriptHead) + kFunctions + R"sh(
./QFEngine -QFLOADER &
pid=$!
title_shown 0
new_game
)sh" + walkthrough + R"sh(
# The credits roll until Esc; the title comes back after the music's fade.
act "Showing Title" key Escape
title_shown 1
# A new game again, restarted and left from the in-game menu.
new_game
started=$(seen "Level started at")
in_game_menu 250
level_started $started
titles=$(seen "Showing Title")
in_game_menu 200
title_shown $titles
# No message box showed on the whole way: the engine logs every box it shows.
[ "$(seen "^MsgBox:")" -eq 0 ] || fail "a message box showed: $(grep "^MsgBox:" "$log")"
# "Einde" on the title's menu ends the program.
title_menu
act "User clicked Exit" mousemove 242 645 click 1
for i in $(seq 200); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the program did not end on Einde"
wait $pid
)sh";
    const auto result = test::runEngineScript(dir, "round", script);
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");

    std::map<std::string, Surface> shots;
    for (const std::string name : {"end-strip", "trailer", "credits"}) {
        std::optional<Surface> shot = test::keepScreenshot(dir.path("shots/" + name + ".xwd"), name + ".png");
        ASSERT_TRUE(shot) << "the screenshot " << name << " could not be read";
        shots.emplace(name, std::move(*shot));
    }
    const Surface& endStrip = shots.at("end-strip");
    const Surface& trailer = shots.at("trailer");
    const Surface& credits = shots.at("credits");
    // The end strip's page fills the screen; the trailer (400 x 300) stands
    // in the middle of the black backdrop (whose caption runs along the
    // top); the credits show a header and items in the middle.
    EXPECT_TRUE(test::showsOtherThan(endStrip, test::kScreenLeft, test::kScreenTop, 800, 500));
    EXPECT_TRUE(test::showsOtherThan(trailer, test::kScreenLeft + 300, test::kScreenTop + 250, 200, 100));
    EXPECT_FALSE(test::showsOtherThan(trailer, test::kScreenLeft, test::kScreenTop + 150, 190, 300));
    EXPECT_TRUE(test::showsOtherThan(credits, test::kScreenLeft + 150, test::kScreenTop + 100, 500, 150));
    EXPECT_TRUE(test::showsOtherThan(credits, test::kScreenLeft + 50, test::kScreenTop + 250, 700, 100));

    // "Einde" left nothing of the run behind.
    for (const auto& entry : fs::directory_iterator(dir.path("install"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".TMP") || name.ends_with(".MCI") || name == "TRAILER.AVI") << name;
    }
}

}  // namespace
}  // namespace qf
