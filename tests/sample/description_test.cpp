/*
 * Tests the sample builder's text description parser, its note synthesiser and the credits list
 * codec. failure() turns any RuntimeError into "number description", so each case can compare one
 * whole string. A synthesised signal is encoded and then read back through the engine's own
 * decodeWav.
 */
#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "level/formats/credits_list_format.h"
#include "tools/samplebuilder/description.h"
#include "tools/samplebuilder/synth.h"
#include "platform/runtime/files.h"
#include "platform/sound/wav_reader.h"
#include "tests/support/temp_dir.h"

namespace qf::sample {
namespace {

// Only RuntimeError is caught; any other exception escapes and fails the test. A call that does
// not throw yields "no error".
std::string failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return std::to_string(e.number()) + " " + e.description();
    }
    return "no error";
}

TEST(Description, SectionsKeepTheirEntriesInOrder) {
    // Comments and blank lines are skipped, "\r\n" ends a line like "\n", and values are trimmed,
    // so "  two " becomes "two". The empty [B] still counts as a section.
    const Description d = parseDescription("# comment\n\n[A.BMP]\nsize = 10 x 20\nitem = one\r\nitem =  two \n[B]\n",
                                           "x.txt");
    ASSERT_EQ(d.sections.size(), 2u);
    int w = 0;
    int h = 0;
    d.sections[0].size("size", w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(d.sections[0].all("item"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(d.sections[1].get("missing", "fallback"), "fallback");
    // ansi maps the two UTF-8 bytes of é (C3 A9) to the single byte E9.
    EXPECT_EQ(ansi("E\xC3\xA9n"), "E\xE9n");
}

TEST(Description, FaultsNameTheFileAndLine) {
    const struct {
        const char* text;
        std::function<void(const Description&)> use;
        const char* message;
    } cases[] = {
        {"[A]\nno equals sign\n", nullptr, "5 x.txt:2: expected key = value"},
        {"key = before any section\n", nullptr, "5 x.txt:1: an entry before the first [section]"},
        {"[A\n", nullptr, "5 x.txt:1: a section is written [NAME]"},
        {"[A]\nsize = 10 by 20\n", [](const Description& d) { int w, h; d.sections[0].size("size", w, h); },
         "5 x.txt:2: [A] \"size\" must be a size such as 800 x 600"},
        {"[A]\nn = 12a\n", [](const Description& d) { d.sections[0].number("n"); },
         "5 x.txt:2: [A] \"n\" is not a whole number"},
        {"\n[A]\n", [](const Description& d) { d.sections[0].get("paint"); }, "5 x.txt:2: [A] missing \"paint\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure([&] {
                      const Description d = parseDescription(c.text, "x.txt");
                      if (c.use) c.use(d);
                  }),
                  c.message)
            << c.text;
    }
}

TEST(Synth, NotesAndMelodies) {
    // A4 is 440 Hz, and the other notes follow equal temperament: C5 is 440 * 2^(3/12), about
    // 523.251, and Bb3 is 440 * 2^(-13/12), about 233.082.
    EXPECT_DOUBLE_EQ(noteFrequency("A4"), 440.0);
    EXPECT_NEAR(noteFrequency("C5"), 523.251, 0.001);
    EXPECT_NEAR(noteFrequency("Bb3"), 233.082, 0.001);
    EXPECT_DOUBLE_EQ(noteFrequency("A#4"), noteFrequency("Bb4"));
    // Each of these names fails in one way: an unknown letter, no octave, an octave of 9, a
    // lower-case letter, or a sharp with no octave. Each yields 0.0 rather than an error.
    for (const char* bad : {"H4", "A", "A9", "a4", "C#"}) EXPECT_EQ(noteFrequency(bad), 0.0) << bad;
    // The beats add up as C5 1 + E5:2 2 + rest 1 + rest:0.5 0.5 + G5 1 = 5.5; the bar mark adds
    // nothing.
    EXPECT_DOUBLE_EQ(melodyBeats("C5 E5:2 - -:0.5 | G5"), 5.5);
    // Four beats at 120 a minute last two seconds.
    EXPECT_EQ(renderMelody("C5 D5 - E5", 120, Wave::Pluck, 0.5).size(), 2u * kSampleRate);
    EXPECT_EQ(failure([] { renderMelody("C5 X5", 120, Wave::Sine, 0.5); }), "5 not a note: \"X5\"");
    EXPECT_EQ(failure([] { renderMelody("C5:0", 120, Wave::Sine, 0.5); }), "5 bad note length in \"C5:0\"");
}

TEST(Synth, WavFilesReadBackThroughTheEngineReader) {
    Signal s;
    addTone(s, 0, 0.25, 440, 0.5, Wave::Sine);
    normalize(s, 0.5);
    const std::vector<std::uint8_t> wav = encodeWav(s);
    const SoundBuffer back = decodeWav(wav);
    EXPECT_EQ(back.sampleRate, kSampleRate);
    EXPECT_EQ(back.channels, 1);
    EXPECT_EQ(back.samples, toPcm(s));
    std::int16_t peak = 0;
    for (std::int16_t v : back.samples) peak = std::max<std::int16_t>(peak, v);
    // Normalising to 0.5 puts the peak near 0.5 * 32768 = 16384 once converted to PCM.
    EXPECT_NEAR(peak, 16384, 2);
}

TEST(CreditsList, RecordsLieWhereTheRollerReadsThem) {
    CreditsEntrySource e;
    e.HeaderName = "KOP.BMP";
    e.ItemCount = 2;
    e.ItemNames[0] = "A.BMP";
    e.ItemNames[1] = "B.BMP";
    const std::vector<std::uint8_t> file = encodeCreditsList({e, CreditsEntrySource{}});
    // Two entries take three records; the first record holds the entry count in byte 0.
    ASSERT_EQ(file.size(), 3 * kCreditsRecordLength);
    EXPECT_EQ(file[0], 2);                                                  // entry count
    // Entry 0's header name starts at byte 1101, its item count at +100 and its second item name
    // at +201. Names are padded, so the read-back check at 374 compares only a prefix.
    EXPECT_EQ(std::string(file.begin() + 1101, file.begin() + 1108), "KOP.BMP");
    EXPECT_EQ(file[1101 + 100], 2);                                         // item count
    EXPECT_EQ(std::string(file.begin() + 1101 + 201, file.begin() + 1101 + 206), "B.BMP");

    test::TempDir dir;
    const std::string path = dir.path("CRDSLIST.DAT");
    const auto read = [&](const std::vector<std::uint8_t>& bytes) {
        writeFile(path, std::string(bytes.begin(), bytes.end()));
        return readCreditsList(path);
    };
    const auto back = read(file);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].ItemCount, 2);
    EXPECT_EQ(back[0].ItemNames[1].substr(0, 5), "B.BMP");

    std::vector<std::uint8_t> bad = file;
    bad[0] = 52;  // more entries than the roller holds
    EXPECT_EQ(failure([&] { read(bad); }).substr(0, 24), "9 Subscript out of range");
    bad = file;
    bad[1101 + 100] = 11;  // more items than an entry holds
    EXPECT_EQ(failure([&] { read(bad); }).substr(0, 24), "9 Subscript out of range");
    bad.assign(file.begin(), file.begin() + 1200);  // cut inside entry 1
    EXPECT_EQ(failure([&] { read(bad); }).substr(0, 2), "62");
    bad = file;
    // All four count bytes set to 0xFF read as -1, and a negative count yields an empty list
    // rather than an error.
    bad[0] = bad[1] = bad[2] = bad[3] = 0xFF;  // -1 entries: none
    EXPECT_TRUE(read(bad).empty());
    EXPECT_EQ(failure([] { encodeCreditsList(std::vector<CreditsEntrySource>(52)); }).substr(0, 1), "6");
}

}  // namespace
}  // namespace qf::sample
