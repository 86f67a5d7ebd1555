// The level files' record layouts: hand-made records read field by field
// at the offsets the layouts give, every kind written and read back through
// its one description, and the errors of a bad list file.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/saved_game_format.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/formats/speech_list.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/level/record_bytes.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::padded;
using test::RecordBytes;

// Decodes the hand-made bytes through the same function the files use, so the offsets below are
// checked against the codec.
template <class R>
R decode(const RecordBytes& bytes) {
    return decodeRecord<R>(bytes.bytes());
}

// ---- hand-made records: every field at its offset ----

TEST(ObjectSourceLayout, EveryFieldAtItsOffset) {
    // The whole record is first filled with the non-zero byte 0xEE. A decoder reading at a wrong
    // offset gets that filler or a neighbour's value, not a zero that could pass by chance.
    RecordBytes b(kObjectsRecordLength, 0xEE);
    // Name at 0 to 29, ObjectID as four little-endian bytes at 30 to 33, IsRect at 34, Images at
    // 35, then 20 image names of 20 bytes each from 36 to 435.
    b.text(0, "Sleutel#1", 30, '\0').i32(30, 4711).u8(34, 1).u8(35, 2);
    for (std::size_t i = 0; i < 20; ++i) b.text(36 + 20 * i, "F" + std::to_string(i) + ".BMP", 20);
    b.u8(436, 5).u8(437, 1).u8(438, 2).u8(439, 3);
    // Ten 16-bit values at 440 to 459. The values -100 to -109 need both bytes and the sign.
    for (std::size_t i = 0; i < 10; ++i) b.i16(440 + 2 * i, static_cast<std::int16_t>(-100 - i));
    b.u8(460, 7).u8(461, 8).i32(462, -1).u8(466, 1).i32(467, 123456).u8(471, 9).u8(472, 10);
    b.text(473, "KAMER", 20).u8(493, 4).text(494, "GELUID", 100, '\0');
    b.u8(594, 11).u8(595, 12).u8(596, 13).u8(597, 255).u8(598, 14).u8(599, 15).u8(600, 16).u8(601, 17);
    // ViewObjectText spans 625 to 724. Its 100th character 'Z' is placed by hand at 724, the last
    // data byte, so a text read short by one byte would lose it.
    b.u8(602, 18).u8(603, 19).u8(604, 20).text(605, "LADE.VFL", 20).text(625, "ZEG", 99).u8(724, 'Z');

    const auto o = decode<ObjectSource>(b);
    EXPECT_EQ(o.ObjectName, padded("Sleutel#1", 30, '\0'));
    EXPECT_EQ(o.ObjectID, 4711);
    EXPECT_EQ(o.IsRect, 1);
    EXPECT_EQ(o.Images, 2);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(o.ImageFile[i], padded("F" + std::to_string(i) + ".BMP", 20));
    EXPECT_EQ(o.ImageDelay, 5);
    EXPECT_EQ(o.Visible, 1);
    EXPECT_EQ(o.RaiseAction, 2);
    EXPECT_EQ(o.RaiseDatas, 3);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(o.RaiseData[i], -100 - static_cast<int>(i));
    EXPECT_EQ(o.RaiseDelay, 7);
    EXPECT_EQ(o.NoAddToInventory, 8);
    EXPECT_EQ(o.ActivateObject, -1);
    EXPECT_EQ(o.UseRaiseInfo, 1);
    EXPECT_EQ(o.ActivateTimedObject, 123456);
    EXPECT_EQ(o.ActivateTime, 9);
    EXPECT_EQ(o.Action, 10);
    EXPECT_EQ(o.ActionData, padded("KAMER", 20));
    EXPECT_EQ(o.Effect, 4);
    EXPECT_EQ(o.EffectData, padded("GELUID", 100, '\0'));
    EXPECT_EQ(o.Enabled, 11);
    EXPECT_EQ(o.LoseAtUse, 12);
    EXPECT_EQ(o.WalkTo, 13);
    EXPECT_EQ(o.MousePointer, 255);
    EXPECT_EQ(o.InvAtInv, 14);
    EXPECT_EQ(o.NoLogPrint, 15);
    EXPECT_EQ(o.ActivateCount, 16);
    EXPECT_EQ(o.ImageCount, 17);
    EXPECT_EQ(o.ImageNum, 18);
    EXPECT_EQ(o.RaiseCount, 19);
    EXPECT_EQ(o.WalkInFront, 20);
    EXPECT_EQ(o.ViewObjectFile, padded("LADE.VFL", 20));
    EXPECT_EQ(o.ViewObjectText, padded("ZEG", 99) + "Z");
    // The record's data end at byte 725: the filler after it is not data.
    EXPECT_EQ(encodeRecord(o, kObjectsRecordLength).size(), kObjectsRecordLength);
    // Cut to 724 bytes, the last data byte is gone and decoding fails with kErrInputPastEnd. Given
    // only the data length, the record decodes the same as in full.
    EXPECT_EQ(test::errorOf([&] { decodeRecord<ObjectSource>(std::span(b.bytes()).first(724)); }),
              kErrInputPastEnd);
    EXPECT_EQ(decodeRecord<ObjectSource>(std::span(b.bytes()).first(kObjectSourceLength)), o);
}

