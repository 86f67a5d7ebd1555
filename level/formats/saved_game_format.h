// The saved-game file (InstallDir & name & ".qfs", the title screen listing
// every "*.qfs" file of the install folder): records of 3077 bytes,
// each record's data at the start of its slot, then a thumbnail appended as
// raw bytes.
//
//   record 1      SaveGlobalRecord (3075 bytes)
//   record 2      the current screen as a ScreenSource (screen_source.h)
//   record 3      the root screen as a ScreenSource
//   record 4      SaveShotStart: Long, 1-based byte position of the thumbnail
//   record 5      SaveShotLength: Long, its length in bytes
//   record 6 + k  object k as an ObjectSource (object_source.h), k = 0 to
//                 ObjectCount - 1
//   thumbnail     a bitmap file of 210 x 150 pixels, found through records
//                 4 and 5 only
//
// The slots are filled with zeros after their data, the last object's slot
// included, so the thumbnail starts right after slot ObjectCount + 5.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/screen_source.h"
#include "platform/runtime/binary_file.h"
#include "platform/runtime/record_codec.h"

namespace qf {

inline constexpr std::size_t kSaveRecordLength = 3077;
inline constexpr std::size_t kSaveGlobalRecordLength = 3075;
inline constexpr std::int64_t kSaveGlobalRecord = 1;
inline constexpr std::int64_t kSaveCurrentScreenRecord = 2;
inline constexpr std::int64_t kSaveRootScreenRecord = 3;
inline constexpr std::int64_t kSaveShotStartRecord = 4;
inline constexpr std::int64_t kSaveShotLengthRecord = 5;
inline constexpr std::int64_t kSaveFirstObjectRecord = 6;

inline constexpr std::string_view kSaveMagic = "QFSG";
inline constexpr std::size_t kSavePlayerFrames = 100;
inline constexpr std::size_t kSaveInventoryIDs = 100;
inline constexpr std::size_t kSaveTimerIDs = 100;
inline constexpr std::size_t kSaveChoices = 26;
// A saved game of this many objects or more is refused (decodeSavedGame,
// and the loader's own report).
inline constexpr std::int32_t kSaveObjectLimit = 300;
// The thumbnail's size in pixels.
inline constexpr int kSaveShotWidth = 210;
inline constexpr int kSaveShotHeight = 150;
// The largest a bitmap file of the thumbnail's size can be: file header,
// the largest info header (124 bytes), a full 256-colour palette and 32-bit
// pixels. A thumbnail said to be longer is not read.
inline constexpr std::int32_t kSaveShotMaxLength = 14 + 124 + 256 * 4 + kSaveShotWidth * 4 * kSaveShotHeight;

struct SaveGlobalRecord {
    std::string Magic;                                            //    0  text 4, "QFSG"
    std::uint8_t GameSequence = 0;                                //    4  2, 4, 6, 8, 10
    std::int32_t ObjectCount = 0;                                 //    5  objects in records 6 on
    std::int16_t InViewScreen = 0;                                //    9
    std::uint8_t PlayerAnimType = 0;                              //   11  0 to 4
    std::array<std::uint8_t, kSavePlayerFrames> PlayerFrameSeq{}; //   12
    std::uint8_t PlayerFrameCount = 0;                            //  112
    std::uint8_t PlayerFrameIndex = 0;                            //  113
    std::int16_t PlayerDirection = 0;                             //  114
    std::int32_t PendingEventType = 0;                            //  116
    std::int32_t PendingEventObject = 0;                          //  120
    std::int16_t StandAfterWalk = 0;                              //  124
    std::int32_t ArrivalObject = 0;                               //  126
    std::int16_t MovementAnim = 0;                                //  130
    std::string PendingInfoText;                                  //  132  text 300
    std::uint8_t InfoBrightness = 0;                              //  432
    std::uint8_t InfoFadeIn = 0;                                  //  433
    std::string ReservedText;                                     //  434  2-byte length + text, written empty
    std::uint8_t ReservedByte = 0;                                //  436
    std::int32_t ReservedLong = 0;                                //  437
    std::int32_t PlayerX = 0;                                     //  441
    std::int32_t WalkTargetX = 0;                                 //  445
    std::uint8_t WalkStep = 0;                                    //  449
    std::array<std::int32_t, kSaveInventoryIDs> InventoryIDs{};   //  450
    std::uint8_t InventoryCount = 0;                              //  850  may exceed 100
    std::array<std::int32_t, kSaveTimerIDs> TimerIDs{};           //  851
    std::uint8_t TimerCount = 0;                                  // 1251  may exceed 100
    std::string InfoCaption;                                      // 1252  text 300
    std::string ReservedText2;                                    // 1552  text 300, blanks
    std::string ReservedText3;                                    // 1852  text 300, zero bytes
    std::int32_t ScriptSeqScript = 0;                             // 2152
    std::int32_t ScriptSeqItem = 0;                               // 2156
    std::int32_t ScriptSeqObject = 0;                             // 2160
    std::int16_t PartnerLineIndex = 0;                            // 2164
    std::int16_t PlayerLineIndex = 0;                             // 2166
    std::int16_t InScriptSeq = 0;                                 // 2168
    std::uint8_t ChoiceListOpen = 0;                              // 2170
    std::uint8_t ChoiceCount = 0;                                 // 2171  0 to 26
    std::array<std::string, kSaveChoices> ChoiceText{};           // 2172  26 x text 30, zero bytes when unused
    std::array<std::int32_t, kSaveChoices> ChoiceItem{};          // 2952
    std::uint8_t SaveSpareByte = 0;                               // 3056
    std::int32_t SaveSpareLong = 0;                               // 3057
    std::string MusicName;                                        // 3061  text 12
    std::int16_t SaveSpareInteger = 0;                            // 3073

