// The real QFEngine on a real X server (Xvfb, SDL's X11 driver), driven by
// xdotool as a player would on the sample part DEEL1: a new game (the intro
// skipped with Esc), the in-game menu opened with its side button, "Spel
// Opslaan", a name typed and Enter; then the program ended and started
// again, the title's load panel opened, the new saved game chosen and
// continued. Changed first as a hand-made saved game could be (an object
// asking for a cursor the game lacks), the saved game is refused with a
// message box and the title comes back; whole again, it continues. The game
// is saved and continued under the typed name: the log names it when
// saving and when loading the entry chosen on the title, and it is the one
// saved game. A script follows the log and takes the X screen with xwd: the
// menu with its save panel and the typed name, the refusal's box, the
// title's load panel listing the saved game with its thumbnail, and the
// continued game. They are kept as build/screenshots/game-menu-save.png,
// saved-game-refused.png, title-saved-game.png and continued-game.png.
// On the part given leftovers that a new game plays with and names as long
// as their fields allow, the program's own saved game continues
// (leftovers-continued.png), after the same saved game changed to put a
// leftover where the game meets it was refused, and a fault of the part's
// own that the continued game meets is named in the part's file.
// Skipped where Xvfb, xwd or xdotool is missing or the build made no sample
// part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "level/formats/object_source.h"
#include "core/text_helpers.h"
#include "level/formats/saved_game_format.h"
#include "level/object_references.h"
#include "tests/support/level_folder.h"
#include "tests/support/long_names.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dumps. The 800 x 600 screen stands at (112, 84) of the display; the
// points below are the screen's plus that.
//
// A new game saved from the menu as "Mijn spel", and the program ended.
const std::string kNewGameSaved = R"sh(
# The level started: its log line, or a box (a refusal, a fatal report)
# that it ended in instead.
# $1: the log's line from which on it is looked at (1: all of it).
level_started() {
    from=${1:-1}
    wait_for "Level started at\|^MsgBox:" 1200 0 "$from"
    boxes=$(tail -n +"$from" "$log" | grep "^MsgBox:" | head -n 1)
    [ -n "$boxes" ] && fail "a box showed: $boxes"
    return 0
}
# A new game, its intro skipped at its first line.
./QFEngine -QFLOADER -NEWGAME &
pid=$!
skip_intro
level_started
# The menu button (the side bar's last button) once the game takes input
# there, then "Spel Opslaan", whose panel takes the typed name; Enter saves.
click_game "'MENU.WAV'" 137 658
act "'BUTTON2.WAV'" mousemove 542 300 click 1
xdotool type --delay 60 "Mijn spel"
# The shot once the name box (at (277, 467) of the screen, 172 x 22) shows
# text in its colour and has stopped changing. The keys come in turn, Enter
# after the name: the game saved is named as typed.
wait_shot menu 50 'paints 277 467 172 22 3C2D22 16 20 && alike 277 467 172 22 $shots/menu-before.xwd'
act "Saving objects to .*[/\\]Mijn spel\.qfs using" key Return
# The saved game is renamed into place once it is whole.
n=0
until [ -f "$2/Mijn spel.qfs" ]; do
    n=$((n + 1))
    [ $n -gt 100 ] && fail "no saved game was written"
    sleep 0.1
done
kill $pid
wait $pid
)sh";

// A new run up to its title, and the title's load panel with the saved
// game chosen.
const std::string kTitleLoadPanel = R"sh(
rm -f "$log"
./QFEngine -QFLOADER -NOKALYLOGO &
pid=$!
# The title's menu sound is the last thing before it shows; then a click on
# its background opens its menu.
wait_for "Showing Title" 400
wait_for "'MENU.WAV'" 100
load_panel() {
    title_menu
    act "'BUTTON2.WAV'" mousemove 242 475 click 1
    # The saved game chosen: the list shows it selected, and the thumbnail
    # with it.
    act "'INVNTRY.WAV'" mousemove 262 149 click 1
}
)sh";

const std::string kSavingScript = std::string(test::kEngineScriptHead) + kNewGameSaved + R"sh(
# The saved game changed as a hand-made one could be: the street lamp on
# the square (object 0, its MousePointer at byte 597 of record 6) asks for
# cursor 16, which the game lacks; the pointer over it would end the game.
cp "$2/Mijn spel.qfs" "$3/heel.qfs"
printf '\020' | dd of="$2/Mijn spel.qfs" bs=1 seek=$((5 * 3077 + 597)) conv=notrunc 2>/dev/null

