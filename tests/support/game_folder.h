// A small game folder for tests that start the engine: the shared media in
// DATA (interface sounds, title and credits music, title pictures, the
// pictures of the in-game windows, the logo and trailer videos) and the two
// remark tables, plus the settings that an installation writes. It holds no
// credits list: the credits roller shows no entries.
//
//   qf::test::TempDir dir;
//   qf::test::GameFolder game;                  // what the engine needs
//   game.write(dir.path("game"));
//   qf::test::registerGame(dir.path("game"), dir.path("install"));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf::test {

struct GameFolder {
    // Members of DATA\SOUNDS (short silent WAV files).
    std::vector<std::string> sounds{"BUTTON1.WAV", "BUTTON5.WAV", "MENU.WAV",
                                    "MESSAGE.WAV", "SILENT.WAV",  "WRONG.WAV"};
    // Members of DATA\GRAPHICS besides the logo video (small bitmaps).
    std::vector<std::string> pictures{"TITLE.BMP",   "LOADGAME.BMP", "MAINMENU.BMP", "PAUZED.BMP",
                                      "SPELMENU.BMP", "SAVEGAME.BMP", "SAVING.BMP",   "INVNTRY.BMP",
                                      "ITEMSBOX.BMP", "SIDEBARS.BMP"};
    bool logoVideo = true;
    bool trailerVideo = true;
    std::vector<std::string> impossibleRemarks{"SAY1", "SAY2", "SAY3"};
    std::vector<std::string> noViewRemarks{"NOVIEW1", "NOVIEW2"};

    // Writes the folder DATA below `root` (made as needed).
    void write(const std::string& root) const;
};

// A valid WAV file of `frames` silent 16-bit mono frames at 22050 Hz.
std::vector<std::uint8_t> silentWav(int frames = 64);
// A small 24-bit bitmap file of one colour (0x00RRGGBB).
std::vector<std::uint8_t> plainBitmap(int width, int height, std::uint32_t color);
// A short AVI clip (three frames of 32 x 32 pixels), encoded when the tests
// are built (tests/support/clip), and a file of it.
const std::vector<std::uint8_t>& smallClip();
void writeSmallClip(const std::string& path);

// Writes the settings of an installed game: "CDProgLoc" (the program
// folder) and "HDInstallLoc" (the install folder, made when missing), in the
// settings store of the current XDG_CONFIG_HOME.
void registerGame(const std::string& programFolder, const std::string& installFolder);

}  // namespace qf::test
