// The temporary files of the engine and the list of extracted media.
//
// Sounds and music are extracted once into temporary files in the install
// folder; TempFileList maps a media name (key, letter case ignored) to the
// name of the temporary file that holds it (item, without folder).
//
// Series of temporary files carry a counter field: the counter in decimal
// with at least three digits and a "!" before its last digit (0 gives
// "00!0", 42 "04!2", 123 "12!3", 1000 "100!0").
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/collection.h"

namespace qf {

extern Collection<std::string> TempFileList;

inline constexpr const char* kTitleMusicTemp = "QFTITLE.TMP";
inline constexpr const char* kCreditsMusicTemp = "QFCREDIT.TMP";
inline constexpr const char* kPictureScratchTemp = "QF_PICTM.TMP";
inline constexpr const char* kThumbnailScratchTemp = "QFSAVIMG.TMP";
inline constexpr const char* kGameOverPictureTemp = "QFGOVER.TMP";

// The counter field of a series (error 5 for a negative counter).
std::string CounterField(std::int64_t counter);
// Whether a text is a counter field as CounterField writes them: two
// digits, "!" and a digit, or a first digit other than 0, two or more
// digits, "!" and a digit.
bool IsCounterField(std::string_view field);

// "F_QF" & sequence & counter field & ".TMP": a sound of the game step
// `sequence` (0 for the sounds that start-up shares).
std::string SoundTempName(int sequence, std::int64_t counter);
// "F_QFE" / "F_QFI" & counter field & ".TMP": end-strip and intro sounds.
std::string EndStripSoundTempName(std::int64_t counter);
std::string IntroSoundTempName(std::int64_t counter);
// A music member's temporary name: its last three characters replaced by
// "MCI" ("TUNE.WAV" gives "TUNE.MCI").
std::string MusicTempName(std::string_view memberName);

// Whether a file name (letter case ignored) is a sound file of `sequence`,
// whatever the length of its counter, or an end-strip or intro sound.
bool IsSoundTempOf(std::string_view name, int sequence);
bool IsStripSoundTemp(std::string_view name);

// Whether InstallDir holds any "*.TMP" file; deletes them all when it does.
// Errors travel to the caller.
bool DeleteOldTempFiles();

// Deletes what writes killed before their rename left in InstallDir: the
// hidden new files of saved games ("*.qfs") and of temporary files
// ("*.TMP"), which would otherwise stay for ever. Only those last changed
// before `started`, when this process started (processStartTime), go, and
// only while it holds the instance lock: another instance's writes in
// progress stay. Where the start is unknown (nullopt) nothing tells a
// leftover from a write in progress, and nothing goes. Nothing else is
// touched. Errors travel to the caller.
void DeleteInterruptedWrites(std::optional<std::chrono::system_clock::time_point> started);

// Deletes the files that TempFileList names (in the install folder), each
// by its exact name: the sounds and music this run extracted. Only names of
// temporary files (".TMP", ".MCI") are deleted. Errors are ignored.
void DeleteRegisteredTempFiles();

// Removes the temporary files of a part that ends or of an intro: its
// sounds, the end-strip and intro sounds, "QFPRT<sequence>.TMP", all music
// files, and their entries in TempFileList. Errors are ignored step by step.
void RemoveLevelTempFiles(std::int16_t Sequence);

// The normal exit's clean-up: terminates the sound library, yields, deletes
// every "*.TMP" and "*.MCI" file and empties TempFileList. Errors ignored.
void CleanUpTempFiles();

// Removes the list's first entry until it is empty.
void EmptyTempFileList();

}  // namespace qf
