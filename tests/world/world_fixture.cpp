/*
 * Builds a small hand-made level for the world tests and starts the game on it. The level's
 * pictures (three backgrounds, a walk-behind mask, each object's frames and masks and ten player
 * strips) are encoded once per process and written as a package into a fresh game folder.
 * startLevel then runs the normal startup, fills the level tables with objects, two screens and
 * one close-up, loads the player strips into the game window's clips and shows the first screen.
 * The colour helpers are the same functions that paint the pictures, so tests can compute the
 * exact colour expected at any scene point.
 */
#include "tests/world/world_fixture.h"

#include <vector>

#include "core/game_timers.h"
#include "core/temp_files.h"
#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/raster.h"
#include "platform/package/package_writer.h"
#include "world/frm_game.h"
#include "world/player_animation.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf::test {

namespace {

constexpr int kSceneWidth = 700;
constexpr int kSceneHeight = 500;
// Objects without a mask (the chest) keep this colour around their figure, which is what the
// screens test reads at the chest slot's corner.
constexpr Pixel kOutsideFigure = 0xFF00FF;  // blackened by the mask when loaded

// One row of kPictures: frames pictures named name plus frame number, each width x height, and a
// matching .MSK only when masked. SPOT has no frames, so nothing is written for it.
struct ObjectPictures {
    const char* name;
    int width, height, frames;
    bool masked;
};

// The frame pictures of the objects, by index.
const ObjectPictures kPictures[] = {
    {"LAMP", 40, 60, 4, true},  {"KIST", 80, 60, 1, false}, {"SPOT", 0, 0, 0, true},
    {"WEKKER", 20, 20, 1, true}, {"BRIEF", 50, 50, 1, true}, {"HEK", 40, 200, 1, true},
};

// The middle half of a picture; for the 40 x 60 lamp frame this is {10, 15, 20, 30}.
Rect innerRect(int width, int height) { return {width / 4, height / 4, width / 2, height / 2}; }

std::vector<std::uint8_t> bmp(const Surface& s) { return encodeBmp(s); }

// Each pixel comes from BackgroundPixel, so a test can predict any background point without
// reading the file.
Surface background(int seed) {
    Surface s(kSceneWidth, kSceneHeight);
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x) s.setPixel(x, y, WorldTest::BackgroundPixel(seed, x, y));
    }
    return s;
}

// Strip k: rows x cols cells, each the figure on black; its mask white with
// the figure black.
void playerStrip(int clip, int rows, int cols, Surface& picture, Surface& mask) {
    // Cells run left to right, then down: with 4 columns, cell 5 lies at column 1, row 1.
    picture = Surface(cols * WorldTest::kCellWidth, rows * WorldTest::kCellHeight, 0);
    mask = Surface(picture.width(), picture.height(), 0xFFFFFF);
    for (int cell = 0; cell < rows * cols; ++cell) {
        const int x = (cell % cols) * WorldTest::kCellWidth;
        const int y = (cell / cols) * WorldTest::kCellHeight;
        const Rect figure{x + WorldTest::kFigure.x, y + WorldTest::kFigure.y, WorldTest::kFigure.w,
                          WorldTest::kFigure.h};
        picture.fillRect(figure, WorldTest::PlayerCellColour(clip, cell));
        mask.fillRect(figure, 0);
    }
}

// Strip shapes repeat every five clips: animations 0 and 1 have 2 rows, the others 1. Animation 2
// has 3 columns, the others 4, so clip 7 is one row of 3 cells.
int stripRows(int animation) { return animation < 2 ? 2 : 1; }
int stripCols(int animation) { return animation == 2 ? 3 : 4; }

struct Strip {
    Surface picture, mask;
};

// The ten player strips, made once a process: the package holds them and
// the game window's clips get them.
const std::vector<Strip>& playerStrips() {
    // A function-local static, so the strips are drawn on first use and shared by the package and
    // the clips.
    static const std::vector<Strip> strips = [] {
        std::vector<Strip> out(10);
        for (int clip = 0; clip < 10; ++clip) {
            Strip& strip = out[static_cast<std::size_t>(clip)];
            playerStrip(clip, stripRows(clip % 5), stripCols(clip % 5), strip.picture, strip.mask);
        }
        return out;
    }();
    return strips;
}

