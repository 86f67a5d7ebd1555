// The saved-game file: record 1 field by field at its offsets, the records'
// slots and the thumbnail's place, a whole file written and read back, and
// the checks of what the loaders take from record 1.
#include "level/formats/saved_game_format.h"

#include <gtest/gtest.h>

#include "level/formats/record_list_file.h"
#include "level/saved_game_check.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/level/record_bytes.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::padded;
using test::RecordBytes;

// The record is filled with 0xEE before its fields are written at their offsets, so a field read
// from the wrong place picks up filler or a neighbour's value. Bytes past the last field keep the
// filler.
TEST(SaveGlobalRecordLayout, EveryFieldAtItsOffset) {
    RecordBytes b(kSaveRecordLength, 0xEE);
    // Fields are packed without padding: the 32-bit ObjectCount starts at offset 5, right after
    // the one-byte GameSequence.
    b.text(0, "QFSG", 4).u8(4, 6).i32(5, 42).i16(9, -1).u8(11, 3);
    // PlayerFrameSeq takes the 100 bytes 12 to 111, holding 1 to 100, so its first and last
    // elements read back as 1 and 100.
    for (std::size_t i = 0; i < 100; ++i) b.u8(12 + i, static_cast<std::uint8_t>(i + 1));
    b.u8(112, 11).u8(113, 7).i16(114, -1).i32(116, 2).i32(120, 41).i16(124, -1).i32(126, 1234).i16(130, -1);
    // The four zero bytes at 437 decode to the empty ReservedText checked below.
    b.text(132, "Een sleutel", 300).u8(432, 250).u8(433, 1).i16(434, 0).u8(436, 0).i32(437, 0);
    b.i32(441, 519).i32(445, 300).u8(449, 16);
    // InventoryIDs takes 100 Longs at 450 to 849. The count at 850 is 120, more than the list
    // holds, and the check below still passes it.
    for (std::size_t i = 0; i < 100; ++i) b.i32(450 + 4 * i, 1000 + static_cast<int>(i));
    b.u8(850, 120);
    for (std::size_t i = 0; i < 100; ++i) b.i32(851 + 4 * i, 2000 + static_cast<int>(i));
    // The last text is padded with NULs rather than blanks, and it reads back as 300 NULs where
    // the blank-padded empty text reads back as 300 blanks.
    b.u8(1251, 3).text(1252, "Deur", 300).text(1552, "", 300).text(1852, "", 300, '\0');
    b.i32(2152, 9).i32(2156, 49).i32(2160, 300).i16(2164, 4).i16(2166, -1).i16(2168, -1).u8(2170, 1).u8(2171, 26);
    for (std::size_t i = 0; i < 26; ++i) {
        // ChoiceText takes 26 fields of 30 bytes at 2172 to 2951, and ChoiceItem takes 26 Longs at
        // 2952 to 3055.
        b.text(2172 + 30 * i, "Keuze " + std::to_string(i), 30).i32(2952 + 4 * i, 3000 + static_cast<int>(i));
    }
    // The last field, a 16-bit value at 3073, ends the data at 3075.
    b.u8(3056, 200).i32(3057, -123456).text(3061, "MUZIEK", 12).i16(3073, -2);

    const auto g = decodeRecord<SaveGlobalRecord>(b.bytes());
    EXPECT_EQ(g.Magic, "QFSG");
    EXPECT_EQ(g.GameSequence, 6);
    EXPECT_EQ(g.ObjectCount, 42);
    EXPECT_EQ(g.InViewScreen, -1);
    EXPECT_EQ(g.PlayerAnimType, 3);
    EXPECT_EQ(g.PlayerFrameSeq[0], 1);
    EXPECT_EQ(g.PlayerFrameSeq[99], 100);
    EXPECT_EQ(g.PlayerFrameCount, 11);
    EXPECT_EQ(g.PlayerFrameIndex, 7);
    EXPECT_EQ(g.PlayerDirection, -1);
    EXPECT_EQ(g.PendingEventType, 2);
    EXPECT_EQ(g.PendingEventObject, 41);
    EXPECT_EQ(g.StandAfterWalk, -1);
    EXPECT_EQ(g.ArrivalObject, 1234);
    EXPECT_EQ(g.MovementAnim, -1);
    EXPECT_EQ(g.PendingInfoText, padded("Een sleutel", 300));
    EXPECT_EQ(g.InfoBrightness, 250);
    EXPECT_EQ(g.InfoFadeIn, 1);
    EXPECT_EQ(g.ReservedText, "");
    EXPECT_EQ(g.PlayerX, 519);
    EXPECT_EQ(g.WalkTargetX, 300);
    EXPECT_EQ(g.WalkStep, 16);
    EXPECT_EQ(g.InventoryIDs[99], 1099);
    EXPECT_EQ(g.InventoryCount, 120);
    EXPECT_EQ(g.TimerIDs[0], 2000);
    EXPECT_EQ(g.TimerCount, 3);
    EXPECT_EQ(g.InfoCaption, padded("Deur", 300));
    EXPECT_EQ(g.ReservedText2, std::string(300, ' '));
    EXPECT_EQ(g.ReservedText3, std::string(300, '\0'));
    EXPECT_EQ(g.ScriptSeqScript, 9);
    EXPECT_EQ(g.ScriptSeqItem, 49);
    EXPECT_EQ(g.ScriptSeqObject, 300);
    EXPECT_EQ(g.PartnerLineIndex, 4);
    EXPECT_EQ(g.PlayerLineIndex, -1);
    EXPECT_EQ(g.InScriptSeq, -1);
    EXPECT_EQ(g.ChoiceListOpen, 1);
    EXPECT_EQ(g.ChoiceCount, 26);
    EXPECT_EQ(g.ChoiceText[25], padded("Keuze 25", 30));
    EXPECT_EQ(g.ChoiceItem[25], 3025);
    EXPECT_EQ(g.SaveSpareByte, 200);
    EXPECT_EQ(g.SaveSpareLong, -123456);
    EXPECT_EQ(g.MusicName, padded("MUZIEK", 12));
    EXPECT_EQ(g.SaveSpareInteger, -2);
    // These values lie inside every checked range: GameSequence 6 is in 2 to 10, and with
    // InScriptSeq -1 the script fields 9, 49 and 4 are each at the top of their ranges.
    EXPECT_NO_THROW(checkSaveGlobalRecord(g, "SAVE.qfs"));

    // Written back, the data are the same bytes and end at 3075.
    const Bytes again = encodeRecord(g, kSaveRecordLength);
    // The encoder writes zeros after the data instead of keeping the filler the bytes were read
    // from.
    EXPECT_TRUE(std::equal(again.begin(), again.begin() + 3075, b.bytes().begin()));
    EXPECT_EQ(again[3075], 0);
    EXPECT_EQ(again[3076], 0);
}