    bool operator==(const SaveGlobalRecord&) const = default;
};

template <class Io, RecordOf<SaveGlobalRecord> R>
void codec(Io& io, R& r) {
    io.text(r.Magic, 4);
    io.u8(r.GameSequence);
    io.i32(r.ObjectCount);
    io.i16(r.InViewScreen);
    io.u8(r.PlayerAnimType);
    io.u8s(r.PlayerFrameSeq);
    io.u8(r.PlayerFrameCount);
    io.u8(r.PlayerFrameIndex);
    io.i16(r.PlayerDirection);
    io.i32(r.PendingEventType);
    io.i32(r.PendingEventObject);
    io.i16(r.StandAfterWalk);
    io.i32(r.ArrivalObject);
    io.i16(r.MovementAnim);
    io.text(r.PendingInfoText, 300);
    io.u8(r.InfoBrightness);
    io.u8(r.InfoFadeIn);
    io.varText(r.ReservedText);
    io.u8(r.ReservedByte);
    io.i32(r.ReservedLong);
    io.i32(r.PlayerX);
    io.i32(r.WalkTargetX);
    io.u8(r.WalkStep);
    io.i32s(r.InventoryIDs);
    io.u8(r.InventoryCount);
    io.i32s(r.TimerIDs);
    io.u8(r.TimerCount);
    io.text(r.InfoCaption, 300);
    io.text(r.ReservedText2, 300);
    io.text(r.ReservedText3, 300, '\0');
    io.i32(r.ScriptSeqScript);
    io.i32(r.ScriptSeqItem);
    io.i32(r.ScriptSeqObject);
    io.i16(r.PartnerLineIndex);
    io.i16(r.PlayerLineIndex);
    io.i16(r.InScriptSeq);
    io.u8(r.ChoiceListOpen);
    io.u8(r.ChoiceCount);
    for (auto& text : r.ChoiceText) io.text(text, 30, '\0');
    io.i32s(r.ChoiceItem);
    io.u8(r.SaveSpareByte);
    io.i32(r.SaveSpareLong);
    io.text(r.MusicName, 12);
    io.i16(r.SaveSpareInteger);
}

template <class Visit, RecordOf<SaveGlobalRecord> R>
void fields(Visit&& v, R& r) {
    v("Magic", r.Magic);
    v("GameSequence", r.GameSequence);
    v("ObjectCount", r.ObjectCount);
    v("InViewScreen", r.InViewScreen);
    v("PlayerAnimType", r.PlayerAnimType);
    v("PlayerFrameSeq", r.PlayerFrameSeq);
    v("PlayerFrameCount", r.PlayerFrameCount);
    v("PlayerFrameIndex", r.PlayerFrameIndex);
    v("PlayerDirection", r.PlayerDirection);
    v("PendingEventType", r.PendingEventType);
    v("PendingEventObject", r.PendingEventObject);
    v("StandAfterWalk", r.StandAfterWalk);
    v("ArrivalObject", r.ArrivalObject);
    v("MovementAnim", r.MovementAnim);
    v("PendingInfoText", r.PendingInfoText);
    v("InfoBrightness", r.InfoBrightness);
    v("InfoFadeIn", r.InfoFadeIn);
    v("ReservedText", r.ReservedText);
    v("ReservedByte", r.ReservedByte);
    v("ReservedLong", r.ReservedLong);
    v("PlayerX", r.PlayerX);
    v("WalkTargetX", r.WalkTargetX);
    v("WalkStep", r.WalkStep);
    v("InventoryIDs", r.InventoryIDs);
    v("InventoryCount", r.InventoryCount);
    v("TimerIDs", r.TimerIDs);
    v("TimerCount", r.TimerCount);
    v("InfoCaption", r.InfoCaption);
    v("ReservedText2", r.ReservedText2);
    v("ReservedText3", r.ReservedText3);
    v("ScriptSeqScript", r.ScriptSeqScript);
    v("ScriptSeqItem", r.ScriptSeqItem);
    v("ScriptSeqObject", r.ScriptSeqObject);
    v("PartnerLineIndex", r.PartnerLineIndex);
    v("PlayerLineIndex", r.PlayerLineIndex);
    v("InScriptSeq", r.InScriptSeq);
    v("ChoiceListOpen", r.ChoiceListOpen);
    v("ChoiceCount", r.ChoiceCount);
    v("ChoiceText", r.ChoiceText);
    v("ChoiceItem", r.ChoiceItem);
    v("SaveSpareByte", r.SaveSpareByte);
    v("SaveSpareLong", r.SaveSpareLong);
    v("MusicName", r.MusicName);
    v("SaveSpareInteger", r.SaveSpareInteger);
}

// The whole file in memory.
struct SavedGame {
    SaveGlobalRecord Global;
    ScreenSource CurrentScreen;
    ScreenSource RootScreen;
    std::vector<ObjectSource> Objects;  // as many as Global.ObjectCount
    Bytes SaveShot;                     // the thumbnail's bytes (a bitmap file)