# A new run: the title's load panel lists the saved game with its
# thumbnail; "Verder Spelen" refuses the changed one with a box, and
# continues it once it is whole again.
)sh" + kTitleLoadPanel + R"sh(
load_panel
act "Refused saved game Mijn spel\.qfs: .*object 0 MousePointer is 16" mousemove 733 166 click 1
wait_for "^MsgBox:.*unable to load this saved game" 100
wait_shot refused 50 'shows 0 0 800 600'
act "Showing Title" key Return
cp "$3/heel.qfs" "$2/Mijn spel.qfs"
load_panel
wait_shot title 50 '! shows 300 66 1 1 000080 8 && shows 424 414 210 150'
# "Verder Spelen" loads the entry chosen, which is the typed name.
act "Preparing to load level 1 from Mijn spel\.qfs[[:space:]]*$" mousemove 733 166 click 1
wait_for "Level started at" 1200
wait_shot continued 50 'shows 50 50 600 400'
kill $pid
wait $pid
exit 0
)sh";

TEST(XvfbSavingTest, SavesFromTheMenuListsTheGameOnTheTitleAndContinuesIt) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    const auto result = test::runEngineScript(dir, "saving", kSavingScript);
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");

    const auto menu = test::keepScreenshot(dir.path("shots/menu.xwd"), "game-menu-save.png");
    const auto title = test::keepScreenshot(dir.path("shots/title.xwd"), "title-saved-game.png");
    const auto continued = test::keepScreenshot(dir.path("shots/continued.xwd"), "continued-game.png");
    const auto refused = test::keepScreenshot(dir.path("shots/refused.xwd"), "saved-game-refused.png");
    ASSERT_TRUE(menu && title && continued && refused) << "a screenshot could not be read";

    // The one saved game is named as typed in the save panel (the script
    // saw the same name written and continued from the title's list).
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
        if (entry.path().extension() == ".qfs") saved.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(saved, std::vector<std::string>{"Mijn spel.qfs"});
    // The saved game holds a thumbnail of the scene.
    const auto shot = readSaveShot(dir.path("install/Mijn spel.qfs"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->substr(0, 2), "BM");

    // The menu (300 x 432, centred) with its save panel in its lower part.
    EXPECT_TRUE(test::showsOtherThan(*menu, test::kScreenLeft + 250 + 11, test::kScreenTop + 84 + 211, 277, 210));
    // The title's thumbnail box (210 x 150 from (424, 414)) shows a picture.
    EXPECT_TRUE(test::showsOtherThan(*title, test::kScreenLeft + 424, test::kScreenTop + 414, 210, 150));
    // The continued game's scene.
    EXPECT_TRUE(test::showsOtherThan(*continued, test::kScreenLeft + 50, test::kScreenTop + 50, 600, 400));
}

// The program's own saved game of a changed part that a new game plays
// with: continued from the title, it loads (no refusal, no box). Changed
// first as a hand-made saved game could be, so that it puts a leftover of
// the part where the game meets it (the workshop's hidden enter trigger,
// with the cursor 20, made visible: the pointer over it would end the
// game), it is refused with the check's box; whole again, it continues.
// `trigger`: the trigger's record in the saved game; its Visible (byte 437)
// is made 1. Continued, the game meets a fault of the part's own: Opa
// Berend's link names no object (`berend`: his record in OBJECTS.DAT). The
// report names the part's file, as a new game's does, not the saved game.
std::string ownSavedGameScript(std::int64_t trigger, std::int64_t berend) {
    return std::string(test::kEngineScriptHead) + kNewGameSaved + R"sh(
cp "$2/Mijn spel.qfs" "$3/heel.qfs"
printf '\001' | dd of="$2/Mijn spel.qfs" bs=1 seek=)sh" + std::to_string((trigger - 1) * kSaveRecordLength + 437) +
           R"sh( conv=notrunc 2>/dev/null
)sh" + kTitleLoadPanel + R"sh(
load_panel
act "Refused saved game Mijn spel\.qfs: .*MousePointer is 20" mousemove 733 166 click 1
wait_for "^MsgBox:.*unable to load this saved game" 100
act "Showing Title" key Return
cp "$3/heel.qfs" "$2/Mijn spel.qfs"
load_panel
from=$(lines)
act "Preparing to load level 1 from Mijn spel\.qfs[[:space:]]*$\|^MsgBox:" mousemove 733 166 click 1
level_started "$from"
wait_shot leftovers 50 'shows 50 50 600 400'
click_game "^Error: .*[/\\]DEEL1[/\\]OBJECTS\.DAT, record )sh" + std::to_string(berend) + R"sh(, ActivateObject)" 567 504
kill -KILL $pid
wait $pid
exit 0
)sh";
}

