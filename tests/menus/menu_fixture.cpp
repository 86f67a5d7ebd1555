/*
 * Implements the menu fixture. The samples the menu tests listen for are added to the small game,
 * each start-up runs under a newly made UI harness, and saved games are written into the install
 * folder from the saved-game helper bytes.
 */
#include "tests/menus/menu_fixture.h"

#include "tests/menus/saved_game_fixture.h"

namespace qf::test {

MenuTest::MenuTest() {
    // These are added in the constructor, before startEngine's install, so the installed game
    // holds these samples.
    for (const char* name : {"BUTTON2.WAV", "BUTTON3.WAV", "REMVGAME.WAV", "INVNTRY.WAV", "SCROLL1.WAV"}) {
        game.sounds.emplace_back(name);
    }
}

MenuTest::~MenuTest() {
    // The harness is dropped before the base fixture is torn down.
    ui.reset();
}

int MenuTest::startEngine(const std::string& commandLine) {
    install();
    return startInstalled(commandLine);
}

int MenuTest::startInstalled(const std::string& commandLine) {
    // app is reset before the new harness is made, so start-up runs against the harness just
    // created.
    app.reset();
    ui = std::make_unique<ui::UiHarness>("QFEngine");
    return runStartup(commandLine);
}

void MenuTest::writeSavedGame(const std::string& fileName, std::uint32_t colour) {
    dir.write("install/" + fileName, savedGameBytes(thumbnailBmp(colour)));
}

void MenuTest::writeSavedGame(const std::string& fileName, std::uint32_t colour, std::int32_t start,
                              std::int32_t length) {
    dir.write("install/" + fileName, savedGameBytes(thumbnailBmp(colour), start, length));
}

}  // namespace qf::test