// The level's pictures, encoded once a process: every test writes the same
// package, and making its pictures pixel by pixel takes most of a test's
// set-up under the sanitizers.
std::vector<PackageMember> levelPackageMembers() {
    std::vector<PackageMember> members;
    members.push_back({"SCREEN1.BMP", bmp(background(1))});
    Surface walkBehind(kSceneWidth, kSceneHeight, 0xFFFFFF);
    // Black from kMaskLeft up to kMaskRight over the full height, white elsewhere; the mask test
    // reads black at kMaskLeft and white at x 10.
    walkBehind.fillRect({WorldTest::kMaskLeft, 0, WorldTest::kMaskRight - WorldTest::kMaskLeft, kSceneHeight}, 0);
    members.push_back({"#SCREEN1.MSK", bmp(walkBehind)});
    members.push_back({"SCREEN2.BMP", bmp(background(2))});
    members.push_back({"VIEW1.BMP", bmp(background(3))});
    // kPictures is indexed by object index, so it needs an entry for every index below
    // kObjectCount.
    for (int object = 0; object < WorldTest::kObjectCount; ++object) {
        const ObjectPictures& p = kPictures[object];
        for (int frame = 0; frame < p.frames; ++frame) {
            const std::string base = std::string(p.name) + std::to_string(frame);
            Surface picture(p.width, p.height, kOutsideFigure);
            picture.fillRect(innerRect(p.width, p.height), WorldTest::FrameColour(object, frame));
            members.push_back({base + ".BMP", bmp(picture)});
            if (!p.masked) continue;
            Surface mask(p.width, p.height, 0xFFFFFF);
            mask.fillRect(innerRect(p.width, p.height), 0);
            members.push_back({base + ".MSK", bmp(mask)});
        }
    }
    // Each clip becomes a PLAYANI<clip> picture and mask pair, from the same strips
    // loadPlayerStrips uses.
    for (int clip = 0; clip < 10; ++clip) {
        const Strip& strip = playerStrips()[static_cast<std::size_t>(clip)];
        members.push_back({"PLAYANI" + std::to_string(clip) + ".BMP", bmp(strip.picture)});
        members.push_back({"PLAYANI" + std::to_string(clip) + ".MSK", bmp(strip.mask)});
    }
    return members;
}

void writeLevelPackage(const std::string& folder) {
    // The members are encoded only on the first call; the package itself is still written into
    // each test's folder.
    static const std::vector<PackageMember> members = levelPackageMembers();
    writePackage(folder + "/GRAPHICS.GRP", folder + "/GRAPHICS.DAT", members);
}

// The ImageFile names are built exactly like the package member names, so each frame the object
// lists can be found; SPOT gets zero images.
ObjectRecord& object(int index, std::int32_t id, const char* name) {
    ObjectRecord& o = WorldTest::plainObject(index, id, name);
    o.Images = static_cast<std::uint8_t>(kPictures[index].frames);
    for (int f = 0; f < o.Images; ++f) {
        o.ImageFile[static_cast<std::size_t>(f)] = std::string(kPictures[index].name) + std::to_string(f) + ".BMP";
    }
    return o;
}

// A template so the same helper fills both ScreenRecord and ViewScreenRecord slots by their
// parallel arrays.
template <class Screen>
void slot(Screen& s, int i, std::int32_t id, int x, int y, int w, int h) {
    const auto k = static_cast<std::size_t>(i);
    s.ObjectID[k] = id;
    s.ObjectX[k] = x;
    s.ObjectY[k] = y;
    s.ObjectWidth[k] = w;
    s.ObjectHeight[k] = h;
}

