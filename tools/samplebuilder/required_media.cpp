/*
 * Checks a built game folder against one fixed list of required media and reports problems as text
 * lines instead of stopping at the first one. checkGameFolder opens the four packages under DATA
 * once and walks kRequired: plain files are only tested for existence, while package members go to
 * checkMember, which decodes each by its extension and compares it with the list. The remark
 * tables and the credits list are then read back and checked against the packages they name. Every
 * helper appends to the same problems vector, so the order of the lines follows the order of the
 * checks.
 */
#include "tools/samplebuilder/required_media.h"

#include <map>

#include "platform/gfx/bmp.h"
#include "platform/package/package_library.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text_file.h"
#include "platform/sound/wav_reader.h"
#include "platform/video/codec/clip_decoder.h"
#include "level/formats/credits_list_format.h"
#include "tools/samplebuilder/package_contents.h"

namespace qf::sample {

namespace {

// Each entry is {package, name, width, height, usedBy}; a width and height of 0 mean no size is
// checked, and checkMember compares sizes only for .BMP names.
constexpr RequiredMedia kRequired[] = {
    // Plain files.
    {nullptr, "QFEngine", 0, 0, "the program"},
    {nullptr, "DATA\\IMPOSSIBLE.DAT", 0, 0, "start-up: remarks when items cannot be used"},
    {nullptr, "DATA\\NOVIEW.DAT", 0, 0, "start-up: remarks when there is nothing to see"},
    {nullptr, "DATA\\CRDSLIST.DAT", 0, 0, "credits roller"},
    {nullptr, "DSTEST1.WAV", 0, 0, "setup: sound test tune"},
    {nullptr, "DSTEST2.WAV", 0, 0, "setup: sound test voice"},
    // Pictures of the windows.
    {"GRAPHICS", "TITLE.BMP", 800, 600, "title screen"},
    {"GRAPHICS", "MAINMENU.BMP", 800, 600, "title screen: menu panel"},
    {"GRAPHICS", "LOADGAME.BMP", 728, 268, "title screen: load panel"},
    {"GRAPHICS", "SPELMENU.BMP", 300, 432, "in-game menu"},
    {"GRAPHICS", "SAVEGAME.BMP", 277, 210, "in-game menu: save panel"},
    {"GRAPHICS", "PAUZED.BMP", 400, 200, "pause window"},
    {"GRAPHICS", "SAVING.BMP", 300, 200, "saving window"},
    {"GRAPHICS", "INVNTRY.BMP", 100, 50, "game window: inventory tiles"},
    {"GRAPHICS", "ITEMSBOX.BMP", 275, 180, "game window: conversation choices"},
    {"GRAPHICS", "SIDEBARS.BMP", 50, 600, "game window: side bars"},
    {"GRAPHICS", "KALYLOGO.AVI", 0, 0, "start-up: logo video"},
    {"GRAPHICS", "TRAILER.AVI", 0, 0, "end of a part: trailer"},
    // Sounds played by name.
    {"SOUNDS", "SILENT.WAV", 0, 0, "silences a channel"},
    {"SOUNDS", "MENU.WAV", 0, 0, "title and game menus"},
    {"SOUNDS", "BUTTON1.WAV", 0, 0, "buttons"},
    {"SOUNDS", "BUTTON2.WAV", 0, 0, "Spel Laden, Spel Opslaan"},
    {"SOUNDS", "BUTTON3.WAV", 0, 0, "Annuleren"},
    {"SOUNDS", "BUTTON5.WAV", 0, 0, "pause, deselect, saving starts"},
    {"SOUNDS", "REMVGAME.WAV", 0, 0, "Verwijderen"},
    {"SOUNDS", "MESSAGE.WAV", 0, 0, "QF Team, error boxes"},
    {"SOUNDS", "INVNTRY.WAV", 0, 0, "inventory and list clicks"},
    {"SOUNDS", "SCROLL.WAV", 0, 0, "inventory scrolling"},
    {"SOUNDS", "SCROLL1.WAV", 0, 0, "list scroll arrows"},
    {"SOUNDS", "WRONG.WAV", 0, 0, "refused save names"},
    {"SOUNDS", "TERUG.WAV", 0, 0, "leaving a close-up"},
    {"SOUNDS", "LOADING1.WAV", 0, 0, "loading part 1"},
    {"SOUNDS", "LOADING2.WAV", 0, 0, "loading part 2"},
    {"SOUNDS", "LOADING3.WAV", 0, 0, "loading part 3"},
    {"SOUNDS", "LOADING4.WAV", 0, 0, "loading part 4"},
    {"SOUNDS", "LOADING5.WAV", 0, 0, "loading part 5"},
    // Music.
    {"MUSIC", "TITLE.WAV", 0, 0, "title music"},
    {"MUSIC", "COMPLETE.WAV", 0, 0, "credits music"},
};

// The roller's left edges for headers and items, used with the 800-pixel limit in checkCredits: a
// 500-wide header at 150 ends at 650 and a 700-wide item at 50 ends at 750, the sizes the builder
// paints.
constexpr int kHeaderX = 150;  // where the roller paints headers and items
constexpr int kItemX = 50;
constexpr int kRollerHeight = 50;

// A fixed-width name field without its trailing blanks and NULs.
std::string trimField(const std::string& field) {
    // Scans back from the end, so only trailing padding goes: "CRKOP1.BMP  \0\0" becomes
    // "CRKOP1.BMP", and an all-blank field becomes empty.
    std::size_t end = field.size();
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
    return field.substr(0, end);
}

bool endsWith(const std::string& s, std::string_view tail) {
    // Only the tail of s is upper-cased, so tail must be given in upper case: "x.bmp" matches
    // ".BMP", but ".bmp" would never match.
    return s.size() >= tail.size() && ansiUpperCase(s.substr(s.size() - tail.size())) == tail;
}

// Only called for entries with a package, so r.package is never null when building where.
void checkMember(const PackageContents& package, const RequiredMedia& r, std::vector<std::string>& problems) {
    const std::string where = std::string(r.package) + "\\" + r.name + " (" + r.usedBy + ")";
    const std::vector<std::uint8_t>* bytes = package.find(r.name);
    if (bytes == nullptr) {
        problems.push_back(where + ": missing");
        return;
    }
    const std::string name = r.name;
    try {
        if (endsWith(name, ".BMP")) {
            const Surface s = decodeBmp(*bytes);
            if (s.width() != r.width || s.height() != r.height) {
                problems.push_back(where + ": " + std::to_string(s.width()) + " x " + std::to_string(s.height()) +
                                   ", expected " + std::to_string(r.width) + " x " + std::to_string(r.height));
            }
        } else if (endsWith(name, ".WAV")) {
            // A sound that decodes to no frames is reported as empty, while one that fails to
            // decode is reported as unreadable by the catch below.
            if (decodeWav(*bytes).frames() == 0) problems.push_back(where + ": an empty sound");
        } else if (endsWith(name, ".AVI")) {
            ClipDecoder clip(bytes->data(), bytes->size(), SoundFormat{22050, 1});
            // A clip passes only with a sound track and a duration of at least one second.
            if (!clip.hasSound() || clip.duration() < std::chrono::seconds(1)) {
                problems.push_back(where + ": a clip needs a sound track and at least a second");
            }
        }
    } catch (const RuntimeError& e) {
        // Any decoding error, of any of the three kinds, becomes one "unreadable" line carrying
        // the error number, and the remaining members are still checked.
        problems.push_back(where + ": unreadable (error " + std::to_string(e.number()) + ")");
    }
}

void checkRemarks(const std::string& game, const char* table, const PackageContents& sounds,
                  std::vector<std::string>& problems) {
    try {
        const std::vector<std::string> lines = readLines(game + "/DATA/" + table);
        // The same limits the builder enforces: at most 255 lines and speech names of at most 20
        // characters, each a member of the SOUNDS package.
        if (lines.size() > 255) problems.push_back(std::string(table) + ": more than 255 lines");
        for (const std::string& line : lines) {
            if (sounds.find(line) == nullptr) problems.push_back(std::string(table) + ": no SOUNDS member " + line);
            if (line.size() > 20) problems.push_back(std::string(table) + ": " + line + " is longer than 20 characters");
        }
    } catch (const RuntimeError&) {
        // A missing table is reported with the plain files.
    }
}

void checkCredits(const std::string& game, const PackageContents& pictures, std::vector<std::string>& problems) {
    std::vector<CreditsEntrySource> entries;
    try {
        entries = readCreditsList(game + "/DATA/CRDSLIST.DAT");
    } catch (const RuntimeError& e) {
        problems.push_back("DATA\\CRDSLIST.DAT: unreadable (error " + std::to_string(e.number()) + ")");
        return;
    }
    // The credits roller needs a header first; an empty list or a first entry whose header field
    // is only padding gives this one problem line.
    if (entries.empty() || trimField(entries.front().HeaderName).empty()) {
        problems.push_back("DATA\\CRDSLIST.DAT: the first entry must bring a header");
    }
    // Checks one credits picture: it must exist in CRDSLSTB, be exactly kRollerHeight tall, and,
    // placed at x, end within 800 pixels.
    auto picture = [&](const std::string& field, int x) {
        const std::string name = trimField(field);
        const std::vector<std::uint8_t>* bytes = pictures.find(name);
        if (bytes == nullptr) {
            problems.push_back("CRDSLSTB: missing " + name);
            return;
        }
        try {
            const Surface s = decodeBmp(*bytes);
            if (s.height() != kRollerHeight || x + s.width() > 800) {
                problems.push_back("CRDSLSTB\\" + name + ": " + std::to_string(s.width()) + " x " +
                                   std::to_string(s.height()) + " does not fit the roller");
            }
        } catch (const RuntimeError& e) {
            problems.push_back("CRDSLSTB\\" + name + ": unreadable (error " + std::to_string(e.number()) + ")");
        }
    };
    for (const CreditsEntrySource& e : entries) {
        if (!trimField(e.HeaderName).empty()) picture(e.HeaderName, kHeaderX);
        // Only the first ItemCount names are checked; any later slots of ItemNames are ignored.
        for (int k = 0; k < e.ItemCount; ++k) picture(e.ItemNames[static_cast<std::size_t>(k)], kItemX);
    }
}

}  // namespace

std::span<const RequiredMedia> requiredSharedMedia() { return kRequired; }

std::vector<std::string> checkGameFolder(const std::string& game, GameFolderCheck options) {
    std::vector<std::string> problems;
    // All four packages are opened before any check and share the problems list; CRDSLSTB is used
    // only by checkCredits.
    const PackageContents graphics(game + "/DATA", "GRAPHICS", problems);
    const PackageContents sounds(game + "/DATA", "SOUNDS", problems);
    const PackageContents music(game + "/DATA", "MUSIC", problems);
    const PackageContents creditPictures(game + "/DATA", "CRDSLSTB", problems);
    for (const RequiredMedia& r : kRequired) {
        if (r.package == nullptr) {
            // QFEngine is skipped when options.programs is false; every other plain file is always
            // required.
            if (std::string_view(r.name) == "QFEngine" && !options.programs) continue;
            if (!fileExists(game + "/" + r.name)) problems.push_back(std::string(r.name) + " (" + r.usedBy + "): missing");
            continue;
        }
        const std::string_view p = r.package;
        // Any package other than GRAPHICS or SOUNDS is taken as MUSIC, which matches the three
        // names kRequired uses.
        checkMember(p == "GRAPHICS" ? graphics : p == "SOUNDS" ? sounds : music, r, problems);
    }
    checkRemarks(game, "IMPOSSIBLE.DAT", sounds, problems);
    checkRemarks(game, "NOVIEW.DAT", sounds, problems);
    checkCredits(game, creditPictures, problems);
    return problems;
}

}  // namespace qf::sample