TEST(ScreenSourceLayout, EveryFieldAtItsOffset) {
    // Background at 0 to 19, Objects at 20, then six arrays of 50 four-byte values, each 200
    // bytes: at 21, 221, 421, 621, 821 and 1021. The step sounds follow at 21 + 6 * 200 = 1221 and
    // 1241.
    RecordBytes b(kScreenRecordLength, 0xEE);
    b.text(0, "GANG.BMP", 20).u8(20, 50);
    for (std::size_t i = 0; i < 50; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        b.i32(21 + 4 * i, 1000 + v).i32(221 + 4 * i, 2000 + v).i32(421 + 4 * i, 3000 + v);
        // ObjectHeight holds negative values to test the sign of the four-byte field.
        b.i32(621 + 4 * i, 4000 + v).i32(821 + 4 * i, -5000 - v).i32(1021 + 4 * i, 6000 + v);
    }
    b.text(1221, "STAP1", 20, '\0').text(1241, "STAP2", 20);

    const auto s = decode<ScreenSource>(b);
    EXPECT_EQ(s.Background, padded("GANG.BMP", 20));
    EXPECT_EQ(s.Objects, 50);
    for (std::size_t i = 0; i < 50; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        EXPECT_EQ(s.ObjectID[i], 1000 + v);
        EXPECT_EQ(s.ObjectX[i], 2000 + v);
        EXPECT_EQ(s.ObjectY[i], 3000 + v);
        EXPECT_EQ(s.ObjectWidth[i], 4000 + v);
        EXPECT_EQ(s.ObjectHeight[i], -5000 - v);
        EXPECT_EQ(s.ObjectReserved[i], 6000 + v);
    }
    EXPECT_EQ(s.StepSound1, padded("STAP1", 20, '\0'));
    EXPECT_EQ(s.StepSound2, padded("STAP2", 20));
    EXPECT_EQ(decodeRecord<ScreenSource>(std::span(b.bytes()).first(kScreenSourceLength)), s);
}

TEST(ViewScreenSourceLayout, EveryFieldAtItsOffset) {
    // Sixteen four-byte values make 64 bytes per array, so the five arrays start at 21, 85, 149,
    // 213 and 277.
    RecordBytes b(kViewScreenRecordLength, 0xEE);
    b.text(0, "BRIEF", 20).u8(20, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        b.i32(21 + 4 * i, 100 + v).i32(85 + 4 * i, 200 + v).i32(149 + 4 * i, 300 + v);
        b.i32(213 + 4 * i, 400 + v).i32(277 + 4 * i, 500 + v);
    }
    const auto s = decode<ViewScreenSource>(b);
    EXPECT_EQ(s.Background, padded("BRIEF", 20));
    EXPECT_EQ(s.Objects, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        EXPECT_EQ(s.ObjectID[i], 100 + v);
        EXPECT_EQ(s.ObjectX[i], 200 + v);
        EXPECT_EQ(s.ObjectY[i], 300 + v);
        EXPECT_EQ(s.ObjectWidth[i], 400 + v);
        EXPECT_EQ(s.ObjectHeight[i], 500 + v);
    }
    EXPECT_EQ(decodeRecord<ViewScreenSource>(std::span(b.bytes()).first(kViewScreenSourceLength)), s);
}