// Screen one holds lamp, chest, hot spot and the hidden Wekker; screen two holds the 600-high Hek
// (taller than the 500-row scene) and the lamp at a new place; the letter appears only in the
// close-up.
void fillTables() {
    resetLevelTables();
    object(WorldTest::kLamp, 101, "Lamp");
    Objects[WorldTest::kLamp].ImageDelay = 3;
    Objects[WorldTest::kLamp].ImageCount = 3;
    object(WorldTest::kKist, 102, "Kist");
    object(WorldTest::kSpot, 103, "Spot").IsRect = 1;
    object(WorldTest::kWekker, 104, "Wekker").Visible = 0;
    object(WorldTest::kBrief, 105, "Brief");
    object(WorldTest::kHek, 106, "Hek");
    ObjectCount = WorldTest::kObjectCount;

    ScreenRecord& first = Screens[0];
    first.Background = "#SCREEN1.BMP";
    // Padded to 20 characters: the 9-character name plus 11 spaces.
    first.StepSound1 = "STEP1.WAV" + std::string(11, ' ');
    first.StepSound2 = "STEP2.WAV" + std::string(11, ' ');
    first.Objects = 4;
    slot(first, 0, 101, 100, 80, 60, 90);
    slot(first, 1, 102, 450, 300, 80, 60);
    slot(first, 2, 103, 600, 50, 50, 50);
    slot(first, 3, 104, 10, 400, 20, 20);
    ScreenRecord& second = Screens[1];
    second.Background = "#SCREEN2.BMP";
    second.StepSound1 = first.StepSound1;
    second.StepSound2 = first.StepSound2;
    second.Objects = 2;
    slot(second, 0, 106, 300, 0, 40, 600);
    slot(second, 1, 101, 500, 100, 60, 90);
    ScreenFiles[0] = "#START.SCN";
    ScreenFiles[1] = "TUIN.SCN";
    ScreenCount = 2;

    ViewScreenRecord& view = ViewScreens[0];
    view.Background = "#VIEW1.BMP";
    view.Objects = 1;
    slot(view, 0, 105, 200, 150, 100, 100);
    ViewScreenFiles[0] = "VIEW1.VFL";
    ViewScreenCount = 1;

    // Uses the same "cID" plus ObjectID form that plainObject registers, here for the lamp.
    TimerConnections.add("cID101");
}

// The player strips into the game window's clips, the sprite sized by cell
// 0 of the walk strip and standing on the floor line at kPlayerLeft.
void loadPlayerStrips() {
    FrmGame& g = frmGame;
    for (int clip = 0; clip < 10; ++clip) {
        const Strip& strip = playerStrips()[static_cast<std::size_t>(clip)];
        // Picture and mask clips get identical rows and columns, so a cell index picks matching
        // regions in both.
        for (auto* c : {&g.clpAnimation(clip), &g.clpMask(clip)}) {
            c->setPicture(ui::makePicture(c == &g.clpAnimation(clip) ? strip.picture : strip.mask));
            c->setRows(stripRows(clip % 5));
            c->setCols(stripCols(clip % 5));
        }
    }
    g.picPlayer.setPicture(g.clpAnimation(0).graphicCell(0));
    PlayerWidth = static_cast<std::int32_t>(g.picPlayer.width());
    PlayerHeight = static_cast<std::int32_t>(g.picPlayer.height());
    g.picAniCreate.move(0, 0, static_cast<float>(PlayerWidth), static_cast<float>(PlayerHeight));
    // Places the sprite so that its bottom edge falls on scene row 456.
    g.picPlayer.move(WorldTest::kPlayerLeft, static_cast<float>(456 - PlayerHeight));
}

}  // namespace

// Each channel wraps through the uint8_t cast; seed 1 at (5, 5) gives red 65, green 25, blue 100.
// The blue channel (100, 160, 220 for seeds 1 to 3) tells the backgrounds apart.
Pixel WorldTest::BackgroundPixel(int seed, int x, int y) {
    return rgb(static_cast<std::uint8_t>(x * 3 + seed * 50), static_cast<std::uint8_t>(y * 5),
               static_cast<std::uint8_t>(40 + seed * 60));
}

// Object 0 frame 0 is (30, 60, 0x11); the fixed blue 0x11 differs from every background blue and
// from the player's 0xC8.
Pixel WorldTest::FrameColour(int object, int frame) {
    return rgb(static_cast<std::uint8_t>(30 + object * 35), static_cast<std::uint8_t>(60 + frame * 45), 0x11);
}

Pixel WorldTest::PlayerCellColour(int clip, int cell) {
    return rgb(static_cast<std::uint8_t>(20 + clip * 22), static_cast<std::uint8_t>(30 + cell * 25), 0xC8);
}

