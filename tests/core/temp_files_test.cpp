/*
 * Checks the temporary file names and their removal. CounterField and the name makers build the
 * sound names and the matchers recognise them. The RemoveTempFiles fixture fills the install
 * folder and TempFileList before RemoveLevelTempFiles or CleanUpTempFiles clears them.
 */
#include "core/temp_files.h"

#include <gtest/gtest.h>

#include "core/startup.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

// The counter is written with at least three digits and a "!" before the last one: 7 becomes "007"
// and then "00!7", and 1000 becomes "100!0". A negative counter is an invalid call.
TEST(TempFileNames, CounterFieldPutsABangBeforeTheLastDigit) {
    const struct {
        std::int64_t counter;
        const char* field;
    } cases[] = {{0, "00!0"}, {7, "00!7"}, {12, "01!2"}, {42, "04!2"}, {123, "12!3"},
                 {999, "99!9"}, {1000, "100!0"}, {12345, "1234!5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CounterField(c.counter), c.field);
        EXPECT_TRUE(IsCounterField(c.field)) << c.field;
    }
    EXPECT_EQ(test::errorOf([] { CounterField(-1); }), kErrInvalidCall);
    // Exactly one digit may follow the bang and at least two must precede it, yet "000!0" is
    // refused while "100!0" is accepted.
    for (const char* bad : {"", "0!0", "000!0", "0a!0", "00!", "00!00", "0010", "x00!0"}) {
        EXPECT_FALSE(IsCounterField(bad)) << bad;
    }
}

// Sound names are "F_QF", then the part's sequence, then the counter field, so (2, 1000) gives
// "F_QF2" + "100!0". Music names keep the stem's case and take ".MCI".
TEST(TempFileNames, SeriesNamesAndTheirMatching) {
    EXPECT_EQ(SoundTempName(0, 0), "F_QF000!0.TMP");
    EXPECT_EQ(SoundTempName(2, 0), "F_QF200!0.TMP");
    EXPECT_EQ(SoundTempName(10, 0), "F_QF1000!0.TMP");
    EXPECT_EQ(SoundTempName(2, 1000), "F_QF2100!0.TMP");
    EXPECT_EQ(EndStripSoundTempName(5), "F_QFE00!5.TMP");
    EXPECT_EQ(IntroSoundTempName(31), "F_QFI03!1.TMP");
    EXPECT_EQ(MusicTempName("TUNE.WAV"), "TUNE.MCI");
    EXPECT_EQ(MusicTempName("Tune.wav"), "Tune.MCI");

    const struct {
        const char* name;
        int sequence;
        bool matches;
    } cases[] = {
        {"F_QF200!0.TMP", 2, true},   {"f_qf204!2.tmp", 2, true},   {"F_QF2100!0.TMP", 2, true},
        {"F_QF21234!5.TMP", 2, true}, {"F_QF1000!0.TMP", 10, true}, {"F_QF1000!0.TMP", 2, false},
        {"F_QF1000!0.TMP", 1, false}, {"F_QF000!0.TMP", 2, false},  {"F_QF200!0.MCI", 2, false},
        {"F_QF2.TMP", 2, false},      {"F_QFE00!0.TMP", 2, false},
    };
    // Matching ignores case and needs a valid counter field after the sequence. "F_QF1000!0.TMP"
    // belongs to part 10, while for part 1 the rest, "000!0", is no counter field.
    for (const auto& c : cases) EXPECT_EQ(IsSoundTempOf(c.name, c.sequence), c.matches) << c.name << " " << c.sequence;
    EXPECT_TRUE(IsStripSoundTemp("F_QFE00!0.TMP"));
    EXPECT_TRUE(IsStripSoundTemp("F_QFI100!0.TMP"));
    EXPECT_FALSE(IsStripSoundTemp("F_QF200!0.TMP"));
}

// addTypicalRun lists the shared button sound, the title and credits music, the part's sounds, one
// end and one intro strip sound, and a music file. It also writes the part's QFPRT file, which
// stays off the list.
class RemoveTempFiles : public test::CoreTest {
protected:
    // Files in the install folder with their list entries.
    void add(const std::string& temp, const std::string& key) {
        dir.write("install/" + temp, "x");
        TempFileList.add(temp, key);
    }
    void addTypicalRun(int sequence, int partSounds) {
        add("F_QF000!0.TMP", "BUTTON1.WAV");
        add(kTitleMusicTemp, "TITLE.WAV");
        add(kCreditsMusicTemp, "COMPLETE.WAV");
        for (int i = 0; i < partSounds; ++i) add(SoundTempName(sequence, i), "PART" + std::to_string(i) + ".WAV");
        add(EndStripSoundTempName(0), "END0.WAV");
        add(IntroSoundTempName(1), "INTRO1.WAV");
        add("Tune.MCI", "Tune.wav");
        dir.write("install/QFPRT" + std::to_string(sequence) + ".TMP", "x");
    }
};

// Only the named part's files go. Another part's sound, never listed, stays on disk, and the list
// keeps the three shared entries in their order.
TEST_F(RemoveTempFiles, APartLeavesOnlyTheSharedFiles) {
    prepare();
    addTypicalRun(10, 3);
    dir.write("install/F_QF200!0.TMP", "another part's sound");
    RemoveLevelTempFiles(10);
    EXPECT_EQ(listFiles(dir.path("install"), "*"),
              (std::vector<std::string>{"F_QF000!0.TMP", "F_QF200!0.TMP", "QFCREDIT.TMP", "QFTITLE.TMP"}));
    EXPECT_EQ(tempFileItems(), (std::vector<std::string>{"F_QF000!0.TMP", "QFTITLE.TMP", "QFCREDIT.TMP"}));
}

// Counters 1000 and 1001 give the wider fields "100!0" and "100!1", and those names are removed
// too.
TEST_F(RemoveTempFiles, APartWithAThousandSoundsCanBeLoadedAgain) {
    prepare();
    addTypicalRun(2, 1002);
    RemoveLevelTempFiles(2);
    EXPECT_FALSE(dir.exists("install/F_QF2100!0.TMP"));
    EXPECT_FALSE(dir.exists("install/F_QF2100!1.TMP"));
    EXPECT_EQ(TempFileList.count(), 3);
    // Registering the part's sounds again finds none of its keys.
    for (int i = 0; i < 1002; ++i) TempFileList.add(SoundTempName(2, i), "PART" + std::to_string(i) + ".WAV");
}

TEST_F(RemoveTempFiles, ReportModePrintsTwoLines) {
    prepare("-QFLOADER -REPORT");
    ReportMode = -1;
    RemoveLevelTempFiles(2);
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{"Removing F_QF2?\?!?.TMP", "Removing QFPRT2.TMP"}));
}

TEST_F(RemoveTempFiles, CleanUpDeletesEverythingAndTerminatesTheSound) {
    prepare();
    addTypicalRun(4, 2);
    dir.write("install/keep.dat", "x");
    // Every listed file and the part file are deleted, while unlisted files and the log stay.
    CleanUpTempFiles();
    EXPECT_EQ(listFiles(dir.path("install"), "*"), (std::vector<std::string>{"keep.dat", "Quillory.log"}));
    EXPECT_EQ(TempFileList.count(), 0);
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"terminate()"}));
    CleanUpTempFiles();  // nothing left: every failure is ignored
}

}  // namespace
}  // namespace qf
