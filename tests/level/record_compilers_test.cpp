// The record compilers: what each field becomes, the counts at and above
// their lists' sizes, and the fatal reports that name the field.
#include <gtest/gtest.h>

#include "core/log.h"
#include "level/compile_context.h"
#include "level/formats/record_list_file.h"
#include "level/object_compiler.h"
#include "level/screen_compiler.h"
#include "level/script_compiler.h"
#include "platform/gfx/bmp.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/error.h"
#include "tests/level/level_fixture.h"
#include "tests/level/record_bytes.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using test::padded;

// Each test starts from a level prepared with the default command line. Tests that need another
// command line, such as -NOERRHANDLE or -godmode, call prepareLevel again inside the test before
// compiling.
class CompilerTest : public test::LevelTest {
protected:
    CompilerTest() { prepareLevel(); }

    // Runs a compile that is to end the program in the fatal report.
    void expectFatal(const std::function<void()>& compile, const std::string& description,
                     const std::string& source) {
        // The compile must end the program with exit code 1. The error number is pinned to "9"
        // here, so only the subscript-out-of-range reports go through this helper; the look-up
        // failure with number 5 is checked by hand in its own test.
        EXPECT_EQ(exitCodeOf(compile), 1);
        const Report r = report();
        EXPECT_EQ(r.description, description);
        EXPECT_EQ(r.number, "9");
        EXPECT_EQ(r.source, source);
    }
};

// The name's padding of 21 zero bytes as the log shows it.
std::string shownNulPadding() {
    // "Sleutel#1" has 9 characters and objectSource pads it to 30 with NUL bytes, which leaves 30
    // - 9 = 21 NULs. Each NUL reaches the report's source escaped as the four characters \x00, so
    // the expected source ends with 21 of them.
    std::string shown;
    for (int i = 0; i < 21; ++i) shown += "\\x00";
    return shown;
}
const std::string kShownNulPadding = shownNulPadding();

// Fills every one of the 20 ImageFile slots, whatever `images` says, so that the tests can see the
// compiler empty the slots beyond Images. ActionData is padded with NULs and EffectData with
// blanks, so each keeps its own padding through the compile. ImageCount is left at 0 so that
// ImageDelay is used in its place.
ObjectSource objectSource(std::uint8_t images) {
    ObjectSource o;
    o.ObjectName = padded("Sleutel#1", 30, '\0');
    o.ObjectID = 17;
    o.Images = images;
    // Slot i is named "S<i>.BMP" and padded with blanks to 20: S0.BMP through S19.BMP.
    for (std::size_t i = 0; i < o.ImageFile.size(); ++i) o.ImageFile[i] = padded("S" + std::to_string(i) + ".BMP", 20);
    o.ImageDelay = 5;
    o.ActionData = padded("KAMER", 20, '\0');
    o.EffectData = padded("ZEG", 100);
    o.ViewObjectFile = padded("LADE.VFL", 20);
    o.ViewObjectText = padded("", 100, '\0');
    o.RaiseDatas = 2;
    o.RaiseData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A negative ActivateObject checks that the sign of the 32-bit value survives the copy.
    o.ActivateObject = -1;
    o.ActivateTimedObject = 33;
    o.Action = 2;
    o.MousePointer = 255;
    o.ActivateCount = 1;
    o.ImageNum = 2;
    o.RaiseCount = 3;
    o.WalkInFront = 1;
    return o;
}