TEST(ScriptLineSourceLayout, EveryFieldAtItsOffset) {
    RecordBytes b(kScriptRecordLength, 0xEE);
    // ListChoice at 0 to 29, ChoiceID at 30 to 33, ObjectReqs at 34, then ObjectReq's 8 * 4 = 32
    // bytes at 35 to 66. ObjectNots follows at 67, which the loop never touches, and ObjectNot
    // runs from 68 to 99.
    b.text(0, "Hallo#2", 30).i32(30, -77).u8(34, 8);
    for (std::size_t i = 0; i < 8; ++i) b.i32(35 + 4 * i, 10 + static_cast<int>(i)).i32(68 + 4 * i, 20 + static_cast<int>(i));
    b.u8(67, 3);
    for (std::size_t k = 0; k < 5; ++k) {
        // Five ObjText of 300 bytes from 100 to 1599, then five UserText from 1600 to 3099.
        b.text(100 + 300 * k, "OBJ" + std::to_string(k), 300, '\0');
        b.text(1600 + 300 * k, "USER" + std::to_string(k), 300);
    }
    // ActivateObject takes four bytes at 3100 and ActivateTimedObject four at 3105. RaiseInfo,
    // ActivateTime, Action, ActionData and ShowItems take one byte each. The 100 ShowItem values
    // fill 3113 to 3512, and LastItem sits at 3513.
    b.i32(3100, -1).u8(3104, 1).i32(3105, 99).u8(3109, 4).u8(3110, 10).u8(3111, 200).u8(3112, 100);
    for (std::size_t i = 0; i < 100; ++i) b.i32(3113 + 4 * i, 5000 + static_cast<int>(i));
    b.u8(3513, 1);

    const auto s = decode<ScriptLineSource>(b);
    EXPECT_EQ(s.ListChoice, padded("Hallo#2", 30));
    EXPECT_EQ(s.ChoiceID, -77);
    EXPECT_EQ(s.ObjectReqs, 8);
    EXPECT_EQ(s.ObjectNots, 3);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(s.ObjectReq[i], 10 + static_cast<int>(i));
        EXPECT_EQ(s.ObjectNot[i], 20 + static_cast<int>(i));
    }
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(s.ObjText[k], padded("OBJ" + std::to_string(k), 300, '\0'));
        EXPECT_EQ(s.UserText[k], padded("USER" + std::to_string(k), 300));
    }
    EXPECT_EQ(s.ActivateObject, -1);
    EXPECT_EQ(s.RaiseInfo, 1);
    EXPECT_EQ(s.ActivateTimedObject, 99);
    EXPECT_EQ(s.ActivateTime, 4);
    EXPECT_EQ(s.Action, 10);
    EXPECT_EQ(s.ActionData, 200);
    EXPECT_EQ(s.ShowItems, 100);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(s.ShowItem[i], 5000 + static_cast<int>(i));
    EXPECT_EQ(s.LastItem, 1);
    EXPECT_EQ(decodeRecord<ScriptLineSource>(std::span(b.bytes()).first(kScriptLineSourceLength)), s);
}

