// The saved games as the title screen and the in-game menu list them, and
// the thumbnail that each saved game carries.
//
// A saved game is a "*.qfs" file in the install folder. Its list entry is the
// file name without its last four characters. The file is a record file of
// 3077-byte records; record 4 begins with the thumbnail's 1-based byte
// position in the file and record 5 with its length in bytes (both 32-bit
// signed, little-endian); the thumbnail is a bitmap file stored there.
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
// regard to case). A missing folder gives no entries.
std::vector<std::string> listSavedGames(std::string_view folder);

// Where a saved game's thumbnail lies, as records 4 and 5 give it.
struct SaveShotPlace {
    std::int32_t start = 0;   // 1-based byte position
    std::int32_t length = 0;  // bytes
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

// Deletes one saved game: exactly the file named, never a pattern, whatever
// characters its name holds. Errors are raised (53 when it is gone).
void deleteSavedGame(std::string_view path);

}  // namespace qf
