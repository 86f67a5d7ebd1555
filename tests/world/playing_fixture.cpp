/*
 * Implements the play fixture's helpers. startPlaying and startStill start the level and register
 * the bar's samples and the remark speeches; startStill also stops the main and random timers.
 * Sounds are silent WAVs written into the install folder and listed in TempFileList under their
 * upper-cased names. The log, Inventory and Selections helpers read shared game state. The click
 * helpers turn scene and bar positions into screen points, then click through the harness on its
 * virtual clock.
 */
#include "tests/world/playing_fixture.h"

#include <algorithm>

#include "core/log.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/runtime/ansi_case.h"
#include "tests/support/game_folder.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf::test {

Pixel PlayingTest::IconColour(std::int32_t id) {
    // Colour derived from the id so each added object gets a distinct icon; the byte casts wrap,
    // e.g. id 101 gives red 707 mod 256 = 195 and green 255 - 303 = -48, wrapping to 208.
    return rgb(static_cast<std::uint8_t>(id * 7), static_cast<std::uint8_t>(255 - id * 3), 0x42);
}

bool PlayingTest::startPlaying(const std::string& commandLine) {
    if (!startLevel(commandLine)) return false;
    for (const char* name : {"INVNTRY.WAV", "SCROLL.WAV", "TERUG.WAV"}) registerSound(name);
    for (const char* name : {"SAY1", "SAY2", "SAY3", "NOVIEW1"}) registerSpeech(name, kRemarkMs);
    return true;
}

bool PlayingTest::startStill() {
    if (!startPlaying()) return false;
    frmGame.tmrMSecs.setEnabled(false);
    frmGame.tmrRandomizer.setEnabled(false);
    return true;
}

void PlayingTest::registerSound(const std::string& name) {
    const std::string temp = "F_QF9" + name + ".TMP";
    const std::vector<std::uint8_t> wav = silentWav();
    dir.write("install/" + temp, std::string(wav.begin(), wav.end()));
    TempFileList.add(temp, ansiUpperCase(name));
}

void PlayingTest::registerSpeech(const std::string& name, std::int32_t ms) {
    registerSound(name);
    SpeechesConnections.add(ms, ansiUpperCase(name));
}

ObjectRecord& PlayingTest::addObject(int index, std::int32_t id, const std::string& name) {
    ObjectRecord& o = plainObject(index, id, name);
    o.InvPicture = ui::makePicture(Surface(40, 40, IconColour(id)));
    // ObjectCount only grows: adding at index 2 when it is already 5 leaves it 5.
    ObjectCount = static_cast<std::int16_t>(std::max<int>(ObjectCount, index + 1));
    return o;
}

int PlayingTest::logged(const std::string& prefix, const std::string& text) const {
    const std::vector<std::string> lines = logLines();
    // Counts exact matches of the formatted line only; a line with further text is not counted.
    return static_cast<int>(std::count(lines.begin(), lines.end(), FormatLogLine(prefix, text)));
}

std::vector<std::string> PlayingTest::logFrom(std::size_t from) const {
    const std::vector<std::string> lines = logLines();
    // `from` is clamped to the size, so a start past the end yields an empty vector.
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

std::vector<std::int32_t> PlayingTest::inventory() {
    std::vector<std::int32_t> ids;
    // Collections are 1-based, hence 1 to count inclusive.
    for (long i = 1; i <= Inventory.count(); ++i) ids.push_back(FilterCollectionItem(Inventory.item(i)));
    return ids;
}

std::vector<std::int32_t> PlayingTest::selectedSlots() {
    std::vector<std::int32_t> slots;
    for (long i = 1; i <= Selections.count(); ++i) slots.push_back(FilterCollectionItem(Selections.item(i)));
    return slots;
}

void PlayingTest::clickAt(int x, int y, int button) {
    // Two presses within half a second make a double click, whose second
    // press raises no MouseDown: the clock moves past that first.
    constexpr std::int64_t kDoubleClickMs = 500;
    // No wait before the first click (lastClickMs_ is -1). Example: last click at 1000, now 1200:
    // advance 501 - 200 = 301 to 1501, just outside the window.
    if (lastClickMs_ >= 0 && ui->now() - lastClickMs_ <= kDoubleClickMs) {
        ui->advance(kDoubleClickMs + 1 - (ui->now() - lastClickMs_));
    }
    ui->click(x, y, button);
    lastClickMs_ = ui->now();
}

void PlayingTest::clickScene(int x, int y, int button) { clickAt(kSceneLeft + x, kSceneTop + y, button); }

void PlayingTest::clickSlot(int slot, int button) {
    // picInv stands at (50, 0); the row inside it at its Left.
    const int x = 50 + static_cast<int>(frmGame.picList.left()) + (slot - 1) * 50 + 25;
    clickAt(x, 25, button);
}

void PlayingTest::runUntilIdle(std::int64_t limitMs) {
    const std::int64_t end = ui->now() + limitMs;
    // The limit ends the loop even if a walk, speech or pending event never clears.
    while (ui->now() < end && (WalkTargetX != 0 || frmGame.tmrSpeech.enabled() || PendingEventType != 0)) {
        ui->advance(18);
    }
}

}  // namespace qf::test