TEST(StripFrameSourceLayout, EveryFieldAtItsOffset) {
    RecordBytes b(kStripRecordLength, 0xEE);
    // StripPicture at 0 to 19 and Texts at 20 to 23. Then come 30 texts of 200 bytes from 24, 30
    // tops of four bytes from 6024, and 30 voices and 30 music names of 20 bytes from 6144 and
    // 6744.
    b.text(0, "PAGINA1.BMP", 20).i32(20, 45);
    for (std::size_t i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        b.text(24 + 200 * i, "Tekst " + n, 200).i32(6024 + 4 * i, 40 + static_cast<int>(i));
        b.text(6144 + 20 * i, "STEM" + n, 20, '\0').text(6744 + 20 * i, "MUZIEK" + n, 20);
    }
    const auto s = decode<StripFrameSource>(b);
    EXPECT_EQ(s.StripPicture, padded("PAGINA1.BMP", 20));
    EXPECT_EQ(s.Texts, 45);
    for (std::size_t i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(s.TalkText[i], padded("Tekst " + n, 200));
        EXPECT_EQ(s.TalkTop[i], 40 + static_cast<int>(i));
        EXPECT_EQ(s.TalkVoice[i], padded("STEM" + n, 20, '\0'));
        EXPECT_EQ(s.TalkMusic[i], padded("MUZIEK" + n, 20));
    }
    EXPECT_EQ(decodeRecord<StripFrameSource>(std::span(b.bytes()).first(kStripFrameSourceLength)), s);
}

TEST(SpeechSourceLayout, NameThenLength) {
    // Leading blanks in the name are kept when decoding.
    const auto s = decode<SpeechSource>(RecordBytes(kSpeechRecordLength, 0xEE).text(0, "  Hallo", 20).i32(20, 1830));
    EXPECT_EQ(s.SpeechName, padded("  Hallo", 20));
    EXPECT_EQ(s.SpeechLength, 1830);
}

// ---- every kind through its description and back, as files ----

ObjectSource sampleObject(int n) {
    // Each n gives a distinct name and ID, so records swapped in a list file would not compare
    // equal. RaiseData alternates signs.
    ObjectSource o;
    o.ObjectName = padded("Object " + std::to_string(n), 30);
    o.ObjectID = 100 + n;
    o.Images = 3;
    for (std::size_t i = 0; i < o.ImageFile.size(); ++i) o.ImageFile[i] = padded("B" + std::to_string(i), 20);
    o.RaiseData = {1, -2, 3, -4, 5, -6, 7, -8, 9, -10};
    o.ActivateObject = -1;
    o.ActivateTimedObject = 7;
    o.Action = 6;
    o.ActionData = padded("PRAAT.SCP", 20);
    o.EffectData = padded("ZEG", 100);
    o.MousePointer = 9;
    o.WalkInFront = 1;
    o.ViewObjectFile = padded("", 20);
    o.ViewObjectText = padded("KIJK", 100);
    return o;
}