TEST_F(CompilerTest, ObjectFieldsAreTrimmedCopiedOrKeptAtFullWidth) {
    // Compiling only copies and trims the fields; no picture is loaded yet, as GraphicsLoaded,
    // Image, MaskImage and InvPicture below show.
    const ObjectRecord r = CompileObject(objectSource(2), "GRAPHICS.GRP");
    EXPECT_EQ(r.ObjectName, "Sleutel#1");
    EXPECT_EQ(r.ObjectID, 17);
    EXPECT_EQ(r.Images, 2);
    EXPECT_EQ(r.ImageFile[0], "S0.BMP");
    EXPECT_EQ(r.ImageFile[1], "S1.BMP");
    // Only the first Images = 2 names are kept; slots 2 to 19 come out empty even though the
    // source named them S2.BMP to S19.BMP.
    for (std::size_t i = 2; i < 20; ++i) EXPECT_EQ(r.ImageFile[i], "") << i;  // beyond Images: empty
    // The name and the image files are trimmed, but ActionData, EffectData and the view object
    // fields keep their full width with their own padding.
    EXPECT_EQ(r.ActionData, padded("KAMER", 20, '\0'));
    EXPECT_EQ(r.EffectData, padded("ZEG", 100));
    EXPECT_EQ(r.ViewObjectFile, padded("LADE.VFL", 20));
    EXPECT_EQ(r.ViewObjectText, std::string(100, '\0'));
    EXPECT_EQ(r.RaiseDatas, 2);
    EXPECT_EQ(r.RaiseData[9], 10);  // all ten, whatever RaiseDatas says
    EXPECT_EQ(r.ActivateObject, -1);
    EXPECT_EQ(r.ActivateTimedObject, 33);
    EXPECT_EQ(r.MousePointer, 255);
    // The source's ImageCount is 0, so the compiled ImageCount takes ImageDelay, which is 5.
    EXPECT_EQ(r.ImageCount, 5);  // 0 takes ImageDelay
    EXPECT_EQ(r.ActivateCount, 1);
    EXPECT_EQ(r.ImageNum, 2);
    EXPECT_EQ(r.RaiseCount, 3);
    EXPECT_EQ(r.WalkInFront, 1);
    EXPECT_EQ(r.GraphicsLoaded, 0);
    EXPECT_EQ(r.NoTransparency, 0);
    EXPECT_EQ(r.InInventory, 0);
    EXPECT_EQ(r.Image[0], nullptr);
    EXPECT_EQ(r.MaskImage[0], nullptr);
    EXPECT_EQ(r.InvPicture, nullptr);

    // With ImageCount 3 set, the compiled value stays 3 rather than ImageDelay's 5. With Images 0,
    // all twenty names come out empty.
    ObjectSource counting = objectSource(0);
    counting.ImageCount = 3;
    EXPECT_EQ(CompileObject(counting, "").ImageCount, 3);
    for (const auto& name : CompileObject(counting, "").ImageFile) EXPECT_EQ(name, "");
}

TEST_F(CompilerTest, ObjectWithTwentyImagesCompilesAndTwentyOneIsFatal) {
    // Twenty images is the full list, so the last slot S19.BMP is kept.
    const ObjectRecord r = CompileObject(objectSource(20), "");
    EXPECT_EQ(r.ImageFile[19], "S19.BMP");
    // Images 21 is one past the 20-slot list. The description gives the count and the list size,
    // and the source names ImageFile(20), the first index past the list, followed by the object's
    // name with its NUL padding still on.
    expectFatal([] { CompileObject(objectSource(21), ""); },
                "Error while compiling Object Structure: Subscript out of range: Images is 21, the list holds 20",
                "proQuillory:Property ImageFile(20), Object: Sleutel#1" + kShownNulPadding);
}

TEST_F(CompilerTest, ObjectErrorsReachTheCallerUnderNoErrHandleAndNameTheRecordInALoad) {
    // With -NOERRHANDLE the error is not reported. It comes back to the caller as kErrSubscript
    // and the program keeps running.
    prepareLevel("-QFLOADER -NOERRHANDLE");
    EXPECT_EQ(test::errorOf([] { CompileObject(objectSource(21), ""); }), kErrSubscript);

    prepareLevel();
    expectFatal(
        [] {
            // While this scope lives, a fatal description gains the file and record number in
            // brackets; the source stays as without the scope.
            CompilingRecordScope where("C:\\GAME\\DEEL1\\OBJECTS.DAT", 7);
            CompileObject(objectSource(30), "");
        },
        "Error while compiling Object Structure: Subscript out of range: Images is 30, the list holds 20 "
        "(C:\\GAME\\DEEL1\\OBJECTS.DAT, record 7)",
        "proQuillory:Property ImageFile(20), Object: Sleutel#1" + kShownNulPadding);
}

