/*
 * Builds, writes and reads a test level part folder. buildSmall fills a LevelFolder with objects,
 * screens, a view screen, a script, strips, speech lengths and package members made of plain
 * bitmaps and silent WAVs; small() builds it once and hands out copies. write encodes each record
 * file with the level formats' codecs and each package as a .GRP/.DAT pair. read takes such a
 * folder back by file kind and refuses files it has no place for. savedGameRecords derives a saved
 * game from the folder's objects and first screen.
 */
#include "tests/support/level_folder.h"

#include <algorithm>
#include <filesystem>

#include "level/formats/record_list_file.h"
#include "level/formats/saved_game_format.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/surface.h"
#include "platform/package/package_library.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/support/game_folder.h"

namespace qf::test {

namespace {

// Size of one player strip cell: playerStrip places cells side by side, so the default four cells
// make a 440 x 265 picture.
constexpr int kCellWidth = 110;
constexpr int kCellHeight = 265;

// Copies the encoder's Bytes into the plain byte vector that package members and callers hold.
std::vector<std::uint8_t> bytesOf(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    writeRecordFile(path.string(), bytes);
}

void writePackageIfAny(const std::filesystem::path& folder, const std::string& name,
                       const std::vector<PackageMember>& members) {
    writePackage((folder / (name + ".GRP")).string(), (folder / (name + ".DAT")).string(), members);
}

// The members of a package of the folder, in their order.
std::vector<PackageMember> readPackage(const std::filesystem::path& folder, const std::string& name) {
    // The count and the member names come from the .DAT, and readEntry is given both files;
    // members come back in index order.
    const std::string grp = (folder / (name + ".GRP")).string();
    const std::string dat = (folder / (name + ".DAT")).string();
    PackageLibrary packages;
    std::vector<PackageMember> members;
    const std::int32_t count = packages.entryCount(dat);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string member = packages.entryName(dat, i);
        // A member is read by its name, which finds the first of the name.
        if (packages.entryIndex(dat, member) != i) raiseBadFile(kErrBadFileName, dat, "\"" + member + "\" stands twice");
        members.push_back({member, packages.readEntry(grp, dat, member)});
    }
    return members;
}

template <class Record>
std::vector<Record> readListFile(const std::string& path, std::size_t recordLength) {
    // Reads every record of a list file in index order, with the record length the format expects.
    const RecordListFile file(path, recordLength);
    std::vector<Record> out;
    for (std::int32_t i = 0; i < file.count(); ++i) out.push_back(file.element<Record>(i));
    return out;
}

}  // namespace

std::vector<std::uint8_t> playerStrip(int k, bool mask, int cells) {
    // The background is white for a mask and black for a picture; each cell's figure is a 50 x 240
    // rectangle at x = cell * 110 + 30, y = 20.
    Surface s(cells * kCellWidth, kCellHeight, mask ? 0xFFFFFF : 0x000000);
    for (int cell = 0; cell < cells; ++cell) {
        const Rect figure{cell * kCellWidth + 30, 20, 50, 240};
        // The shade grows with k and cell: for strip 1, cell 2 it is 0x40 + 0x10 + 0x40 = 0x90,
        // and shifted up and or-ed with 0x3060 it gives 0x903060.
        const auto shade = static_cast<std::uint32_t>(0x40 + 0x10 * k + 0x20 * cell);
        s.fillRect(figure, mask ? 0x000000 : (shade << 16 | 0x3060));
    }
    return encodeBmp(s, 8);
}

ObjectSource makeObject(std::int32_t id, const std::string& name, bool isRect) {
    // A rectangle object (isRect) gets no image and no file; any other object gets one image,
    // "<name>.BMP", in ImageFile[0].
    ObjectSource o;
    o.ObjectName = name;
    o.ObjectID = id;
    o.IsRect = isRect ? 1 : 0;
    o.Images = isRect ? 0 : 1;
    if (!isRect) o.ImageFile[0] = name + ".BMP";
    o.Visible = 1;
    o.Enabled = 1;
    o.ActivateObject = -1;
    o.ActivateTimedObject = -1;
    o.MousePointer = 9;
    return o;
}

