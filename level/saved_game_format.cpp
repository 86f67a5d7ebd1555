/*
 * Lists the saved games of a folder and reads a saved game's thumbnail. readSaveShotPlace takes
 * its start and length from records 4 and 5, saveShotPlaceFits checks them against the file's
 * size, and readSaveShot reads the bytes only once they fit.
 */
#include "level/saved_game_format.h"

#include "platform/runtime/binary_file.h"
#include "platform/runtime/files.h"
#include "platform/runtime/record_file.h"

namespace qf {

std::vector<std::string> listSavedGames(std::string_view folder) {
    std::vector<std::string> entries;
    if (!folderExists(folder)) return entries;
    for (std::string& name : listFiles(folder, "*.qfs")) {
        // Drops the four-character ".qfs" ending; a name shorter than four characters becomes
        // empty instead of wrapping the size around.
        name.resize(name.size() >= 4 ? name.size() - 4 : 0);
        entries.push_back(std::move(name));
    }
    return entries;
}

SaveShotPlace readSaveShotPlace(std::string_view path) {
    const RecordFile file(path, FileAccess::Read, kSaveRecordLength);
    SaveShotPlace place;
    place.SaveShotStart = RecordReader(file.read(kSaveShotStartRecord)).i32();
    place.SaveShotLength = RecordReader(file.read(kSaveShotLengthRecord)).i32();
    return place;
}

bool saveShotPlaceFits(const SaveShotPlace& place, std::int64_t fileSize) {
    if (place.SaveShotStart < 1 || place.SaveShotLength < 1) return false;
    // The 1-based position of the thumbnail's last byte, worked out in 64 bits so the sum cannot
    // overflow: start 5 and length 10 end at byte 14, which fits a file of 14 bytes or more.
    const std::int64_t end = std::int64_t{place.SaveShotStart} - 1 + place.SaveShotLength;
    return end <= fileSize;
}

std::optional<std::string> readSaveShot(std::string_view path) {
    const SaveShotPlace place = readSaveShotPlace(path);
    const BinaryFile file(path, FileAccess::Read);
    if (!saveShotPlaceFits(place, file.length())) return std::nullopt;
    const Bytes bytes = file.get(place.SaveShotStart, static_cast<std::size_t>(place.SaveShotLength));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace qf