// Only action 9 changes, and only when the godmode switch is given. The lower-case switch turns 9
// into 0, while 8 and 10 stay as they are under the upper-case switch.
TEST_F(CompilerTest, GodModeTurnsOnlyActionNineToZero) {
    struct Case {
        const char* commandLine;
        std::uint8_t action;
        std::uint8_t compiled;
    };
    for (const Case& c : {Case{"-QFLOADER", 9, 9}, Case{"-QFLOADER -godmode", 9, 0}, Case{"-QFLOADER -GODMODE", 8, 8},
                          Case{"-QFLOADER -GODMODE", 10, 10}}) {
        // Each case prepares the level afresh with its own command line, so no case sees the
        // switch of the one before.
        prepareLevel(c.commandLine);
        ObjectSource o = objectSource(0);
        o.Action = c.action;
        EXPECT_EQ(CompileObject(o, "").Action, c.compiled) << c.commandLine << " " << int(c.action);
    }
}

TEST_F(CompilerTest, NoLogPrintOneWritesTheWarning) {
    // Three compiles, with NoLogPrint 0, 1 and 2, yield the single warning line below, so only the
    // value 1 writes it.
    for (std::uint8_t value : {0, 1, 2}) {
        ObjectSource o = objectSource(0);
        o.NoLogPrint = value;
        CompileObject(o, "");
    }
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              FormatLogLine("CompileObject:", "\tWARNING: Object 'Sleutel#1' will not print his "
                                                              "events to the log !")}));
}

// ---- screens and view screens ----

ScreenSource screenSource(std::uint8_t objects) {
    // All 50 slots carry distinct values, so any value the compiler keeps beyond Objects would
    // show. ObjectReserved is 77 in every slot, so the compiler's zeroing of it can be seen. The
    // IDs run from 100 upward to match the entries that addObjects makes.
    ScreenSource s;
    s.Background = padded("GANG.BMP", 20, '\0');
    s.Objects = objects;
    for (std::size_t i = 0; i < 50; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        s.ObjectID[i] = 100 + v;
        s.ObjectX[i] = 10 + v;
        s.ObjectY[i] = 20 + v;
        s.ObjectWidth[i] = 30 + v;
        s.ObjectHeight[i] = 600;
        s.ObjectReserved[i] = 77;
    }
    s.StepSound1 = padded("STAP1", 20);
    s.StepSound2 = padded("STAP2", 20, '\0');
    return s;
}

// Registers objects under the keys "cID100", "cID101", and so on. The screen compiler looks up
// each used slot's ObjectID here, so a slot whose ID has no entry ends in the look-up's fatal
// report.
void addObjects(int count) {
    for (int i = 0; i < count; ++i) ObjectsCollection.add("Obj" + std::to_string(i), "cID" + std::to_string(100 + i));
}