// Writes the list, checks that the file holds one record per element plus the count record, then
// reads each element back. For three objects the file is 4 records long; an empty list leaves only
// the count record.
template <class R>
void expectListRoundTrip(const std::vector<R>& elements, std::size_t recordLength) {
    test::TempDir dir;
    const std::string path = dir.path("LIST.DAT");
    writeRecordFile(path, encodeListFile(elements, recordLength));
    EXPECT_EQ(fileLength(path), static_cast<std::int64_t>(recordLength * (elements.size() + 1)));
    const RecordListFile file(path, recordLength);
    ASSERT_EQ(file.count(), static_cast<std::int32_t>(elements.size()));
    EXPECT_EQ(file.elementsHeld(), static_cast<std::int64_t>(elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i) EXPECT_EQ(file.element<R>(static_cast<std::int64_t>(i)), elements[i]);
}

TEST(LevelFileRoundTrip, EveryKindReadsBackWhatWasWritten) {
    expectListRoundTrip<ObjectSource>({sampleObject(1), sampleObject(2), sampleObject(3)}, kObjectsRecordLength);

    // Texts as they read back: full width.
    ScriptLineSource blank;
    blank.ListChoice = padded("", 30);
    for (auto& t : blank.ObjText) t = padded("", 300);
    for (auto& t : blank.UserText) t = padded("", 300);
    ScriptLineSource line = blank;
    line.ListChoice = padded("Wie ben jij?", 30);
    line.ObjectReqs = 2;
    // Only the first two entries are given; the other six stay zero.
    line.ObjectReq = {5, 6};
    line.ObjText[4] = padded("SPREEK4", 300);
    line.UserText[0] = padded("ANTWOORD", 300);
    line.ShowItems = 1;
    // ShowItem[99] is set beyond ShowItems 1. Writing and reading keep it, so the zeroing beyond a
    // count is the compiler's work, not the codec's.
    line.ShowItem[99] = 3;
    expectListRoundTrip<ScriptLineSource>({line, blank}, kScriptRecordLength);

    StripFrameSource page;
    page.StripPicture = padded("P1.BMP", 20);
    page.Texts = 1;
    for (auto& t : page.TalkText) t = padded("", 200);
    for (auto& t : page.TalkVoice) t = padded("", 20);
    for (auto& t : page.TalkMusic) t = padded("", 20);
    page.TalkText[0] = padded("Er was eens...", 200);
    page.TalkTop[0] = 60;
    expectListRoundTrip<StripFrameSource>({page, page}, kStripRecordLength);

    expectListRoundTrip<SpeechSource>({{padded("HALLO", 20), 1200}, {padded("DAG", 20), 0}}, kSpeechRecordLength);
    // An empty list writes and reads back as a count of zero.
    expectListRoundTrip<SpeechSource>({}, kSpeechRecordLength);

    test::TempDir dir;
    // Aggregate order follows the fields: Background, Objects, then the six slot arrays, whose
    // entries beyond the second stay zero, then the two step sounds.
    ScreenSource screen{padded("GANG", 20), 2, {7, 8}, {1, 2}, {3, 4}, {5, 6}, {600, 9}, {10, 11},
                        padded("STAP", 20), padded("", 20)};
    writeRecordFile(dir.path("#GANG.SCN"), encodeSingleRecordFile(screen, kScreenRecordLength));
    // A single-record file is exactly one record long, with no count record in front.
    EXPECT_EQ(fileLength(dir.path("#GANG.SCN")), static_cast<std::int64_t>(kScreenRecordLength));
    EXPECT_EQ(readSingleRecordFile<ScreenSource>(dir.path("#GANG.SCN"), kScreenRecordLength), screen);

    ViewScreenSource view{padded("BRIEF", 20), 1, {42}, {10}, {20}, {30}, {40}};
    writeRecordFile(dir.path("BRIEF.VFL"), encodeSingleRecordFile(view, kViewScreenRecordLength));
    EXPECT_EQ(readSingleRecordFile<ViewScreenSource>(dir.path("BRIEF.VFL"), kViewScreenRecordLength), view);
}

TEST(LevelFileRoundTrip, WritingPadsTextsWithBlanksAndCutsThem) {
    // A 34-character name is cut to its first 20 characters when encoded.
    SpeechSource speech{"EEN_HEEL_LANGE_NAAM_VAN_EEN_SPRAAK", 5};
    const Bytes bytes = encodeRecord(speech, kSpeechRecordLength);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "EEN_HEEL_LANGE_NAAM_");
    speech.SpeechName = "JA";
    const Bytes shortName = encodeRecord(speech, kSpeechRecordLength);
    // A short name is padded with blanks to the 20-byte width.
    EXPECT_EQ(std::string(shortName.begin(), shortName.begin() + 20), padded("JA", 20));
}

// ---- a bad list file names the file and the record ----

