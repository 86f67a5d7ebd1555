/*
 * Encodes and decodes a saved game: fixed-size records for the global state, the current and root
 * screens and each object, two records giving the thumbnail's place, and the thumbnail bytes
 * appended after them. Decoding checks the magic and the object count before any object is read,
 * and checks the thumbnail's place against the file's size before copying it. The file also lists
 * the save files of a folder whose names lead back to the same file, and reads only the thumbnail
 * of a save file.
 */
#include "level/formats/saved_game_format.h"

#include <algorithm>
#include <utility>

#include "level/formats/record_list_file.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/binary_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/record_file.h"
#include "platform/runtime/wildcard.h"

namespace qf {

namespace {

// Records are numbered from 1, so record 3 begins at 2 x kSaveRecordLength. The buffer grows with
// zeros to hold the whole slot, and bytes shorter than a record leave the rest of the slot
// unchanged.
void putRecord(Bytes& out, std::int64_t record, std::span<const std::uint8_t> bytes) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * kSaveRecordLength;
    if (out.size() < at + kSaveRecordLength) out.resize(at + kSaveRecordLength, 0);
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

// A record beyond the end gives no bytes and the last record may come back short; decodeFileRecord
// then raises 62 naming the file.
Bytes recordOf(std::span<const std::uint8_t> file, std::int64_t record) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * kSaveRecordLength;
    if (at >= file.size()) return {};
    const std::size_t length = std::min(kSaveRecordLength, file.size() - at);
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at),
                 file.begin() + static_cast<std::ptrdiff_t>(at + length));
}

std::int32_t longRecord(std::span<const std::uint8_t> file, std::int64_t record, std::string_view name) {
    const Bytes bytes = recordOf(file, record);
    // A place record that is missing or cut below 4 bytes raises 62 naming the file.
    if (bytes.size() < 4) raiseBadFile(kErrInputPastEnd, name, "record " + std::to_string(record) + " is missing");
    return RecordReader(bytes).i32();
}

}  // namespace

Bytes encodeSavedGame(const SavedGame& game) {
    // A negative count, or one that differs from the number of objects given, raises
    // kErrInvalidCall before anything is written.
    if (game.Global.ObjectCount < 0 || static_cast<std::size_t>(game.Global.ObjectCount) != game.Objects.size()) {
        raiseError(kErrInvalidCall);
    }
    // Every slot up to the last object's, so that the thumbnail follows it.
    Bytes out(static_cast<std::size_t>(kSaveFirstObjectRecord - 1 + game.Global.ObjectCount) * kSaveRecordLength, 0);
    // putRecord places each record by its number, not by call order.
    putRecord(out, kSaveGlobalRecord, encodeRecord(game.Global, kSaveRecordLength));
    putRecord(out, kSaveCurrentScreenRecord, encodeRecord(game.CurrentScreen, kSaveRecordLength));
    putRecord(out, kSaveRootScreenRecord, encodeRecord(game.RootScreen, kSaveRecordLength));
    std::int64_t record = kSaveFirstObjectRecord;
    for (const ObjectSource& object : game.Objects) {
        putRecord(out, record++, encodeRecord(object, kSaveRecordLength));
    }
    // The thumbnail's start and length are stored as 32-bit values, so the whole file must stay
    // within INT32_MAX bytes.
    if (out.size() + game.SaveShot.size() > static_cast<std::size_t>(INT32_MAX)) raiseError(kErrOverflow);
    RecordWriter start(kSaveRecordLength);
    // The start counts from 1: if the records take 12000 bytes, the thumbnail starts at 12001.
    start.i32(static_cast<std::int32_t>(out.size() + 1));
    putRecord(out, kSaveShotStartRecord, start.data());
    RecordWriter length(kSaveRecordLength);
    length.i32(static_cast<std::int32_t>(game.SaveShot.size()));
    putRecord(out, kSaveShotLengthRecord, length.data());
    out.insert(out.end(), game.SaveShot.begin(), game.SaveShot.end());
    return out;
}