// The sample part given the leftovers an editor may leave, each of which a
// new game plays with: the street lamp on the square (a hot spot) keeps
// frame fields (a frame of the lamp's light and ImageNum 3); the workshop's
// hidden enter trigger, never pointed at, has the cursor 20 and stands at
// x 900 of its screen.
constexpr std::int32_t kWorkshopEnter = 42;
// Opa Berend on the square, whom a click talks to.
constexpr std::int32_t kBerend = 20;

void giveLeftovers(test::LevelFolder& part) {
    ObjectSource& lamp = part.objects.at(0);
    ASSERT_NE(lamp.IsRect, 0);
    lamp.Images = 1;
    lamp.ImageFile[0] = part.objects.at(1).ImageFile[0];
    lamp.ImageNum = 3;
    ObjectSource* enter = part.object(kWorkshopEnter);
    ASSERT_NE(enter, nullptr);
    enter->MousePointer = 20;
    bool found = false;
    for (auto& [name, screen] : part.screens) {
        for (std::size_t i = 0; i < screen.Objects; ++i) {
            if (screen.ObjectID[i] != kWorkshopEnter) continue;
            screen.ObjectX[i] = 900;
            found = true;
        }
    }
    ASSERT_TRUE(found);
}

// The square's music (its enter trigger, ObjectID 7) made the forest's
// (ObjectID 74), an effect 8 whose music has a name longer than a saved
// game's MusicName holds. A new game makes it the game's music as the
// start screen shows; the start then plays DEFAULT.WAV over it, but the
// name stays, and a saved game keeps it.
void playTheForestsMusicOnTheSquare(test::LevelFolder& part) {
    ObjectSource* square = part.object(7);
    const ObjectSource* forest = part.object(74);
    ASSERT_TRUE(square != nullptr && forest != nullptr);
    ASSERT_EQ(square->Effect, 8);
    ASSERT_EQ(forest->Effect, 8);
    ASSERT_GT(TrimFixedString(forest->EffectData).size(), 12u);
    square->EffectData = forest->EffectData;
}

// The sample part given the leftovers, and every name as long as its
// fields allow (tests/support/long_names.h) with the square's music the
// forest's: the game is saved on a screen whose background has 20
// characters while the music's name has 100, names that the saved game
// keeps cut (the music's to 12 characters, the last a blank). Opa
// Berend's link names no object, a fault of the part's own. The
// program's own saved game continues, and meets that fault as a new
// game would, naming it in OBJECTS.DAT.
TEST(XvfbSavingTest, TheProgramsOwnSavedGameOfAPartWithLeftoversAndLongNamesContinues) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    test::LevelFolder part = test::LevelFolder::read(dir.path("game/DEEL1"));
    giveLeftovers(part);
    if (HasFatalFailure()) return;
    test::lengthenNames(part);
    playTheForestsMusicOnTheSquare(part);
    if (HasFatalFailure()) return;
    std::int64_t trigger = 0;
    std::int64_t berend = 0;
    for (std::size_t k = 0; k < part.objects.size(); ++k) {
        if (part.objects[k].ObjectID == kWorkshopEnter) trigger = static_cast<std::int64_t>(k) + kSaveFirstObjectRecord;
        if (part.objects[k].ObjectID == kBerend) {
            berend = static_cast<std::int64_t>(k) + 2;
            part.objects[k].ActivateObject = 99999;
        }
    }
    std::filesystem::remove_all(dir.path("game/DEEL1"));
    part.write(dir.path("game/DEEL1"));
    const auto result = test::runEngineScript(dir, "leftovers", ownSavedGameScript(trigger, berend));
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");
    const auto continued = test::keepScreenshot(dir.path("shots/leftovers.xwd"), "leftovers-continued.png");
    ASSERT_TRUE(continued) << "a screenshot could not be read";
    EXPECT_TRUE(test::showsOtherThan(*continued, test::kScreenLeft + 50, test::kScreenTop + 50, 600, 400));
}