// A record 1 that the check takes, with `objects` as its ObjectCount. GameSequence 2 is the lowest
// allowed, and one choice is set.
SaveGlobalRecord global(std::int32_t objects) {
    SaveGlobalRecord g;
    g.Magic = "QFSG";
    g.GameSequence = 2;
    g.ObjectCount = objects;
    g.PendingInfoText = padded("", 300);
    g.InfoCaption = padded("Kast", 300);
    g.ReservedText2 = padded("", 300);
    g.ReservedText3 = std::string(300, '\0');
    for (auto& t : g.ChoiceText) t = std::string(30, '\0');
    g.ChoiceCount = 1;
    g.ChoiceText[0] = padded("Hallo", 30);
    g.MusicName = padded("DEFAULT", 12);
    return g;
}

// A screen record with a single slot, naming ObjectID 5.
ScreenSource screen(const char* background) {
    ScreenSource s;
    s.Background = padded(background, 20);
    s.Objects = 1;
    s.ObjectID[0] = 5;
    s.ObjectReserved[0] = 3;
    s.StepSound1 = padded("STAP1", 20);
    s.StepSound2 = padded("STAP2", 20);
    return s;
}

// An object record whose ObjectID is `id` and whose text fields are filled to their widths.
ObjectSource object(std::int32_t id) {
    ObjectSource o;
    o.ObjectName = padded("Ding " + std::to_string(id), 30);
    o.ObjectID = id;
    for (auto& f : o.ImageFile) f = padded("", 20);
    o.ActionData = padded("", 20);
    o.EffectData = padded("", 100);
    o.ViewObjectFile = padded("", 20);
    o.ViewObjectText = padded("", 100);
    return o;
}

