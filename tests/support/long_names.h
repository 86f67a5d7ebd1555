// Names of a part changed throughout it: in every record field that names a
// file of the part's folder or a member of its packages, in the files' and
// members' own names and in the speech lists. The tests of what a saved
// game keeps of a name use it to give a part names that fill their fields.
//
//   qf::test::LevelFolder part = qf::test::LevelFolder::read(builtPart);
//   const qf::test::NameMap names = qf::test::lengthenNames(part);
//   part.write(dir.path("game/DEEL1"));
//   names.at("HUIS.SCN")                      // "HUIS_LANGE_NAAM_.SCN"
//
// The fields, and what their names can hold: a background, a frame
// picture, a step sound, a file an object names (ActionData,
// ViewObjectFile), a strip page's picture, voice and music, and a speech
// list's name 20 characters; a sound effect's name 100 less its flag
// characters; a music effect's name (EffectData, after a "#" where it has
// one: the MUSIC member's name without ".WAV") 100 less its "#"; a
// close-up's text 100; a conversation's lines 300. A speech is also listed
// in SPEECHES.DAT, so its name has the 20 characters of that list.
#pragma once

#include <map>
#include <string>

#include "tests/support/level_folder.h"

namespace qf::test {

// Old name -> new name, both as the file or member is called, in upper
// case ("SPANNING.WAV" for the music an effect names "SPANNING").
using NameMap = std::map<std::string, std::string>;

// Puts the new names in place of the old: in the fields (a sound effect
// keeps its flag characters, a music effect its "#"), the screen, close-up,
// script and strip files, SPEECHES.DAT, the speech lists in the strips'
// packages, and the members of every package. A picture's mask (its name
// with "MSK" for the last three characters, "#" before it for a
// background's walk-behind mask) follows its picture. A new name longer
// than a field that holds the old one can take raises 9 naming both.
void renameNames(LevelFolder& part, const NameMap& names);

// Every name that a field of the part gives and that is a file of its
// folder or a member of its packages made as long as the narrowest field
// that holds it allows, its extension kept and "_LANGE_NAAM" repeated
// before it; and every ObjectName filled to its 30 characters the same way.
// A music's name, which a saved game keeps as its first 12 characters, has
// a blank as the 12th where that falls in the filling ("SPANNING_LA NAAM"),
// so that the characters kept end in a blank.
// The names the game opens by themselves stay: INTRO.STR, ENDDEEL.STR and
// the music DEFAULT.WAV that a part starts with. Gives the names changed.
NameMap lengthenNames(LevelFolder& part);

// For each music of the part that a saved game keeps cut (longer than its
// 12 characters), a leftover that an editor may leave: a hidden hot spot,
// first among the objects and in no slot, whose music is those characters
// without their last blanks ("SPANNING_LA" beside "SPANNING_LA NAAM..."),
// a member of MUSIC of its own. The saved game's characters stand for both
// musics; only the part's own can play.
void addLeftoverMusicsOfTheSameCut(LevelFolder& part);

// A name filled with "_LANGE_NAAM" before its extension (after its last
// "."; a name without one is filled at its end) to `length` characters.
std::string filledName(const std::string& name, std::size_t length);

}  // namespace qf::test
