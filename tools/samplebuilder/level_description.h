// A part of the sample game, described in text files under sample/<part>/
// (see docs/sample-game.md for every key):
//
//   objects.txt    one section an object: [label] with its fields
//   screens.txt    one section a screen: [NAME.SCN] with its background
//                  painter, step sounds and object slots
//   views.txt      one section a view screen: [NAME.VFL]
//   scripts.txt    one section a conversation item: [NAME.SCP], items in
//                  order; sections of one script follow one another
//   strips.txt     one section a page: [NAME.STR], pages in order
//   speeches.txt   one section a speaker (voice, package); its entries
//                  NAME.WAV = the line it says
//   sounds.txt     sound effects and step sounds, as the shared sounds
//   music.txt      the tunes, as the shared music
//   pictures.txt   the loading picture
//   player.txt     the player's ten animation strips
//
// Objects are named by their labels everywhere in the sources; the
// builder turns labels into ObjectIDs. A fault of form (a missing key, a
// number that is none, an unknown name) raises 5 naming the file and line;
// whether the whole holds together is for checkLevel (level_check.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "tools/samplebuilder/description.h"
#include "tools/samplebuilder/speech.h"

namespace qf::sample {

// Where a thing was described, for the checker's messages.
struct SourcePlace {
    std::string file;
    int line = 0;
    std::string section;

    std::string where() const;  // "objects.txt:12 [kast]"
};

// The media packages of a part that take sounds and pictures.
enum class LevelPackage { Graphics, Sounds, Music, Intro, EndStrip };
const char* packageName(LevelPackage p);  // "GRAPHICS", ..., "INTRO", "ENDDEEL"

// An object's frame pictures: painted by `painter`, named base + ".BMP"
// for one frame and base + n + ".BMP" for several, each with its mask
// (same name, extension MSK) unless `masked` is false.
struct ObjectPictures {
    std::string base;
    std::string painter;
    int width = 0;
    int height = 0;
    int frames = 0;
    bool masked = true;

    std::vector<std::string> files() const;
};

// The object's raise kinds, actions and effects, by the numbers the
// records hold.
namespace raise {
inline constexpr int kLinkOnly = 0, kClick = 1, kUse = 2, kOverlap = 3, kShow = 4, kHide = 5, kRandom = 6,
                     kStart = 7, kEnter = 9, kLeave = 10, kEnable = 11, kMarker = 12;
}
namespace action {
inline constexpr int kNone = 0, kView = 1, kAddInv = 2, kSwap = 3, kShow = 4, kHide = 5, kScript = 6, kJump = 7,
                     kEndLevel = 8, kEndGame = 9, kStrip = 10, kEnable = 11, kDisable = 12, kRemoveInv = 13,
                     kExitView = 14, kLoadScreen = 15;
}
namespace effect {
inline constexpr int kNone = 0, kClickSay = 1, kSay = 2, kOverlapSay = 3, kClickSound = 4, kSound = 5,
                     kOverlapSound = 6, kNothing = 7, kMusic = 8;
}

struct LevelObject {
    SourcePlace place;
    std::string label;
    int id = 0;
    std::string name;           // ObjectName
    bool hotspot = false;       // IsRect
    ObjectPictures pictures;
    int imageDelay = 0;
    bool visible = true;
    int raiseAction = 0;
    std::vector<std::string> needs;  // RaiseData, as labels
    int raiseDelay = 0;
    bool take = false;          // NoAddToInventory 0
    std::string link;           // ActivateObject, a label or empty
    bool linkRaises = false;    // UseRaiseInfo
    std::string timed;          // ActivateTimedObject, a label or empty
    int timedAfter = 0;         // ActivateTime
    int action = 0;
    std::string actionData;     // a label (object actions) or a file name
    int effect = 0;
    std::string effectData;     // a speech, flags and a sound, or a music name
    bool enabled = true;
    bool loseAtUse = false;
    int walkTo = 0;
    bool walkInFront = false;
    int pointer = 1;            // MousePointer
    bool uncounted = false;     // InvAtInv
    bool noLog = false;         // NoLogPrint
    std::string viewFile;       // ViewObjectFile
    std::string viewText;       // ViewObjectText
};

// Whether an action's data names an object (else a file, or nothing).
bool actionNamesObject(int action);

struct ScreenSlot {
    SourcePlace place;
    std::string object;  // label
    int x = 0;
    int y = 0;
    int width = 0;       // 0: the object's picture size
    int height = 0;
};

// A screen (.SCN) or a view screen (.VFL): its background, painted by
// `painter` (with a walk-behind mask for screens that have one), and slots.
struct LevelScreen {
    SourcePlace place;
    std::string file;        // "#PLEIN.SCN", "LADE.VFL"
    bool view = false;
    std::string background;  // picture name, "PLEIN.BMP"
    std::string painter;
    bool masked = false;     // paints a walk-behind mask "#PLEIN.MSK"
    std::string stepSound1;
    std::string stepSound2;
    std::vector<ScreenSlot> slots;