// Resets the record completely; at() throws for an index outside Objects. The text fields are
// space-padded to fixed widths, and the object is registered as "Obj<index>" with key "cID<id>".
ObjectRecord& WorldTest::plainObject(int index, std::int32_t id, const std::string& name) {
    ObjectRecord& o = Objects.at(static_cast<std::size_t>(index));
    o = ObjectRecord{};
    o.ObjectID = id;
    o.ObjectName = name;
    o.Visible = 1;
    o.Enabled = 1;
    o.ActivateObject = -1;
    o.ActivateTimedObject = -1;
    o.MousePointer = 9;
    o.ActionData = std::string(20, ' ');
    o.EffectData = std::string(100, ' ');
    o.ViewObjectFile = std::string(20, ' ');
    o.ViewObjectText = std::string(100, ' ');
    ObjectsCollection.add("Obj" + std::to_string(index), "cID" + std::to_string(id));
    return o;
}

WorldTest::WorldTest() = default;

WorldTest::~WorldTest() { ui.reset(); }

// The package and the loose inventory tiles must exist before runStartup, which reads the game
// folder. A startup that does not report kStillRunning makes this return false without touching
// the tables.
bool WorldTest::startLevel(const std::string& commandLine) {
    install();
    dir.makeFolder("game/DEEL1");
    // The inventory tiles as a loose file beside the shared package (it wins).
    Surface tiles(100, 50, kTileColour);
    tiles.fillRect({50, 0, 50, 50}, kSelectedTileColour);
    const std::vector<std::uint8_t> tileBytes = bmp(tiles);
    dir.write("game/DATA/INVNTRY.BMP", std::string(tileBytes.begin(), tileBytes.end()));
    writeLevelPackage(dir.path("game/DEEL1"));
    app.reset();
    ui = std::make_unique<ui::UiHarness>("QFEngine");
    if (runStartup(commandLine) != kStillRunning) return false;

    // Registered under "F_QF2" plus the name, which is the file name the step-sound test expects
    // in loadChannel.
    for (const char* name : {"STEP1.WAV", "STEP2.WAV"}) {
        const std::string temp = std::string("F_QF2") + name;
        dir.write("install/" + temp, std::string(reinterpret_cast<const char*>(silentWav().data()), silentWav().size()));
        TempFileList.add(temp, name);
    }
    // The hand-made level stands as part 1.
    GameSequence = 2;
    LevelDir = "DEEL1";
    GameRunning = kTrue;
    frmGame.load();
    // Timers are paused while the tables are filled and the first screen shown. They are enabled
    // again only at the end, after two manual ticks.
    PauseGameTimers();
    fillTables();
    loadPlayerStrips();
    SoundFrequency = kNormalSoundFrequency;
    FreezeTimedObjects = 0;
    ScreenReloaded = kTrue;
    frmGame.lblText.setCaption("");
    ShowScreen(Screens[0], kTrue);
    PlayerAnimation(2, 0, 0, -1);
    tick(2);
    frmGame.tmrMSecs.setEnabled(true);
    frmGame.tmrRandomizer.setEnabled(true);
    frmGame.show();
    return true;
}

Surface WorldTest::sceneImage() const { return *frmGame.picScreen.image(); }

Pixel WorldTest::scenePixel(int x, int y) const { return frmGame.picScreen.image()->pixel(x, y); }

Pixel WorldTest::screenPixel(int sceneX, int sceneY) const {
    return ui->pixel(kSceneLeft + sceneX, kSceneTop + sceneY);
}

// Calls the timer handler directly, whether or not tmrMSecs is enabled.
void WorldTest::tick(int n) {
    for (int i = 0; i < n; ++i) frmGame.tmrMSecs_Timer();
}

// Returns the text after the 15-character "Source:" prefix on the last such log line, or empty
// when none was logged.
std::string WorldTest::reportedSource() const {
    std::string source;
    for (const std::string& line : logLines()) {
        if (line.rfind("Source:        ", 0) == 0) source = line.substr(15);
    }
    return source;
}

std::vector<std::string> WorldTest::soundCalls(std::size_t from) const {
    // from is clamped to the call count, so a start past the end gives an empty list.
    return {sound->calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, sound->calls.size())),
            sound->calls.end()};
}

}  // namespace qf::test