TEST_F(CompilerTest, ScreenCopiesItsSlotsAndDropsWhatLiesBeyond) {
    addObjects(3);
    const ScreenRecord r = CompileScreen(screenSource(3), "");
    // The background name loses its NUL padding and gains a leading '#'.
    EXPECT_EQ(r.Background, "#GANG.BMP");
    EXPECT_EQ(r.Objects, 3);
    for (std::size_t i = 0; i < 50; ++i) {
        const bool used = i < 3;
        const auto v = static_cast<std::int32_t>(i);
        EXPECT_EQ(r.ObjectID[i], used ? 100 + v : 0);
        EXPECT_EQ(r.ObjectX[i], used ? 10 + v : 0);
        EXPECT_EQ(r.ObjectY[i], used ? 20 + v : 0);
        EXPECT_EQ(r.ObjectWidth[i], used ? 30 + v : 0);
        EXPECT_EQ(r.ObjectHeight[i], used ? 600 : 0);
        // ObjectReserved is zero in every slot, including the three slots in use.
        EXPECT_EQ(r.ObjectReserved[i], 0);
    }
    EXPECT_EQ(r.StepSound1, padded("STAP1", 20));
    EXPECT_EQ(r.StepSound2, padded("STAP2", 20, '\0'));
    EXPECT_EQ(r.OnScreen, 0);
    EXPECT_EQ(r.HasMask, 0);
    EXPECT_EQ(r.MaskPicture, nullptr);

    // No slots, no look-ups: an empty collection is no error.
    ObjectsCollection.clear();
    // With Objects 0 no slot is looked up, so the cleared collection causes no error.
    EXPECT_EQ(CompileScreen(screenSource(0), "").ObjectID[0], 0);

    ScreenSource longName = screenSource(0);
    // A 20-character name with no padding is kept whole, giving 21 characters with the '#'.
    longName.Background = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(CompileScreen(longName, "").Background, "#ABCDEFGHIJKLMNOPQRST");
}

TEST_F(CompilerTest, ScreenWithFiftySlotsCompilesAndFiftyOneIsFatal) {
    addObjects(50);
    // Slot 49 carries ID 100 + 49 = 149, which addObjects(50) registered.
    EXPECT_EQ(CompileScreen(screenSource(50), "").ObjectID[49], 149);
    // Unlike the object and view screen reports, this description has no "Error while compiling"
    // prefix, and the source names the field without an index.
    expectFatal([] { CompileScreen(screenSource(51), ""); }, "Subscript out of range: Objects is 51, the list holds 50",
                "proQuillory:Property ObjectID");
}

TEST_F(CompilerTest, AScreenSlotWithAnUnknownObjectStopsInTheLookUp) {
    addObjects(1);
    // Two slots but only one registered object: slot 1's ID 101 has no entry. The report has
    // number 5, not 9, which is why expectFatal is not used.
    EXPECT_EQ(exitCodeOf([] { CompileScreen(screenSource(2), ""); }), 1);
    EXPECT_EQ(report().number, "5");
    EXPECT_EQ(report().source, "proQuillory:GetObjectIDIndex (ObjectID = 101)");
    // The hint's line break is shown in the report's one log line.
    EXPECT_EQ(report().description,
              "Invalid procedure call or argument\\x0AThis error may occur when the current object does not exist !");
}

TEST_F(CompilerTest, ViewScreenWithSixteenSlotsCompilesAndSeventeenIsFatal) {
    // Slot i holds ID 500 + i and a height of 4 * i, so slot 15 gives 515 and 60.
    ViewScreenSource s;
    s.Background = padded("BRIEF", 20);
    s.Objects = 16;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        s.ObjectID[i] = 500 + v;
        s.ObjectX[i] = v;
        s.ObjectY[i] = 2 * v;
        s.ObjectWidth[i] = 3 * v;
        s.ObjectHeight[i] = 4 * v;
    }
    const ViewScreenRecord r = CompileViewScreen(s, "");
    EXPECT_EQ(r.Background, "#BRIEF");
    EXPECT_EQ(r.Objects, 16);
    EXPECT_EQ(r.ObjectID[15], 515);
    EXPECT_EQ(r.ObjectHeight[15], 60);
    EXPECT_EQ(r.OnScreen, 0);

    // With Objects 2, slot 2 comes out zero although the source holds 502 there.
    s.Objects = 2;
    EXPECT_EQ(CompileViewScreen(s, "").ObjectID[2], 0);
    // 17 is one past the 16-slot list; this report names ObjectHeight as its field.
    s.Objects = 17;
    expectFatal([&] { CompileViewScreen(s, ""); },
                "Error while compiling View Screen Structure: Subscript out of range: Objects is 17, the list holds 16",
                "proQuillory:Property ObjectHeight");
}

// ---- scripts and strips ----