ScreenSource makeScreen(const std::string& background, const std::vector<Slot>& slots) {
    ScreenSource s;
    s.Background = background + ".BMP";
    // Objects counts the slots, narrowed to a byte; slot i fills index i of each of the five
    // per-object arrays, in the slots' order.
    s.Objects = static_cast<std::uint8_t>(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        s.ObjectID[i] = slots[i].id;
        s.ObjectX[i] = slots[i].x;
        s.ObjectY[i] = slots[i].y;
        s.ObjectWidth[i] = slots[i].width;
        s.ObjectHeight[i] = slots[i].height;
    }
    s.StepSound1 = "STAP1.WAV";
    s.StepSound2 = "STAP2.WAV";
    return s;
}

StripFrameSource makePage(const std::string& picture, const std::vector<PageText>& texts) {
    StripFrameSource page;
    page.StripPicture = picture;
    // Text i fills index i of the text, voice and music arrays, and every text gets the same top
    // of 20.
    page.Texts = static_cast<std::int32_t>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        page.TalkText[i] = texts[i].text;
        page.TalkTop[i] = 20;
        page.TalkVoice[i] = texts[i].voice;
        page.TalkMusic[i] = texts[i].music;
    }
    return page;
}

std::vector<std::uint8_t> speechListBytes(const std::vector<SpeechSource>& speeches) {
    // Encodes with the same codec and record length as write() uses for SPEECHES.DAT, so a strip
    // package can carry its own list.
    return bytesOf(encodeListFile<SpeechSource>(speeches, kSpeechRecordLength));
}

namespace {

LevelFolder buildSmall() {
    LevelFolder level;

    // The door has two frames, both Deur.BMP, and its ActionData names the view screen KAST.VFL;
    // the cupboard names the script and the book the dream strip, so each record file built below
    // is named by an object.
    ObjectSource door = makeObject(10, "Deur");
    door.Images = 2;
    door.ImageFile[1] = "Deur.BMP";
    door.ImageDelay = 5;
    door.Action = 1;
    door.ActionData = "KAST.VFL";
    ObjectSource cupboard = makeObject(13, "Kast");
    cupboard.Action = 6;
    cupboard.ActionData = "PRAAT.SCP";
    ObjectSource book = makeObject(14, "Boek");
    book.Action = 10;
    book.ActionData = "DROOM.STR";
    book.ViewObjectFile = "KAST.VFL";
    // Start and goal are rectangle hot spots, so they need no picture in GRAPHICS.
    ObjectSource start = makeObject(11, "Start", true);
    start.RaiseAction = 12;
    ObjectSource goal = makeObject(12, "Doel", true);
    goal.RaiseAction = 12;
    ObjectSource lamp = makeObject(15, "Lamp");
    lamp.RaiseAction = 7;
    level.objects = {door, start, goal, cupboard, book, lamp};

    // Slots are {id, x, y, width, height}: #BEGIN.SCN holds the door, start, goal and lamp (10,
    // 11, 12, 15), and GANG.SCN holds the cupboard and the book (13, 14).
    level.screens = {
        {"#BEGIN.SCN", makeScreen("BEGIN", {{10, 500, 100, 120, 300}, {11, 100, 300, 100, 150},
                                            {12, 300, 300, 80, 150}, {15, 600, 50, 40, 60}})},
        {"GANG.SCN", makeScreen("GANG", {{13, 100, 100, 200, 250}, {14, 400, 300, 60, 40}})},
    };
    // The view screen shows the book (14) once more, at 200, 200.
    ViewScreenSource cupboardView;
    cupboardView.Background = "KAST.BMP";
    cupboardView.Objects = 1;
    cupboardView.ObjectID[0] = 14;
    cupboardView.ObjectX[0] = 200;
    cupboardView.ObjectY[0] = 200;
    cupboardView.ObjectWidth[0] = 60;
    cupboardView.ObjectHeight[0] = 40;
    level.viewScreens = {{"KAST.VFL", cupboardView}};

    ScriptLineSource item;
    item.ListChoice = "Hallo";
    item.ChoiceID = 1;
    item.ObjText[0] = "ZEG1.WAV";
    item.ActivateObject = -1;
    item.ActivateTimedObject = -1;
    level.scripts = {{"PRAAT.SCP", {item}}};

    // The intro has two pages, the second with two texts; the pictures and sounds of ENDDEEL.STR
    // and INTRO.STR live in the endStrip and intro packages below.
    level.strips = {
        {"DROOM.STR", {makePage("DROOM1.BMP", {{"Een droom.", "ZEG1.WAV", ""}})}},
        {"ENDDEEL.STR", {makePage("EIND1.BMP", {{"Het einde.", "", "EINDE.WAV"}})}},
        {"INTRO.STR",
         {makePage("INTRO1.BMP", {{"Er was eens...", "STEM1.WAV", "MUZIEK1.WAV"}}),
          makePage("INTRO2.BMP", {{"...een deur.", "", "MUZIEK1.WAV"}, {"Einde.", "", ""}})}},
    };
    // The level's speech list names ZEG1.WAV, the voice that DROOM.STR and the script use.
    level.speeches = {{"ZEG1.WAV", 1200}};

    // Each screen background and its .MSK share the screen's size of 700 x 500, and the mask is
    // all white.
    level.graphics = {{"LOADING.BMP", plainBitmap(300, 200, 0x405060)},
                      {"BEGIN.BMP", plainBitmap(700, 500, 0x204060)},
                      {"BEGIN.MSK", plainBitmap(700, 500, 0xFFFFFF)},
                      {"GANG.BMP", plainBitmap(700, 500, 0x602040)},
                      {"KAST.BMP", plainBitmap(700, 500, 0x206040)},
                      {"DROOM1.BMP", plainBitmap(800, 600, 0x101060)}};
    // One 40 x 40 frame for each object that has a picture; Start and Doel are hot spots and have
    // none.
    for (const char* name : {"Deur", "Kast", "Boek", "Lamp"}) {
        level.graphics.push_back({std::string(name) + ".BMP", plainBitmap(40, 40, 0xC08040)});
    }
    // Ten strips, PLAYANI0 to PLAYANI9, each with a mask of the same layout.
    for (int k = 0; k < 10; ++k) {
        level.graphics.push_back({"PLAYANI" + std::to_string(k) + ".BMP", playerStrip(k, false)});
        level.graphics.push_back({"PLAYANI" + std::to_string(k) + ".MSK", playerStrip(k, true)});
    }
    level.sounds = {{"STAP1.WAV", silentWav()}, {"STAP2.WAV", silentWav()}, {"ZEG1.WAV", silentWav()}};
    level.music = {{"DEFAULT.WAV", silentWav(256)}};
    // The end strip's and intro's media are kept in their own packages, and the intro also carries
    // its own SPEECHES.DAT member.
    level.endStrip = {{"EIND1.BMP", plainBitmap(800, 600, 0x603010)}, {"EINDE.WAV", silentWav()}};
    level.intro = {{"INTRO1.BMP", plainBitmap(800, 600, 0x304070)},
                   {"INTRO2.BMP", plainBitmap(800, 600, 0x703040)},
                   {"STEM1.WAV", silentWav()},
                   {"MUZIEK1.WAV", silentWav(512)},
                   {"SPEECHES.DAT", speechListBytes({{"STEM1.WAV", 1500}})}};
    return level;
}

}  // namespace