    bool operator==(const SavedGame&) const = default;
};

// The file's bytes: the five records, one slot per object, the thumbnail
// right after the last slot; records 4 and 5 give its place. Raises 5 when
// the object list and Global.ObjectCount disagree.
Bytes encodeSavedGame(const SavedGame& game);

// Whether record 1 begins with the magic "QFSG" exactly (an empty or short
// file does not).
bool hasSaveMagic(std::span<const std::uint8_t> record1);

// Reads a whole saved game (file names the saved game in errors): the
// magic, the records and the thumbnail where records 4 and 5 place it. An
// object count outside 0 to 299 is refused before the objects are read: the
// loader would refuse it with its fatal report. What the fields hold is
// checked apart (level/saved_game_check.h).
SavedGame decodeSavedGame(std::span<const std::uint8_t> bytes, std::string_view file);

// The list entries of the saved games in `folder` (a game path ending in a
// separator), in the order a file list shows them (alphabetical without
// regard to case): each "*.qfs" file's name without its last four
// characters. A missing folder gives no entries.
//
// An entry is listed only when it names its own file the ways the game
// uses it: `folder` & entry & ".qfs" (play, delete, save) and `folder` &
// the entry in upper case & ".QFS" (the thumbnail) both resolve to the file
// it was listed from. A name holding "\" (a folder to the game's paths,
// which could lead to another folder), "*" or "?" (a pattern to them, never
// one file), or one of several files that differ only in letter case (but
// the one the game's paths find) is left out.
std::vector<std::string> listSavedGames(std::string_view folder);

// Where the thumbnail lies, as records 4 and 5 give it.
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
// a place that is empty, longer than kSaveShotMaxLength or reaches outside
// the file. Errors of the file itself are raised.
std::optional<std::string> readSaveShot(std::string_view path);
// The same on a file opened already (bytes held in memory, say).
std::optional<std::string> readSaveShot(BinaryFile file);

}  // namespace qf