ScriptLineSource scriptSource() {
    // All eight ObjectReq and ObjectNot entries and all 100 ShowItem entries (1 to 100) are
    // filled, so the counts 2, 1 and 3 leave the rest for the compiler to zero. ObjText is padded
    // with NULs and UserText with blanks.
    ScriptLineSource s;
    s.ListChoice = padded("Wie ben jij?#1", 30);
    s.ChoiceID = 4;
    s.ObjectReqs = 2;
    s.ObjectNots = 1;
    s.ShowItems = 3;
    for (std::size_t i = 0; i < 8; ++i) {
        s.ObjectReq[i] = 10 + static_cast<int>(i);
        s.ObjectNot[i] = 20 + static_cast<int>(i);
    }
    for (std::size_t i = 0; i < 100; ++i) s.ShowItem[i] = 1 + static_cast<int>(i);
    for (std::size_t k = 0; k < 5; ++k) {
        s.ObjText[k] = padded("PARTNER" + std::to_string(k), 300, '\0');
        s.UserText[k] = padded("IK" + std::to_string(k), 300);
    }
    s.ActivateObject = -1;
    s.RaiseInfo = 1;
    s.ActivateTimedObject = 8;
    s.ActivateTime = 2;
    s.Action = 10;
    s.ActionData = 250;
    s.LastItem = 1;
    return s;
}