LevelFolder LevelFolder::small() {
    // Its pictures take a while to encode, so the part is built once a
    // process; each caller gets a copy of its own to change.
    static const LevelFolder built = buildSmall();
    return built;
}

std::vector<std::uint8_t> LevelFolder::savedGame(std::uint8_t step) const {
    // Encodes exactly what savedGameRecords gives, so the bytes and the records describe the same
    // game.
    return bytesOf(encodeSavedGame(savedGameRecords(step)));
}

SavedGame LevelFolder::savedGameRecords(std::uint8_t step) const {
    SavedGame game;
    game.Global.Magic = std::string(kSaveMagic);
    game.Global.GameSequence = step;
    // ObjectCount matches the objects copied below, so objects added before the call change both.
    game.Global.ObjectCount = static_cast<std::int32_t>(objects.size());
    game.Global.PlayerAnimType = 2;
    game.Global.PlayerFrameCount = 1;
    game.Global.PlayerX = 300;
    game.Global.MusicName = "DEFAULT";
    // The stored backgrounds carry the "#" of the running screen.
    game.CurrentScreen = screens.at(0).second;
    // For example, BEGIN.BMP is stored as #BEGIN.BMP.
    game.CurrentScreen.Background = "#" + game.CurrentScreen.Background;
    game.RootScreen = game.CurrentScreen;
    game.Objects = objects;
    game.SaveShot = plainBitmap(kSaveShotWidth, kSaveShotHeight, 0x808080);
    return game;
}

ObjectSource* LevelFolder::object(std::int32_t id) {
    // Linear search: with duplicate IDs the first one wins, and the pointer stays valid only until
    // objects is resized.
    for (ObjectSource& o : objects) {
        if (o.ObjectID == id) return &o;
    }
    return nullptr;
}