TEST(BadListFile, ACutRecordOrAMissingCountNamesTheFileAndTheRecord) {
    test::TempDir dir;
    const std::string path = dir.path("OBJECTS.DAT");
    const auto descriptionOf = test::errorTextOf;
    const std::vector<ObjectSource> objects{sampleObject(1), sampleObject(2)};
    const Bytes full = encodeListFile(objects, kObjectsRecordLength);

    // A last record without its filler is normal.
    dir.write("OBJECTS.DAT", std::string(full.begin(), full.begin() + 2 * 1200 + 725));
    // The count record and record 2 are whole, and record 3 ends at its 725 data bytes without the
    // filler; element 1 still reads as written.
    EXPECT_EQ(RecordListFile(path, kObjectsRecordLength).element<ObjectSource>(1), objects[1]);

    // One byte short of the data. Element 1 is record 3 in the file's numbering, since the count
    // is record 1, and the message gives the 724 bytes found.
    dir.write("OBJECTS.DAT", std::string(full.begin(), full.begin() + 2 * 1200 + 724));
    EXPECT_EQ(descriptionOf([&] { RecordListFile(path, kObjectsRecordLength).element<ObjectSource>(1); }),
              "62 Input past end of file in " + path + ": record 3 ends after 724 bytes, before its fields do");

    // Only the count record is left. Element 0 would be record 2, and the file holds 1 record.
    dir.write("OBJECTS.DAT", std::string(full.begin(), full.begin() + 1200));
    EXPECT_EQ(descriptionOf([&] { RecordListFile(path, kObjectsRecordLength).element<ObjectSource>(0); }),
              "62 Input past end of file in " + path + ": record 2 is missing (the file holds 1)");

    // Two bytes are fewer than the count needs, so count() reports the count cut short.
    dir.write("OBJECTS.DAT", "ab");
    EXPECT_EQ(descriptionOf([&] { RecordListFile(path, kObjectsRecordLength).count(); }),
              "62 Input past end of file in " + path + ": the count in record 1 is cut short");

    // An empty file has no count record at all.
    dir.write("OBJECTS.DAT", "");
    EXPECT_EQ(descriptionOf([&] { RecordListFile(path, kObjectsRecordLength).count(); }),
              "62 Input past end of file in " + path + ": record 1 is missing (the file holds 0)");
    // A file that does not exist fails when the RecordListFile is constructed, with
    // kErrFileNotFound.
    EXPECT_EQ(test::errorOf([&] { RecordListFile(dir.path("NONE.DAT"), kObjectsRecordLength); }), kErrFileNotFound);
}

TEST(BadListFile, BytesHeldInMemoryReadAsTheirFile) {
    test::TempDir dir;
    const std::string path = dir.path("OBJECTS.DAT");
    // The same two-object list as above, held in memory.
    const Bytes full = encodeListFile(std::vector<ObjectSource>{sampleObject(1), sampleObject(2)}, kObjectsRecordLength);
    // The count, the records held and the second object's name, or the
    // first error with the file's name in it made "<file>".
    const auto outcome = [](const RecordListFile& file, const std::string& name) {
        try {
            return std::to_string(file.count()) + " " + std::to_string(file.elementsHeld()) + " " +
                   file.element<ObjectSource>(1).ObjectName;
        } catch (const RuntimeError& e) {
            std::string text = e.description();
            const std::size_t at = text.find(name);
            return at == std::string::npos ? "unnamed: " + text : text.replace(at, name.size(), "<file>");
        }
    };
    // The same cuts as the test above: full, without the last filler, one byte short, the count
    // record only, two bytes and empty.
    for (const std::size_t size : {full.size(), std::size_t{2 * 1200 + 725}, std::size_t{2 * 1200 + 724},
                                   std::size_t{1200}, std::size_t{2}, std::size_t{0}}) {
        SCOPED_TRACE(size);
        const std::span<const std::uint8_t> bytes(full.data(), size);
        dir.write("OBJECTS.DAT", std::string(bytes.begin(), bytes.end()));
        // The reader over memory, named HELD.DAT, must give the same count, records held, name or
        // error as the reader over the written file.
        EXPECT_EQ(outcome(RecordListFile("HELD.DAT", bytes, kObjectsRecordLength), "HELD.DAT"),
                  outcome(RecordListFile(path, kObjectsRecordLength), path));
    }
}

// ---- the fields by name: each list holds every field of its codec ----

// The bytes of a record object that a run of its codec, or of its list of
// fields, reads: [begin, end) of each member, in order.
struct MemoryRange {
    const void* begin;
    const void* end;
};

// The range spans `count` elements of T from `data`, so its end is one past the last element.
template <class T>
MemoryRange rangeOf(const T* data, std::size_t count) {
    return {data, data + count};
}

