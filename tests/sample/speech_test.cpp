/*
 * Checks speakDutch in three ways. With espeak-ng installed, the same line gives the same signal
 * twice, at a plausible length, and a line that starts with dashes is still spoken. Pointed at a
 * program that does not exist, it returns an unvoiced babble of the line. The two voiced tests
 * skip without espeak-ng, and two of the tests check that the scratch folder ends up empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tools/samplebuilder/speech.h"

namespace qf::sample {
namespace {

// The voiced tests run only when espeak-ng lies at this exact path.
bool haveEspeak() { return std::filesystem::exists("/usr/bin/espeak-ng"); }

TEST(Speech, EspeakSpeaksTheSameLineTheSameWay) {
    if (!haveEspeak()) GTEST_SKIP() << "espeak-ng is not installed";
    test::TempDir dir;
    const Speech a = speakDutch("Dat gaat zo niet.", dir.path());
    const Speech b = speakDutch("Dat gaat zo niet.", dir.path());
    ASSERT_TRUE(a.voiced);
    EXPECT_TRUE(a.signal == b.signal);
    EXPECT_GT(lengthMs(a.signal), 500);
    EXPECT_LT(lengthMs(a.signal), 5000);
    // Its scratch files are gone again.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Speech, ALineIsNeverTakenForAnOption) {
    if (!haveEspeak()) GTEST_SKIP() << "espeak-ng is not installed";
    test::TempDir dir;
    // Were this an argument, espeak-ng would print its help and write no sound.
    const Speech s = speakDutch("--help -v en", dir.path());
    EXPECT_TRUE(s.voiced);
    EXPECT_GT(lengthMs(s.signal), 300);
}

TEST(Speech, WithoutEspeakALineBecomesABabbleOfItsLength) {
    test::TempDir dir;
    // The third argument names a program that does not exist in the scratch folder, so speakDutch
    // must fall back to babble.
    const Speech s = speakDutch("Daar heb ik niets aan.", dir.path(), dir.path("no-such-program"));
    EXPECT_FALSE(s.voiced);
    EXPECT_TRUE(s.signal == babble("Daar heb ik niets aan."));
    // A longer line must give a longer babble, so the fallback's length follows the text.
    EXPECT_GT(lengthMs(s.signal), lengthMs(babble("Nee.")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace qf::sample
