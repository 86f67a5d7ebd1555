// The checker of a sample part's description: every limit of the level
// files and of the engine's tables, and every name that points at an
// object, screen, close-up, script, strip, picture, speech, sound or tune.
// The builder refuses a description with problems; each problem is one
// line that says where and what:
//
//   objects.txt:40 [kast]: "action" names LADE2.VFL, which is no close-up
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/samplebuilder/level_description.h"

namespace qf::sample {

// What the part shares with the game: the members of DATA\SOUNDS and
// DATA\MUSIC (upper-cased), which the engine registers beside the part's
// own sounds.
struct SharedSoundNames {
    std::set<std::string> sounds;
    std::set<std::string> music;
};

// The limits that the level files and the engine's tables set.
namespace limits {
inline constexpr int kMaxObjects = 298;  // the loader refuses 299 and more
inline constexpr int kMaxScreens = 50;
inline constexpr int kMaxViews = 50;
inline constexpr int kMaxScreenSlots = 50;
inline constexpr int kMaxViewSlots = 16;
inline constexpr int kMaxScripts = 10;
inline constexpr int kMaxStrips = 10;  // the end strip included
inline constexpr int kMaxItems = 50;
inline constexpr int kMaxPages = 50;
inline constexpr int kMaxTexts = 30;
inline constexpr int kMaxFrames = 20;
inline constexpr int kMaxRaiseData = 10;
inline constexpr int kMaxRequirements = 8;
inline constexpr int kMaxShowItems = 100;
inline constexpr int kMaxChoicesOffered = 21;
inline constexpr std::size_t kObjectName = 30;
inline constexpr std::size_t kFileName = 20;    // ImageFile, ActionData, view files, step sounds, voices, music
inline constexpr std::size_t kBackground = 19;  // saved games keep it behind a "#"
inline constexpr std::size_t kMusicName = 12;   // saved games keep the tune's name without ".WAV"
inline constexpr std::size_t kEffectData = 100;
inline constexpr std::size_t kChoice = 30;
inline constexpr std::size_t kSubtitle = 200;
inline constexpr std::size_t kSpeechName = 20;
}  // namespace limits

std::vector<std::string> checkLevel(const LevelDescription& level, const SharedSoundNames& shared);

// The media name that an effect's data gives after its flag characters, as
// the engine reads them; `flagProblem` tells what is wrong with the flags.
std::string soundOfEffect(const std::string& data, std::string& flagProblem);

}  // namespace qf::sample