// The program's own saved game, continued from the title: it loads without
// a box, and the restored game plays the music the game played (logged from
// line $from on) on the music channel.
std::string restoredMusicScript(const std::string& music) {
    return std::string(test::kEngineScriptHead) + kNewGameSaved + kTitleLoadPanel + R"sh(
load_panel
from=$(lines)
act "Preparing to load level 1 from Mijn spel\.qfs[[:space:]]*$\|^MsgBox:" mousemove 733 166 click 1
level_started "$from"
wait_for "')sh" + music + R"sh(\.WAV' using Volume 0, Balance 0 on Channel 0" 100 0 "$from"
wait_shot music-continued 50 'shows 50 50 600 400'
kill $pid
wait $pid
exit 0
)sh";
}

// The sample part with the square's music (its enter trigger, ObjectID 7)
// named "ZEEWINDGEBR", and another music of the same kept characters,
// "ZEEWINDGEBR UL", played by object 9000, first among the objects: a copy
// of the trigger that `other` changes further (and gives a slot of the
// square where it stands in one); `packed`: the MUSIC package holds the
// other music. A saved game keeps either as "ZEEWINDGEBR ". A new game
// makes the square's music the game's (the start plays DEFAULT.WAV over
// it, but the name stays); its own saved game, saved on the square,
// continues with that music and no box. The continued game's shot is kept
// as `shot`.
void continuesWithTheSquaresMusic(const std::function<void(test::LevelFolder&, ObjectSource&)>& other, bool packed,
                                  const std::string& shot) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    test::LevelFolder part = test::LevelFolder::read(dir.path("game/DEEL1"));
    ObjectSource* square = part.object(7);
    ASSERT_TRUE(square != nullptr && square->Effect == kEffectMusic);
    square->EffectData = "#ZEEWINDGEBR";
    ObjectSource music = *square;
    music.ObjectID = 9000;
    music.EffectData = "#ZEEWINDGEBR UL";
    other(part, music);
    if (::testing::Test::HasFatalFailure()) return;
    part.objects.insert(part.objects.begin(), music);
    const auto tune = std::find_if(part.music.begin(), part.music.end(),
                                   [](const PackageMember& m) { return m.name == "DEFAULT.WAV"; });
    ASSERT_NE(tune, part.music.end());
    const std::vector<std::uint8_t> data = tune->data;
    part.music.push_back({"ZEEWINDGEBR.WAV", data});
    if (packed) part.music.push_back({"ZEEWINDGEBR UL.WAV", data});
    std::filesystem::remove_all(dir.path("game/DEEL1"));
    part.write(dir.path("game/DEEL1"));
    const auto result = test::runEngineScript(dir, "music", restoredMusicScript("ZEEWINDGEBR"));
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");
    const auto continued = test::keepScreenshot(dir.path("shots/music-continued.xwd"), shot);
    ASSERT_TRUE(continued) << "a screenshot could not be read";
    EXPECT_TRUE(test::showsOtherThan(*continued, test::kScreenLeft + 50, test::kScreenTop + 50, 600, 400));
}

// The other music is a leftover's that an editor left: a hidden hot spot
// in no slot.
TEST(XvfbSavingTest, TheProgramsOwnSavedGameContinuesWithItsMusicBesideALeftoversOfTheSameCharacters) {
    continuesWithTheSquaresMusic([](test::LevelFolder&, ObjectSource&) {}, true, "music-continued.png");
}

// The other music is one the part lacks, of a hot spot on the square that
// nothing raises.
TEST(XvfbSavingTest, TheProgramsOwnSavedGameContinuesWithItsMusicBesideAMusicThePartLacks) {
    continuesWithTheSquaresMusic(
        [](test::LevelFolder& part, ObjectSource& hotSpot) {
            hotSpot.RaiseAction = 0;
            const auto square = std::find_if(part.screens.begin(), part.screens.end(),
                                             [](const auto& screen) { return screen.first == "#PLEIN.SCN"; });
            ASSERT_NE(square, part.screens.end());
            ScreenSource& plein = square->second;
            ASSERT_LT(plein.Objects, kScreenSourceSlots);
            plein.ObjectID[plein.Objects] = hotSpot.ObjectID;
            plein.ObjectWidth[plein.Objects] = 10;
            plein.ObjectHeight[plein.Objects] = 10;
            ++plein.Objects;
        },
        false, "music-beside-lacking.png");
}

}  // namespace
}  // namespace qf