LevelFolder LevelFolder::read(const std::string& folder) {
    const std::filesystem::path root(folder);
    LevelFolder level;
    const std::vector<std::string> packages{"GRAPHICS", "SOUNDS", "MUSIC", "ENDDEEL", "INTRO"};
    // Every listed file must be known: record files go by their whole name or their extension, and
    // package halves are skipped here and read as pairs after the loop.
    for (const std::string& name : listFiles(folder, "*")) {
        const std::string path = (root / name).string();
        const std::string upper = ansiUpperCase(name);
        // stem and kind split at the last dot, so GRAPHICS.GRP gives GRAPHICS and .GRP; a name
        // without a dot gives the whole name as stem and an empty kind, because min clamps npos to
        // the size.
        const std::string stem = upper.substr(0, upper.rfind('.'));
        const std::string kind = upper.substr(std::min(upper.size(), upper.rfind('.')));
        // OBJECTS.DAT and SPEECHES.DAT are matched whole before any kind; any other .DAT counts
        // only as one half of the five packages.
        if (upper == "OBJECTS.DAT") {
            level.objects = readListFile<ObjectSource>(path, kObjectsRecordLength);
        } else if (upper == "SPEECHES.DAT") {
            level.speeches = readListFile<SpeechSource>(path, kSpeechRecordLength);
        } else if (kind == ".SCN") {
            // The stored file name keeps its case as listed, while the match uses the upper-case
            // copy.
            level.screens.emplace_back(name, readSingleRecordFile<ScreenSource>(path, kScreenRecordLength));
        } else if (kind == ".VFL") {
            level.viewScreens.emplace_back(name, readSingleRecordFile<ViewScreenSource>(path, kViewScreenRecordLength));
        } else if (kind == ".SCP") {
            level.scripts.emplace_back(name, readListFile<ScriptLineSource>(path, kScriptRecordLength));
        } else if (kind == ".STR") {
            level.strips.emplace_back(name, readListFile<StripFrameSource>(path, kStripRecordLength));
        } else if ((kind == ".GRP" || kind == ".DAT") &&
                   std::find(packages.begin(), packages.end(), stem) != packages.end()) {
            continue;  // read below, as a pair
        } else {
            // Anything else, a .GRP or .DAT of another stem included, raises kErrBadFileName
            // naming the path.
            raiseBadFile(kErrBadFileName, path, "no file of a part");
        }
    }
    // The packages are read in this fixed order, whatever order the listing had.
    level.graphics = readPackage(root, "GRAPHICS");
    level.sounds = readPackage(root, "SOUNDS");
    level.music = readPackage(root, "MUSIC");
    level.endStrip = readPackage(root, "ENDDEEL");
    level.intro = readPackage(root, "INTRO");
    return level;
}

void LevelFolder::write(const std::string& folder) const {
    const std::filesystem::path root(folder);
    // The folder is made first; each record file is then written under its stored name, so those
    // names become the file names that read() sorts by kind.
    std::filesystem::create_directories(root);
    writeBytes(root / "OBJECTS.DAT", encodeListFile<ObjectSource>(objects, kObjectsRecordLength));
    for (const auto& [name, screen] : screens) {
        writeBytes(root / name, encodeSingleRecordFile(screen, kScreenRecordLength));
    }
    for (const auto& [name, view] : viewScreens) {
        writeBytes(root / name, encodeSingleRecordFile(view, kViewScreenRecordLength));
    }
    for (const auto& [name, items] : scripts) {
        writeBytes(root / name, encodeListFile<ScriptLineSource>(items, kScriptRecordLength));
    }
    for (const auto& [name, pages] : strips) {
        writeBytes(root / name, encodeListFile<StripFrameSource>(pages, kStripRecordLength));
    }
    // OBJECTS.DAT and SPEECHES.DAT are written even for empty lists, and each of the five packages
    // is written as a pair, so read() finds the files it looks for.
    writeBytes(root / "SPEECHES.DAT", encodeListFile<SpeechSource>(speeches, kSpeechRecordLength));
    writePackageIfAny(root, "GRAPHICS", graphics);
    writePackageIfAny(root, "SOUNDS", sounds);
    writePackageIfAny(root, "MUSIC", music);
    writePackageIfAny(root, "ENDDEEL", endStrip);
    writePackageIfAny(root, "INTRO", intro);
}

}  // namespace qf::test