TEST(SavedGameFile, RecordsLieInTheirSlotsAndTheThumbnailFollowsTheLastObject) {
    for (std::int32_t n : {0, 3}) {
        // The second screen, #HAL, is written as record 3. The thumbnail is five bytes starting
        // with "BM".
        SavedGame game{global(n), screen("#GANG"), screen("#HAL"), {}, Bytes{'B', 'M', 1, 2, 3}};
        for (std::int32_t k = 0; k < n; ++k) game.Objects.push_back(object(10 + k));
        const Bytes file = encodeSavedGame(game);

        // The slots are record 1, two screens, records 4 and 5, then one per object. For n = 3
        // that is 8 slots, so the file is 8 * 3077 + 5 = 24621 bytes and the thumbnail starts at
        // 1-based place 24617.
        const std::size_t slots = static_cast<std::size_t>(n) + 5;
        ASSERT_EQ(file.size(), slots * kSaveRecordLength + 5);
        // Records 4 and 5 give the thumbnail's 1-based place and length.
        EXPECT_EQ(RecordReader(std::span(file).subspan(3 * kSaveRecordLength)).i32(),
                  static_cast<std::int32_t>(slots * kSaveRecordLength + 1));
        EXPECT_EQ(RecordReader(std::span(file).subspan(4 * kSaveRecordLength)).i32(), 5);
        EXPECT_EQ(file[2 * kSaveRecordLength], '#');  // record 3, the root screen
        EXPECT_EQ(file[2 * kSaveRecordLength + 1], 'H');
        if (n > 0) {
            // Seven records in is record 8, the third object made (10 + 2 = 12). Its ObjectID
            // follows the 30-byte ObjectName.
            EXPECT_EQ(RecordReader(std::span(file).subspan(7 * kSaveRecordLength + 30)).i32(), 12);  // object 1
        }

        // Decoding gives back every record and the thumbnail unchanged.
        EXPECT_EQ(decodeSavedGame(file, "SAVE.qfs"), game);

        test::TempDir dir;
        dir.write("SAVE.qfs", std::string(file.begin(), file.end()));
        // The thumbnail is read from the file by the place and length that records 4 and 5 give.
        EXPECT_EQ(readSaveShot(dir.path("SAVE.qfs")), std::string("BM\1\2\3", 5));
        EXPECT_EQ(readSaveShotPlace(dir.path("SAVE.qfs")).SaveShotLength, 5);
    }
}

// The magic is compared case by case and in full: lower case, three letters, none, or a wrong
// fourth letter are all refused.
TEST(SavedGameFile, TheMagicMustBeExact) {
    EXPECT_TRUE(hasSaveMagic(RecordBytes(4).text(0, "QFSG", 4).bytes()));
    for (const char* magic : {"qfsg", "QFS", "", "QFSX"}) {
        EXPECT_FALSE(hasSaveMagic(RecordBytes(std::string_view(magic).size()).text(0, magic, std::string_view(magic).size()).bytes()))
            << magic;
    }
    EXPECT_EQ(test::errorOf([] { decodeSavedGame(Bytes{'q', 'f', 's', 'g', 2}, "SAVE.qfs"); }), -1);
}

// The check's error text, or "" when the record passes.
std::string problemOf(const SaveGlobalRecord& g) {
    return test::errorTextOf([&] { checkSaveGlobalRecord(g, "SAVE.qfs"); });
}