// Passed to a codec in place of a reader or writer. Each call records the address range of the
// member it is handed rather than moving bytes, so the ranges come out in the codec's order.
class RangeRecorder {
public:
    std::vector<MemoryRange> ranges;

    // Width and padding are ignored: only where the field lives matters here.
    void text(std::string& s, std::size_t /*width*/, char /*pad*/ = ' ') { ranges.push_back(rangeOf(&s, 1)); }
    void varText(std::string& s) { ranges.push_back(rangeOf(&s, 1)); }
    void u8(std::uint8_t& n) { ranges.push_back(rangeOf(&n, 1)); }
    void i16(std::int16_t& n) { ranges.push_back(rangeOf(&n, 1)); }
    void i32(std::int32_t& n) { ranges.push_back(rangeOf(&n, 1)); }
    // An array handed over as a span is recorded as one range covering all its elements.
    void u8s(std::span<std::uint8_t> n) { ranges.push_back(rangeOf(n.data(), n.size())); }
    void i16s(std::span<std::int16_t> n) { ranges.push_back(rangeOf(n.data(), n.size())); }
    void i32s(std::span<std::int32_t> n) { ranges.push_back(rangeOf(n.data(), n.size())); }
};

// Every field that `fields` lists is read by the codec, as a whole and in
// the codec's order (an array of texts read text by text), and the codec
// reads nothing the list leaves out.
template <class R>
void expectFieldsHeldToCodec() {
    // The record's values do not matter; only the addresses of its members are recorded.
    R record{};
    RangeRecorder codecRanges;
    codec(codecRanges, record);
    std::vector<std::string> names;
    std::vector<MemoryRange> listed;
    // `fields` hands over each member by name. An array member is recorded as one range over the
    // whole array.
    fields(
        [&](std::string_view name, auto& member) {
            names.emplace_back(name);
            listed.push_back(rangeOf(&member, 1));
        },
        record);
    std::size_t next = 0;
    const auto bytes = [](const void* p) { return static_cast<const char*>(p); };
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_LT(next, codecRanges.ranges.size()) << "the codec reads no such field";
        // Each listed field must begin exactly where the codec's next read begins; a field listed
        // out of the codec's order fails here.
        EXPECT_EQ(codecRanges.ranges[next].begin, listed[i].begin) << "not where the codec reads next";
        // Takes every codec read that falls inside the listed member. An array of 20 texts read
        // one text at a time gives 20 ranges, all within the one listed range.
        while (next < codecRanges.ranges.size() && bytes(codecRanges.ranges[next].begin) < bytes(listed[i].end)) {
            EXPECT_GE(bytes(codecRanges.ranges[next].begin), bytes(listed[i].begin));
            EXPECT_LE(bytes(codecRanges.ranges[next].end), bytes(listed[i].end));
            ++next;
        }
    }
    // Reads left over after the last listed field belong to no listed field.
    EXPECT_EQ(next, codecRanges.ranges.size()) << "the codec reads a field that the list leaves out";
}

TEST(RecordFields, EachKindListsTheFieldsOfItsCodec) {
    expectFieldsHeldToCodec<ObjectSource>();
    expectFieldsHeldToCodec<ScreenSource>();
    expectFieldsHeldToCodec<ViewScreenSource>();
    expectFieldsHeldToCodec<ScriptLineSource>();
    expectFieldsHeldToCodec<StripFrameSource>();
    // The saved game's global record is held to its codec in the same way.
    expectFieldsHeldToCodec<SaveGlobalRecord>();
}

TEST(CheckFileValue, NamesTheFieldAndItsRange) {
    // The range 0 to 20 includes 20, so Images 20 raises nothing and the error text is empty.
    EXPECT_EQ(test::errorTextOf([] { checkFileValue("X.DAT", "Images", 20, 0, 20); }), "");
    // One past the range gives error 9, with the file, the field, its value and the range named.
    EXPECT_EQ(test::errorTextOf([] { checkFileValue("X.DAT", "Images", 21, 0, 20); }),
              "9 Subscript out of range in X.DAT: Images is 21, outside 0 to 20");
}

}  // namespace
}  // namespace qf