// Only the leading bytes of record 1 are compared with kSaveMagic; a record shorter than the magic
// fails.
bool hasSaveMagic(std::span<const std::uint8_t> record1) {
    return record1.size() >= kSaveMagic.size() &&
           std::equal(kSaveMagic.begin(), kSaveMagic.end(), record1.begin(),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

SavedGame decodeSavedGame(std::span<const std::uint8_t> bytes, std::string_view file) {
    SavedGame game;
    // This check comes first, so a file of another kind raises -1 before any field is decoded.
    if (!hasSaveMagic(recordOf(bytes, kSaveGlobalRecord))) {
        raiseError(-1, "Invalid savegame format", "proQuillory:RunSequence");
    }
    game.Global = decodeFileRecord<SaveGlobalRecord>(recordOf(bytes, kSaveGlobalRecord), file, kSaveGlobalRecord);
    // What the loader would refuse with its fatal report is refused here,
    // before as many objects are read.
    checkFileValue(file, "ObjectCount", game.Global.ObjectCount, 0, kSaveObjectLimit - 1);
    game.CurrentScreen =
        decodeFileRecord<ScreenSource>(recordOf(bytes, kSaveCurrentScreenRecord), file, kSaveCurrentScreenRecord);
    game.RootScreen = decodeFileRecord<ScreenSource>(recordOf(bytes, kSaveRootScreenRecord), file, kSaveRootScreenRecord);
    // The reserve is bounded because ObjectCount was checked just above.
    game.Objects.reserve(static_cast<std::size_t>(game.Global.ObjectCount));
    for (std::int32_t k = 0; k < game.Global.ObjectCount; ++k) {
        const std::int64_t record = kSaveFirstObjectRecord + k;
        game.Objects.push_back(decodeFileRecord<ObjectSource>(recordOf(bytes, record), file, record));
    }
    const SaveShotPlace place{longRecord(bytes, kSaveShotStartRecord, file),
                              longRecord(bytes, kSaveShotLengthRecord, file)};
    // A start or length below 1, or an end past the file's size, raises 62 instead of copying.
    if (!saveShotPlaceFits(place, static_cast<std::int64_t>(bytes.size()))) {
        raiseBadFile(kErrInputPastEnd, file,
                     "the thumbnail at " + std::to_string(place.SaveShotStart) + " (" +
                         std::to_string(place.SaveShotLength) + " bytes) lies outside the file");
    }
    // The start counts from 1: start 12001 begins at index 12000, and saveShotPlaceFits has
    // already kept the end within the file.
    const auto begin = bytes.begin() + (place.SaveShotStart - 1);
    game.SaveShot.assign(begin, begin + place.SaveShotLength);
    return game;
}

// A name is kept, without its extension, only when it resolves to the same file both as written
// with ".qfs" and upper-cased with ".QFS". Names holding wildcards are dropped, and a missing
// folder gives an empty list.
std::vector<std::string> listSavedGames(std::string_view folder) {
    std::vector<std::string> entries;
    if (!folderExists(folder)) return entries;
    const std::string realFolder = resolvePath(folder);
    for (std::string& name : listFiles(folder, "*.qfs")) {
        const std::string real = joinPath(realFolder, name);
        // The 4-character extension is cut off; a name shorter than 4 characters becomes empty.
        name.resize(name.size() >= 4 ? name.size() - 4 : 0);
        std::string upper = name;
        // Only ASCII letters change case, so the upper-case test leaves other bytes as they are.
        for (char& c : upper) c = asciiToUpper(c);
        const std::string base(folder);
        if (!hasWildcards(name) && resolvePath(base + name + ".qfs") == real &&
            resolvePath(base + upper + ".QFS") == real) {
            entries.push_back(std::move(name));
        }
    }
    return entries;
}

namespace {

// Only the two place records are read; the objects and the thumbnail itself are not.
SaveShotPlace readSaveShotPlace(const RecordFile& file) {
    SaveShotPlace place;
    place.SaveShotStart = RecordReader(file.read(kSaveShotStartRecord)).i32();
    place.SaveShotLength = RecordReader(file.read(kSaveShotLengthRecord)).i32();
    return place;
}

}  // namespace

SaveShotPlace readSaveShotPlace(std::string_view path) {
    return readSaveShotPlace(RecordFile(path, FileAccess::Read, kSaveRecordLength));
}

// The end is worked out in 64 bits so a large start plus length cannot wrap. Start 1 with length
// 10 ends at byte 10 and fits a 10-byte file, while a zero or negative start or length never fits.
bool saveShotPlaceFits(const SaveShotPlace& place, std::int64_t fileSize) {
    if (place.SaveShotStart < 1 || place.SaveShotLength < 1) return false;
    const std::int64_t end = std::int64_t{place.SaveShotStart} - 1 + place.SaveShotLength;
    return end <= fileSize;
}

std::optional<std::string> readSaveShot(std::string_view path) {
    return readSaveShot(BinaryFile(path, FileAccess::Read));
}

// A thumbnail outside the file, or longer than kSaveShotMaxLength, gives nullopt instead of an
// error.
std::optional<std::string> readSaveShot(BinaryFile file) {
    const RecordFile records(std::move(file), kSaveRecordLength);
    const SaveShotPlace place = readSaveShotPlace(records);
    const BinaryFile& bytes = records.file();
    if (!saveShotPlaceFits(place, bytes.length()) || place.SaveShotLength > kSaveShotMaxLength) return std::nullopt;
    // get takes the 1-based start as stored.
    const Bytes shot = bytes.get(place.SaveShotStart, static_cast<std::size_t>(place.SaveShotLength));
    return std::string(shot.begin(), shot.end());
}

}  // namespace qf
