// The saved game's file: `InstallDir` & name & ".qfs", the title screen
// listing every "*.qfs" file of the install folder.
//
// The file is a record file of 3077-byte records followed by a thumbnail:
//   record 1       the global record (SaveGlobalRecord, its magic "QFSG")
//   records 2, 3   CurrentScreen and RootScreen as screen source records
//   record 4       SaveShotStart: Long, the thumbnail's 1-based byte
//                  position in the file
//   record 5       SaveShotLength: Long, the thumbnail's length in bytes
//   records 6 on   one object source record per object of the level
//   then           the thumbnail, a 210 x 150 bitmap file, found through
//                  records 4 and 5 only
// Every record's data begins at the start of its slot; the rest of a slot
// is filler that no reader looks at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

inline constexpr std::size_t kSaveRecordLength = 3077;
inline constexpr std::int64_t kSaveShotStartRecord = 4;
inline constexpr std::int64_t kSaveShotLengthRecord = 5;

// The list entries of the saved games in `folder` (a game path ending in a
// separator), in the order a file list shows them (alphabetical without
// regard to case): each "*.qfs" file's name without its last four
// characters. A missing folder gives no entries.
std::vector<std::string> listSavedGames(std::string_view folder);

// Where a saved game's thumbnail lies, as records 4 and 5 give it.
struct SaveShotPlace {
    std::int32_t SaveShotStart = 0;   // 1-based byte position
    std::int32_t SaveShotLength = 0;  // bytes
};

// Reads records 4 and 5 of a saved game. Errors of the file (missing, too
// short for the records) are raised.
SaveShotPlace readSaveShotPlace(std::string_view path);

// True when the place lies wholly inside a file of `fileSize` bytes and is
// not empty.
bool saveShotPlaceFits(const SaveShotPlace& place, std::int64_t fileSize);

// The bytes of a saved game's thumbnail; nullopt when records 4 and 5 name
// a place that is empty or reaches outside the file. Errors of the file
// itself are raised.
std::optional<std::string> readSaveShot(std::string_view path);

}  // namespace qf
