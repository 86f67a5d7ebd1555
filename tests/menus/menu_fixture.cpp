#include "tests/menus/menu_fixture.h"

#include "tests/menus/saved_game_fixture.h"

namespace qf::test {

MenuTest::MenuTest() {
    for (const char* name : {"BUTTON2.WAV", "BUTTON3.WAV", "REMVGAME.WAV", "INVNTRY.WAV", "SCROLL1.WAV"}) {
        game.sounds.emplace_back(name);
    }
}

MenuTest::~MenuTest() {
    ui.reset();
}

int MenuTest::startEngine(const std::string& commandLine) {
    install();
    return startInstalled(commandLine);
}

int MenuTest::startInstalled(const std::string& commandLine) {
    app.reset();
    ui = std::make_unique<ui::UiHarness>("QFEngine");
    return runStartup(commandLine);
}

std::vector<std::string> MenuTest::samplesPlayed(std::size_t fromLine) const {
    static const std::string kMarker = "Playing packed sample '";
    std::vector<std::string> out;
    const std::vector<std::string> lines = logLines();
    for (std::size_t i = fromLine; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find(kMarker);
        if (at == std::string::npos) continue;
        const std::size_t begin = at + kMarker.size();
        out.push_back(lines[i].substr(begin, lines[i].find('\'', begin) - begin));
    }
    return out;
}

void MenuTest::writeSavedGame(const std::string& fileName, std::uint32_t colour) {
    dir.write("install/" + fileName, savedGameBytes(thumbnailBmp(colour)));
}

void MenuTest::writeSavedGame(const std::string& fileName, std::uint32_t colour, std::int32_t start,
                              std::int32_t length) {
    dir.write("install/" + fileName, savedGameBytes(thumbnailBmp(colour), start, length));
}

}  // namespace qf::test
