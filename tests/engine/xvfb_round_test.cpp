// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) played
// through by posted input (xdotool) as the capstone plays it in-process:
// the logo, "Nieuw Spel" on the title's menu, the intro skipped, every
// step of the sample part's walkthrough (sample/deel1/walkthrough.txt,
// turned into shell lines here), the end strip, the trailer and the
// credits; Esc to the title, a new game again, "Begin Opnieuw" and "Spel
// Verlaten" from the in-game menu, and "Einde". No message box shows
// anywhere on the way (the log names every box the engine shows).
// The script follows the log: a click is repeated until the line it brings
// is there (a click while a line is spoken does not reach the game). The
// screenshots of the end strip, the trailer and a page of the credits are
// kept as build/screenshots/end-strip.png, trailer.png and credits.png.
// Skipped where Xvfb, xwd or xdotool is missing or the build made no sample
// part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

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

// What the script uses besides the common head: act MARKER X Y [BUTTON]
// clicks until the log holds MARKER once more (at most 15 tries, 1.5 s
// apart); mark TEXT sets $n to how often the log holds TEXT now.
constexpr const char* kFunctions = R"sh(
act() {
    before=$(seen "$1")
    tries=0
    until [ "$(seen "$1")" -gt "$before" ]; do
        tries=$((tries + 1))
        [ $tries -gt 15 ] && fail "no \"$1\" after clicking at $2, $3"
        xdotool mousemove "$2" "$3" click "${4:-1}"
        sleep 1.5
    done
}
mark() {
    n=$(seen "$1")
}
# A new game from the title: its menu, "Nieuw Spel", the intro skipped at
# its first line (when its music starts on channel 1), the part loaded.
new_game() {
    mark "Level started at"
    started=$n
    mark "on Channel 1"
    voices=$n
    xdotool mousemove 512 384 click 1
    sleep 0.5
    act "User clicked New Game" 242 419
    wait_for "on Channel 1" 600 $voices
    sleep 0.5
    xdotool key Escape
    level_started $started
}
# Waits until the log says a level started for the ($1 + 1)th time.
level_started() {
    wait_for "Level started at" 1200 $1
    sleep 1
}
# A button of the in-game menu, opened with the side bar's menu button.
in_game_menu() {
    act "'MENU.WAV'" 137 658
    sleep 0.5
    act "'BUTTON1.WAV'" 542 "$1"
}
)sh";

struct ObjectInfo {
    std::string name;
    bool logged = true;
};

// The part's objects by ObjectID, as the log names them.
std::map<int, ObjectInfo> partObjects(const std::string& objectsFile) {
    std::map<int, ObjectInfo> out;
    const RecordListFile file(objectsFile, kObjectsRecordLength);
    for (std::int32_t i = 0; i < file.count(); ++i) {
        const ObjectSource o = file.element<ObjectSource>(i);
        std::string name = o.ObjectName;
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
        out[o.ObjectID] = {name, o.NoLogPrint == 0};
    }
    return out;
}

// The shell lines of the walkthrough's steps from the first one on the
// scene to the end strip; empty and `problem` set when a step cannot be
// followed by the log.
std::string walkthroughLines(const std::vector<sample::WalkthroughStep>& steps, const std::map<int, ObjectInfo>& objects,
                             std::string& problem) {
    const int lineHeight = Font::get(FontDesc{"Arial", 9.75, true})->height() + 1;
    std::ostringstream sh;
    for (const sample::WalkthroughStep& s : steps) {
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
            sh << "mark \"Completing RaiseEvent of Object '" << o->second.name << "'\"\n"
               << "act \"Raising Object '" << o->second.name << "' using\" " << kSceneLeft + s.x << ' '
               << kSceneTop + s.y << "\n"
               << "wait_for \"Completing RaiseEvent of Object '" << o->second.name << "'\" 300 $n\n";
        } else if (s.command == "slot" || s.command == "add-slot") {
            sh << "act \"INVNTRY.WAV' using Volume 32000\" " << kSlotX + 50 * (s.number - 1) << ' ' << kSlotY << ' '
               << (s.command == "slot" ? 1 : 3) << "\n";
        } else if (s.command == "player") {
            sh << "act \"Rendering ViewScreen\" " << kPlayerX << ' ' << kPlayerY << "\n";
        } else if (s.command == "choose") {
            sh << "act \"INVNTRY.WAV' using Volume 30000\" " << kChoiceX << ' '
               << kChoiceTop + (s.number - 1) * lineHeight + lineHeight / 2 << "\n";
        } else if (s.command == "wait") {
            sh << "sleep " << s.number / 1000 << '.' << (s.number % 1000) / 100 << "\n";
        } else if (s.command == "strip" && s.mode == "skip") {
            sh << "sleep 1.5\nxdotool key Escape\nsleep 1\n";
        } else if (s.command == "strip" && s.mode == "watch") {
            // The end of the part: the end strip, the trailer, the credits.
            sh << "wait_for \"Completing RunSequence procedure\" 600\n"
               << "sleep 2.5\nxwd -root -silent -out \"$shots/end-strip.xwd\"\n"
               << "wait_for \"Everything unloaded successfully\" 1800\n"
               << "sleep 3\nxwd -root -silent -out \"$shots/trailer.xwd\"\n"
               << "wait_for \"'COMPLETE.WAV'\" 300\n"
               << "sleep 7.5\nxwd -root -silent -out \"$shots/credits.xwd\"\n";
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
wait_for "Showing Title" 600
sleep 1
new_game
)sh" + walkthrough + R"sh(
# The credits roll until Esc; the title comes back after the music's fade.
xdotool key Escape
wait_for "Showing Title" 100 1
sleep 1
# A new game again, restarted and left from the in-game menu.
new_game
mark "Level started at"
in_game_menu 250
level_started $n
mark "Showing Title"
in_game_menu 200
wait_for "Showing Title" 100 $n
sleep 1
# No message box showed on the whole way: the engine logs every box it shows.
[ "$(seen "^MsgBox:")" -eq 0 ] || fail "a message box showed: $(grep "^MsgBox:" "$log")"
# "Einde" on the title's menu ends the program.
xdotool mousemove 512 384 click 1
sleep 0.5
xdotool mousemove 242 645 click 1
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