    // The walk-behind mask's member name: the runtime background ("#" and
    // the name) with its last three characters replaced by "MSK".
    std::string maskName() const;
};

struct ScriptLine {
    bool partner = false;  // the partner's line (ObjText), else the player's (UserText)
    std::string speech;
};

// One conversation item.
struct ScriptItemDescription {
    SourcePlace place;
    int choiceId = 0;
    std::string choice;             // ListChoice
    std::vector<std::string> needed;    // ObjectReq, labels
    std::vector<std::string> excluded;  // ObjectNot, labels
    std::vector<ScriptLine> lines;  // in speaking order
    int action = 0;                 // the item action 0 to 10
    std::string target;             // ActionData, a label
    std::string link;               // ActivateObject
    bool linkRaises = false;        // RaiseInfo
    std::string timed;              // ActivateTimedObject
    std::vector<int> shows;         // ShowItem, ChoiceIDs
    bool last = false;              // LastItem
};

namespace scriptaction {
inline constexpr int kNone = 0, kRemove = 1, kAdd = 2, kShow = 3, kHide = 4, kView = 6, kEnable = 7, kDisable = 8,
                     kEnd = 10;
}

struct LevelScript {
    std::string file;  // "BEREND.SCP"
    std::vector<ScriptItemDescription> items;
};

// The pairs of lines an item holds: ObjText(k) and UserText(k) for k = 0
// to 4, blank where the item has no such line. A player's line after a
// partner's line is its reply; any other line opens the next pair. More
// than five pairs give an empty result.
struct LinePairs {
    std::vector<std::string> partner;
    std::vector<std::string> player;
};
LinePairs pairLines(const std::vector<ScriptLine>& lines);

struct StripText {
    std::string voice;  // a speech name, or empty
    std::string music;  // a music or sound name, or empty
    std::string text;   // the subtitle (Windows-1252)
};

struct StripPageDescription {
    SourcePlace place;
    std::string picture;  // 800 x 600, "INTRO1.BMP"
    std::string painter;
    std::vector<StripText> texts;
};

struct LevelStrip {
    std::string file;  // "INTRO.STR", "ENDDEEL.STR" or a level strip
    std::vector<StripPageDescription> pages;

    // The package of its pictures, voices and music.
    LevelPackage package() const;
};

struct LevelSpeech {
    SourcePlace place;
    std::string name;  // "V_PUT.WAV"
    std::string text;  // Windows-1252
    std::string speaker;
    VoiceSettings voice;
    LevelPackage package = LevelPackage::Sounds;  // Sounds, Intro or EndStrip
};

// A synthesised sound or tune: the section describes it for makeSound.
struct LevelSound {
    SourcePlace place;
    std::string name;
    DescriptionSection source;
    LevelPackage package = LevelPackage::Sounds;  // Sounds, Music, Intro or EndStrip
};

struct LevelPicture {
    SourcePlace place;
    std::string name;
    DescriptionSection source;  // size, paint and the painter's texts
};

// The player's strips: cells of 110 x 265 in rows of `columns`.
struct PlayerDescription {
    SourcePlace place;
    int walkCells = 8;
    int runCells = 8;
    int standCells = 3;
    int takeCells = 4;
    int talkCells = 4;
    int columns = 4;
    DescriptionSection source;  // the colours of the figure
};

struct LevelDescription {
    std::string folder;  // "DEEL1"
    std::vector<LevelObject> objects;
    std::vector<LevelScreen> screens;  // screens and view screens
    std::vector<LevelScript> scripts;
    std::vector<LevelStrip> strips;
    std::vector<LevelSpeech> speeches;
    std::vector<LevelSound> sounds;
    std::vector<LevelPicture> pictures;
    PlayerDescription player;

    const LevelObject* object(const std::string& label) const;
    const LevelScreen* screen(const std::string& file) const;  // letter case ignored
    const LevelSpeech* speech(const std::string& name) const;  // letter case ignored
    const LevelSound* sound(const std::string& name) const;    // letter case ignored

    // A slot's rectangle: its own size, or else its object's picture size.
    Rect slotRect(const ScreenSlot& slot) const;
};

// The parsed source files of a part, by file name ("objects.txt"); a file
// that is missing counts as empty.
using LevelSources = std::map<std::string, Description>;

LevelDescription parseLevel(const std::string& folder, const LevelSources& sources);
// Reads sample/<part>/*.txt; `folder` is the part's folder name ("DEEL1").
LevelDescription readLevel(const std::string& sourceFolder, const std::string& folder);

}  // namespace qf::sample
