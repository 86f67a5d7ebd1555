// Builds a part of the sample game from its description (sample/deel1):
//
//   <game>/DEEL1/OBJECTS.DAT, *.SCN, *.VFL, *.SCP, *.STR  the level records,
//                      written through their codecs (level/formats)
//   <game>/DEEL1/SPEECHES.DAT      the playing time of every speech the
//                      part says, the shared remarks included
//   <game>/DEEL1/GRAPHICS.GRP/.DAT  backgrounds, walk-behind masks, object
//                      frames with their masks, the player's strips, the
//                      level strips' pages, LOADING.BMP
//   <game>/DEEL1/SOUNDS.GRP/.DAT    step sounds, effects and speeches
//   <game>/DEEL1/MUSIC.GRP/.DAT     DEFAULT.WAV and the other tunes
//   <game>/DEEL1/INTRO.GRP/.DAT, ENDDEEL.GRP/.DAT  the intro's and end
//                      strip's pages, voices, music and SPEECHES.DAT
//
// The folder, and the part's gallery, are made anew each time, so that no
// file of an earlier build (a screen that was renamed, an object's picture
// that is gone) stays behind. The description, and the
// walkthrough beside it, are checked first; problems raise 5 listing them
// all.
#pragma once

#include <string>
#include <vector>

#include "tools/samplebuilder/level_description.h"
#include "tools/samplebuilder/shared_media.h"

namespace qf::sample {

struct LevelBuildResult {
    bool voiced = true;  // false when espeak-ng could not speak
};

// `partFolder` is sample/<part> ("deel1"); the part's folder in the game
// takes its name upper-cased. `gallery`, when not empty, receives every
// picture as a PNG file and a picture of each screen with its objects.
LevelBuildResult buildLevel(const std::string& partFolder, const std::string& gameFolder,
                            const SharedMediaResult& shared, const std::string& gallery = {});

// The problems of a description (level_check.h) against the shared media.
std::vector<std::string> checkLevelAgainst(const LevelDescription& level, const SharedMediaResult& shared);

}  // namespace qf::sample