TEST(SavedGameFile, CountsAndIndexesThatTheLoadersUseAreChecked) {
    struct Case {
        void (*spoil)(SaveGlobalRecord&);
        const char* problem;
    };
    // Each case breaks one field of a record that passes. ScriptSeqItem is checked with
    // InScriptSeq set to 1, so any nonzero InScriptSeq turns on the conversation checks.
    const Case cases[] = {
        {[](SaveGlobalRecord& g) { g.GameSequence = 1; }, "GameSequence is 1, outside 2 to 10"},
        {[](SaveGlobalRecord& g) { g.GameSequence = 12; }, "GameSequence is 12, outside 2 to 10"},
        {[](SaveGlobalRecord& g) { g.PlayerAnimType = 5; }, "PlayerAnimType is 5, outside 0 to 4"},
        {[](SaveGlobalRecord& g) { g.PlayerFrameCount = 101; }, "PlayerFrameCount is 101, outside 0 to 100"},
        {[](SaveGlobalRecord& g) { g.PlayerFrameIndex = 100; }, "PlayerFrameIndex is 100, outside 0 to 99"},
        {[](SaveGlobalRecord& g) { g.ChoiceCount = 27; }, "ChoiceCount is 27, outside 0 to 26"},
        {[](SaveGlobalRecord& g) { g.InScriptSeq = -1; g.ScriptSeqScript = 10; },
         "ScriptSeqScript is 10, outside 0 to 9"},
        {[](SaveGlobalRecord& g) { g.InScriptSeq = 1; g.ScriptSeqItem = 50; }, "ScriptSeqItem is 50, outside 0 to 49"},
        {[](SaveGlobalRecord& g) { g.InScriptSeq = -1; g.PartnerLineIndex = 5; },
         "PartnerLineIndex is 5, outside -1 to 4"},
        {[](SaveGlobalRecord& g) { g.InScriptSeq = -1; g.PlayerLineIndex = -2; },
         "PlayerLineIndex is -2, outside -1 to 4"},
    };
    for (const Case& c : cases) {
        SaveGlobalRecord g = global(0);
        c.spoil(g);
        // Every refusal has the same prefix, number 9 and the file name, followed by the field,
        // its value and its range.
        EXPECT_EQ(problemOf(g), std::string("9 Subscript out of range in SAVE.qfs: ") + c.problem);
    }
    // Outside a conversation its values are not used, so they are not checked;
    // inventory and timer counts above 100 are allowed (the first 100 count).
    SaveGlobalRecord g = global(299);
    g.GameSequence = 10;
    // ScriptSeqScript is -1 and PartnerLineIndex is 77, both outside their ranges, but InScriptSeq
    // stays 0 from global(), so neither is checked.
    g.ScriptSeqScript = -1;
    g.PartnerLineIndex = 77;
    g.InventoryCount = 255;
    g.TimerCount = 101;
    // The top of each range passes: 100 frames, and index 99.
    g.PlayerFrameCount = 100;
    g.PlayerFrameIndex = 99;
    EXPECT_EQ(problemOf(g), "");
}

TEST(SavedGameFile, ACutFileOrAThumbnailOutsideItNamesTheFile) {
    // With two objects there are 7 slots, so the 10-byte thumbnail starts at 7 * 3077 + 1 = 21540.
    SavedGame game{global(2), screen("#GANG"), screen("#HAL"), {object(1), object(2)}, Bytes(10, 'x')};
    const Bytes file = encodeSavedGame(game);
    const auto cut = [&](std::size_t size) {
        return test::errorTextOf([&] { decodeSavedGame(std::span(file).first(size), "SAVE.qfs"); });
    };
    EXPECT_EQ(cut(file.size()), "");
    // 6 * 3077 + 100 bytes ends 100 bytes into record 7, the second object.
    EXPECT_EQ(cut(6 * kSaveRecordLength + 100),
              "62 Input past end of file in SAVE.qfs: record 7 ends after 100 bytes, before its fields do");
    // One byte short, a thumbnail starting at 21540 would need the file to run to 21549 bytes.
    EXPECT_EQ(cut(file.size() - 1),
              "62 Input past end of file in SAVE.qfs: the thumbnail at 21540 (10 bytes) lies outside the file");
    EXPECT_EQ(cut(100), "62 Input past end of file in SAVE.qfs: record 1 ends after 100 bytes, before its fields do");

    // The record's check leaves the object count to the loader's own
    // report; the whole-file reader refuses it.
    SaveGlobalRecord many = global(300);
    EXPECT_EQ(problemOf(many), "");
    // Only record 1 is given, and the count is refused before the reader reaches the records that
    // would be missing.
    const Bytes head = encodeRecord(many, kSaveRecordLength);
    EXPECT_EQ(test::errorTextOf([&] { decodeSavedGame(head, "SAVE.qfs"); }),
              "9 Subscript out of range in SAVE.qfs: ObjectCount is 300, outside 0 to 299");
}

}  // namespace
}  // namespace qf