TEST_F(CompilerTest, ScriptItemKeepsItsTextsAndZeroesEntriesBeyondTheCounts) {
    const ScriptItem r = CompileScript(scriptSource(), "");
    EXPECT_EQ(r.ListChoice, padded("Wie ben jij?#1", 30));
    EXPECT_EQ(r.ChoiceID, 4);
    EXPECT_EQ(r.ObjectReqs, 2);
    // ObjectReqs is 2, so 10 and 11 are kept and the other six entries come out zero.
    EXPECT_EQ(r.ObjectReq, (std::array<std::int32_t, 8>{10, 11, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.ObjectNots, 1);
    EXPECT_EQ(r.ObjectNot, (std::array<std::int32_t, 8>{20, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.ShowItems, 3);
    // ShowItem[2] is 1 + 2 = 3 from the source; index 3 is beyond ShowItems = 3 and comes out
    // zero.
    EXPECT_EQ(r.ShowItem[2], 3);
    EXPECT_EQ(r.ShowItem[3], 0);
    // The script texts keep their full width and their padding, unlike the trimmed object names.
    EXPECT_EQ(r.ObjText[4], padded("PARTNER4", 300, '\0'));
    EXPECT_EQ(r.UserText[0], padded("IK0", 300));
    EXPECT_EQ(r.ActivateObject, -1);
    EXPECT_EQ(r.RaiseInfo, 1);
    EXPECT_EQ(r.ActivateTimedObject, 8);
    EXPECT_EQ(r.ActivateTime, 2);
    EXPECT_EQ(r.Action, 10);
    EXPECT_EQ(r.ActionData, 250);
    EXPECT_EQ(r.LastItem, 1);
}

TEST_F(CompilerTest, ScriptCountsAtTheirListsCompileAndOneMoreIsFatal) {
    // Counts equal to the list sizes keep every entry: ObjectReq[7] = 10 + 7, ObjectNot[7] = 20 +
    // 7, ShowItem[99] = 1 + 99.
    ScriptLineSource full = scriptSource();
    full.ObjectReqs = 8;
    full.ObjectNots = 8;
    full.ShowItems = 100;
    const ScriptItem r = CompileScript(full, "");
    EXPECT_EQ(r.ObjectReq[7], 17);
    EXPECT_EQ(r.ObjectNot[7], 27);
    EXPECT_EQ(r.ShowItem[99], 100);

    // Each case picks one count through a pointer to member, sets it one above its list's size and
    // gives the names the report must carry.
    struct Case {
        std::uint8_t ScriptLineSource::*count;
        std::uint8_t value;
        const char* countName;
        const char* field;
        int size;
    };
    for (const Case& c : {Case{&ScriptLineSource::ObjectReqs, 9, "ObjectReqs", "ObjectReq", 8},
                          Case{&ScriptLineSource::ObjectNots, 9, "ObjectNots", "ObjectNot", 8},
                          Case{&ScriptLineSource::ShowItems, 101, "ShowItems", "ShowItem", 100}}) {
        ScriptLineSource s = scriptSource();
        // Sets only the chosen count; the other two keep scriptSource's values of 1 to 3, which
        // fit their lists.
        s.*c.count = c.value;
        // For the first case the description ends "ObjectReqs is 9, the list holds 8" and the
        // source is "proQuillory:Property ObjectReq", with no index.
        expectFatal([&] { CompileScript(s, ""); },
                    std::string("Error while compiling Script Structure: Subscript out of range: ") + c.countName +
                        " is " + std::to_string(c.value) + ", the list holds " + std::to_string(c.size),
                    std::string("proQuillory:Property ") + c.field);
    }
}

// Writes the ENDDEEL package into the level folder, holding one 4 x 3 picture named EIND1.BMP.
class StripCompilerTest : public CompilerTest {
protected:
    StripCompilerTest() {
        writePackage(levelPath("ENDDEEL.GRP"), levelPath("ENDDEEL.DAT"),
                     {{"EIND1.BMP", encodeBmp(Surface(4, 3, 0x336699))}});
    }
    // The strip compiler is given this full package path built on AppDir; the tests expect it to
    // reach the package that the constructor wrote through levelPath.
    std::string package() const { return AppDir + "DEEL1\\ENDDEEL.GRP"; }

    // All 30 texts are filled whatever `texts` says. Voices are padded with NULs and music names
    // with blanks, so the trimming of both paddings can be seen.
    static StripFrameSource page(std::int32_t texts) {
        StripFrameSource s;
        s.StripPicture = padded("EIND1.BMP", 20);
        s.Texts = texts;
        for (std::size_t i = 0; i < 30; ++i) {
            s.TalkText[i] = padded("Regel " + std::to_string(i), 200);
            s.TalkTop[i] = 40 + static_cast<int>(i);
            s.TalkVoice[i] = padded("STEM" + std::to_string(i), 20, '\0');
            s.TalkMusic[i] = padded("", 20);
        }
        return s;
    }
};

TEST_F(StripCompilerTest, APageLoadsItsPictureAndAllThirtyTextsWhateverTextsSays) {
    // Texts is 2, yet entry 29 is copied. The text and voice are trimmed of their padding, and
    // TalkTop is 40 + 29 = 69.
    const StripFrame r = CompileStrip(page(2), package());
    ASSERT_TRUE(r.StripPicture);
    EXPECT_EQ(r.StripPicture.width(), 4);
    // (3, 2) is the last pixel of the 4 x 3 picture.
    EXPECT_EQ(r.StripPicture.picture()->pixel(3, 2), 0x336699U);
    EXPECT_EQ(r.Texts, 2);
    EXPECT_EQ(r.TalkText[29], "Regel 29");
    EXPECT_EQ(r.TalkTop[29], 69);
    EXPECT_EQ(r.TalkVoice[29], "STEM29");
    EXPECT_EQ(r.TalkMusic[0], "");
    // A Texts of 45, more than the 30 entries, compiles and is kept as given.
    EXPECT_EQ(CompileStrip(page(45), package()).Texts, 45);
}

TEST_F(StripCompilerTest, ALooseFileBesideThePackageComesFirst) {
    // A 2 x 2 picture saved loose in the level folder is used in place of the 4 x 3 one in the
    // package.
    saveBmp(Surface(2, 2, 0xFF0000), levelPath("EIND1.BMP"));
    EXPECT_EQ(CompileStrip(page(0), package()).StripPicture.width(), 2);
}

TEST_F(StripCompilerTest, AMissingPictureIsReportedByTheExtraction) {
    StripFrameSource s = page(0);
    s.StripPicture = padded("GEEN.BMP", 20);
    EXPECT_EQ(exitCodeOf([&] { CompileStrip(s, package()); }), 1);
    // rfind at position 0 only tests that the source starts with this text; the package path and
    // picture name after it are not pinned.
    EXPECT_EQ(report().source.rfind("proQuillory:VQRFEV32.dll:ExtractPicture, ", 0), 0U) << report().source;
}

// ---- a level written through the descriptions, read back and compiled ----

TEST_F(CompilerTest, ALevelWrittenThroughTheDescriptionsCompilesAsItWasDescribed) {
    // The second object is "Deur" with ID 100, the ID that slot 0 of screenSource(1) refers to.
    // Its name is given without padding, so writing must pad it.
    const std::vector<ObjectSource> objects{objectSource(1), [] {
                                                ObjectSource o = objectSource(0);
                                                o.ObjectName = "Deur";
                                                o.ObjectID = 100;
                                                return o;
                                            }()};
    // Both objects are written as a list file through their description, then read back record by
    // record below.
    writeRecordFile(levelPath("OBJECTS.DAT"), encodeListFile(objects, kObjectsRecordLength));
    ScreenSource screen = screenSource(1);
    screen.Background = "GANG.BMP";
    // A screen file holds its one record without a count. The unpadded background "GANG.BMP" is
    // padded on writing and trimmed again by the compiler.
    writeRecordFile(levelPath("#GANG.SCN"), encodeSingleRecordFile(screen, kScreenRecordLength));
    const std::vector<ScriptLineSource> lines{scriptSource()};
    writeRecordFile(levelPath("PRAAT.SCP"), encodeListFile(lines, kScriptRecordLength));

    const RecordListFile file(levelPath("OBJECTS.DAT"), kObjectsRecordLength);
    // The count read from the first record is the two objects written.
    ASSERT_EQ(file.count(), 2);
    for (std::int32_t k = 0; k < file.count(); ++k) {
        // k + 2 is the record number in the file: record 1 holds the count, so element 0 is record
        // 2.
        CompilingRecordScope where(file.path(), k + 2);
        Objects.at(static_cast<std::size_t>(k)) = CompileObject(file.element<ObjectSource>(k), "");
        // Each compiled ObjectID is registered so that the screen's slot 0 (ID 100) finds Deur
        // when the screen is compiled below.
        ObjectsCollection.add("Obj" + std::to_string(k), "cID" + std::to_string(Objects[static_cast<std::size_t>(k)].ObjectID));
    }
    EXPECT_EQ(Objects[0].ObjectName, "Sleutel#1");
    EXPECT_EQ(Objects[0].ImageFile[0], "S0.BMP");
    EXPECT_EQ(Objects[0].ActionData, padded("KAMER", 20, '\0'));
    EXPECT_EQ(Objects[1].ObjectName, "Deur");  // written padded with blanks, read back trimmed
    EXPECT_EQ(Objects[1].EffectData, padded("ZEG", 100));

    const ScreenRecord compiled =
        CompileScreen(readSingleRecordFile<ScreenSource>(levelPath("#GANG.SCN"), kScreenRecordLength), "");
    EXPECT_EQ(compiled.Background, "#GANG.BMP");
    // Slot 0's ID 100 is found because Deur was registered in the loop above.
    EXPECT_EQ(compiled.ObjectID[0], 100);
    EXPECT_EQ(compiled.StepSound1, padded("STAP1", 20));

    const RecordListFile script(levelPath("PRAAT.SCP"), kScriptRecordLength);
    const ScriptItem item = CompileScript(script.element<ScriptLineSource>(0), "");
    EXPECT_EQ(item.ListChoice, padded("Wie ben jij?#1", 30));
    EXPECT_EQ(item.ObjText[4], padded("PARTNER4", 300, '\0'));
    EXPECT_EQ(item.ShowItem[2], 3);
}

}  // namespace
}  // namespace qf
