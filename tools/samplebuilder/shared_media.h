// Builds the shared media of a game folder from the sample's sources:
//
//   <game>/DATA/GRAPHICS.GRP/.DAT   the windows' pictures and the two videos
//   <game>/DATA/SOUNDS.GRP/.DAT     interface sounds, loading tunes and the
//                                   spoken remarks
//   <game>/DATA/MUSIC.GRP/.DAT      the title and credits music
//   <game>/DATA/CRDSLSTB.GRP/.DAT   the credits pictures
//   <game>/DATA/IMPOSSIBLE.DAT, NOVIEW.DAT   the remark tables
//   <game>/DATA/CRDSLIST.DAT        the credits list
//   <game>/DSTEST1.WAV, DSTEST2.WAV the setup program's sound test
//
// from <source> = sample/shared: pictures.txt, sounds.txt, music.txt,
// remarks.txt, credits.txt and videos.txt (see docs/sample-game.md).
// Every file is written atomically; the same sources give the same bytes.
#pragma once

#include <string>
#include <vector>

namespace qf::sample {

// A spoken line of the shared sounds, with its playing time: the parts'
// speech-length files must list the remarks they can say.
struct SpokenLine {
    std::string name;  // the SOUNDS member, such as "ONMOG01.WAV"
    std::string text;  // Windows-1252
    int lengthMs = 0;
};

struct SharedMediaResult {
    std::vector<SpokenLine> remarks;  // IMPOSSIBLE.DAT's, then NOVIEW.DAT's
    bool voiced = true;               // false when espeak-ng could not speak
    // The members of DATA\SOUNDS and DATA\MUSIC: the parts' own sounds
    // must be named otherwise.
    std::vector<std::string> soundNames;
    std::vector<std::string> musicNames;
};

// `gallery`, when not empty, is a folder that receives every picture (and
// a few frames of each video) as PNG files, to look at.
SharedMediaResult buildSharedMedia(const std::string& sourceFolder, const std::string& gameFolder,
                                   const std::string& gallery = {});

}  // namespace qf::sample
