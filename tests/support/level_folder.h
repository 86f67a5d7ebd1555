// A small part folder (DEEL1 and the like) for tests of the game sequence,
// the level loaders and the world: every file a loader reads, written
// through the level formats' own codecs, with plain pictures and silent
// sounds.
//
//   qf::test::LevelFolder level = qf::test::LevelFolder::small();
//   level.objects[0].Action = 3;               // change what the test needs
//   level.write(dir.path("game/DEEL1"));
//
// small() is a complete part: a start screen "#BEGIN.SCN" with two player
// markers and a start object, a second screen, a view screen, a script, a
// strip, an end strip with one sound, an intro strip of two pages with a
// voice and a music, ten player strips of 4 x 1 cells, level sounds, the
// music "DEFAULT.WAV" and speech lengths. The shared media it needs beyond
// tests/support/game_folder.h's are in kLevelSharedSounds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/saved_game_format.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/formats/speech_list.h"
#include "platform/package/package_writer.h"

namespace qf::test {

// The sounds of DATA\SOUNDS that loading a part plays: its loading tune.
inline const std::vector<std::string> kLevelSharedSounds{"LOADING1.WAV", "LOADING2.WAV"};

template <class Record>
using NamedFile = std::pair<std::string, Record>;

struct LevelFolder {
    std::vector<ObjectSource> objects;
    std::vector<NamedFile<ScreenSource>> screens;
    std::vector<NamedFile<ViewScreenSource>> viewScreens;
    std::vector<NamedFile<std::vector<ScriptLineSource>>> scripts;
    // The strips objects name, ENDDEEL.STR and INTRO.STR.
    std::vector<NamedFile<std::vector<StripFrameSource>>> strips;
    std::vector<SpeechSource> speeches;
    // Package members: GRAPHICS, SOUNDS, MUSIC, ENDDEEL and INTRO.
    std::vector<PackageMember> graphics;
    std::vector<PackageMember> sounds;
    std::vector<PackageMember> music;
    std::vector<PackageMember> endStrip;
    std::vector<PackageMember> intro;

    static LevelFolder small();

    // Reads a part's folder as write() writes it (a built one, say): the
    // record files by their kind, the members of the five packages in
    // their order. A file of another kind is refused with 52 naming it.
    static LevelFolder read(const std::string& folder);

    // Writes the folder (made as needed).
    void write(const std::string& folder) const;

    // A saved game of this part at `step`, standing on its first screen:
    // the objects as the level holds them, the current and root screen the
    // first screen file's, the music "DEFAULT", a plain thumbnail.
    std::vector<std::uint8_t> savedGame(std::uint8_t step = 2) const;
    // The same as records, for a test to change before it encodes them.
    SavedGame savedGameRecords(std::uint8_t step = 2) const;

    // The object with this ID (the first), or nullptr.
    ObjectSource* object(std::int32_t id);
};

// An object as the level data hold it: enabled, visible, with one frame
// "<name>.BMP" unless it is a plain hot spot.
ObjectSource makeObject(std::int32_t id, const std::string& name, bool isRect = false);

// A screen with its background "<name>.BMP" and one slot per object.
struct Slot {
    std::int32_t id;
    std::int32_t x, y, width, height;
};
ScreenSource makeScreen(const std::string& background, const std::vector<Slot>& slots);

// Player strip k (PLAYANI<k>.BMP), or its mask (.MSK): `cells` cells of
// 110 x 265 in a row, each a figure of its own shade on black, the mask
// black on the figure and white around it.
std::vector<std::uint8_t> playerStrip(int k, bool mask, int cells = 4);

// A strip page with its picture and texts (text, voice, music).
struct PageText {
    std::string text;
    std::string voice;
    std::string music;
};
StripFrameSource makePage(const std::string& picture, const std::vector<PageText>& texts);

// SPEECHES.DAT's bytes for these names and lengths.
std::vector<std::uint8_t> speechListBytes(const std::vector<SpeechSource>& speeches);

}  // namespace qf::test
