/*
 * Tests the WAV decoder. Each test builds a byte buffer, either with makeWav or by hand, and
 * sometimes patches header fields at fixed offsets. It then runs the buffer through decodeWav or
 * readWavFile and compares the resulting SoundBuffer, or the number and text of the error raised.
 * patch16 and patch32 overwrite one little-endian field in place, so each broken case starts from
 * a good file and changes a single thing.
 */
#include "platform/sound/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/runtime/error.h"
#include "tests/platform/sound_fixtures.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::makeWav;

// Writes the low 16 bits of v low byte first; for example 0xFFFE gives b[at] = 0xFE and b[at + 1]
// = 0xFF. Indexing is unchecked, so at + 1 must lie inside b.
void patch16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// The low half goes first, then the high half, so 40 becomes the bytes 40, 0, 0, 0.
void patch32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    patch16(b, at, v & 0xFFFF);
    patch16(b, at + 2, v >> 16);
}

// Reduces a decode to the number of the error it raised, which lets a case compare one integer.
int errorNumberOf(const std::vector<std::uint8_t>& bytes) {
    return test::errorOf([&] { decodeWav(bytes); });
}

TEST(WavReader, DecodesPcmLayouts) {
    struct Case {
        const char* name;
        int bits;
        int channels;
        int rate;
        std::vector<int> stored;
        std::vector<std::int16_t> expected;
    };
    // 8-bit samples are stored unsigned with 0x80 as silence and come out as (v - 0x80) * 256:
    // 0xFF gives 32512, 0x00 gives -32768 and 0xC0 gives 16384. 16-bit samples pass through
    // unchanged. Three 8-bit bytes make an odd-sized chunk, so makeWav's pad byte must not be read
    // as a fourth sample.
    const Case cases[] = {
        {"8-bit mono", 8, 1, 22050, {0x80, 0xFF, 0x00, 0x01}, {0, 32512, -32768, -32512}},
        {"16-bit mono", 16, 1, 44100, {0, 32767, -32768, -1}, {0, 32767, -32768, -1}},
        {"8-bit stereo", 8, 2, 11025, {0x80, 0xC0, 0x40, 0x80}, {0, 16384, -16384, 0}},
        {"16-bit stereo", 16, 2, 48000, {100, -100, 200, -200}, {100, -100, 200, -200}},
        {"odd 8-bit data with pad byte", 8, 1, 8000, {0x81, 0x82, 0x83}, {256, 512, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundBuffer s = decodeWav(makeWav(c.bits, c.channels, c.rate, c.stored));
        EXPECT_EQ(s.sampleRate, c.rate);
        EXPECT_EQ(s.channels, c.channels);
        EXPECT_EQ(s.samples, c.expected);
    }
}

TEST(WavReader, WalksChunksInAnyOrder) {
    // data before fmt, an odd-sized chunk with its pad byte in between, and
    // a trailing partial frame that is dropped.
    std::vector<std::uint8_t> b;
    test::putTag(b, "RIFF");
    // Placeholder for the RIFF size; it is patched once the whole buffer is assembled.
    test::put32(b, 0);
    test::putTag(b, "WAVE");
    test::putTag(b, "data");
    // Six bytes of 16-bit stereo make one 4-byte frame (1 and 2) plus two bytes of a partial
    // frame, which the decoder drops.
    test::put32(b, 6);
    for (int v : {1, 0, 2, 0, 3, 0}) {
        b.push_back(static_cast<std::uint8_t>(v));
    }
    test::putTag(b, "LIST");
    // A declared size of 3 is followed by a pad byte, so 4 bytes must be skipped to reach the next
    // tag.
    test::put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    const std::vector<std::uint8_t> fmt = makeWav(16, 2, 22050, {});
    // Bytes 12 to 36 of a makeWav file are the "fmt " tag, its size and its 16-byte body; the data
    // chunk is left behind.
    b.insert(b.end(), fmt.begin() + 12, fmt.begin() + 36);
    // The RIFF size counts everything after its own 8-byte tag and size field.
    patch32(b, 4, static_cast<std::uint32_t>(b.size() - 8));

    const SoundBuffer s = decodeWav(b);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(WavReader, AcceptsExtensiblePcm) {
    // The 16-byte format chunk grows by the 24-byte extension.
    std::vector<std::uint8_t> ext = makeWav(16, 1, 22050, {7, -7});
    std::vector<std::uint8_t> extension;
    test::put16(extension, 22);  // extension size
    test::put16(extension, 16);  // valid bits
    test::put32(extension, 4);   // speaker mask
    for (int v : {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}) {
        extension.push_back(static_cast<std::uint8_t>(v));
    }
    // The 24 extension bytes (2 + 2 + 4 + 16) are inserted straight after the 16-byte format body
    // at offset 36, so the format size becomes 40 and the data chunk moves back.
    ext.insert(ext.begin() + 36, extension.begin(), extension.end());
    patch32(ext, 16, 40);
    patch16(ext, 20, 0xFFFE);
    patch32(ext, 4, static_cast<std::uint32_t>(ext.size() - 8));
    EXPECT_EQ(decodeWav(ext).samples, (std::vector<std::int16_t>{7, -7}));

    // Offset 44 is 36 + 2 + 2 + 4, the first of the sixteen bytes appended at 187.
    ext[44] = 3;  // sub-format: float
    EXPECT_EQ(errorNumberOf(ext), kErrInvalidCall);
}

TEST(WavReader, RejectsBrokenFiles) {
    const std::vector<std::uint8_t> good = makeWav(16, 1, 22050, {1, 2, 3, 4});
    // Offsets in `good`: 4 RIFF size, 12 "fmt ", 16 fmt size, 20 format,
    // 22 channels, 24 rate, 32 block size, 34 bits, 36 "data", 40 data size.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        int error;
    };
    // Header and format faults raise kErrInvalidCall, while sizes that reach past the buffer raise
    // kErrSubscript. In the near-4 GiB case, offset plus size passes 2^32, and the expected error
    // requires the bounds check not to wrap.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, kErrInvalidCall},
        {"text file", [](auto& b) { b.assign({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}); },
         kErrInvalidCall},
        {"RIFF of another kind", [](auto& b) { std::memcpy(&b[8], "AVI ", 4); }, kErrInvalidCall},
        {"RIFF size beyond the file", [](auto& b) { patch32(b, 4, 0x7FFFFFFF); }, kErrSubscript},
        {"data size beyond the file", [](auto& b) { patch32(b, 40, 9); }, kErrSubscript},
        {"chunk size near 4 GiB", [](auto& b) { patch32(b, 40, 0xFFFFFFF8); }, kErrSubscript},
        {"truncated file", [](auto& b) { b.resize(b.size() - 1); }, kErrSubscript},
        {"no format chunk", [](auto& b) { std::memcpy(&b[12], "junk", 4); }, kErrInvalidCall},
        {"no data chunk", [](auto& b) { std::memcpy(&b[36], "junk", 4); }, kErrInvalidCall},
        {"format chunk too short",
         [](auto& b) {
             // The bits field is removed so that the chunk really holds 14 bytes and the data tag
             // stays aligned; the failure therefore comes from the length rule and not from a
             // misplaced tag.
             patch32(b, 16, 14);
             b.erase(b.begin() + 34, b.begin() + 36);
             patch32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
         },
         kErrInvalidCall},
        {"float samples", [](auto& b) { patch16(b, 20, 3); }, kErrInvalidCall},
        {"24-bit samples", [](auto& b) { patch16(b, 34, 24); }, kErrInvalidCall},
        {"three channels", [](auto& b) { patch16(b, 22, 3); }, kErrInvalidCall},
        {"no channels", [](auto& b) { patch16(b, 22, 0); }, kErrInvalidCall},
        {"rate 0", [](auto& b) { patch32(b, 24, 0); }, kErrInvalidCall},
        {"rate too high", [](auto& b) { patch32(b, 24, 1000000); }, kErrInvalidCall},
        {"block size not of the format", [](auto& b) { patch16(b, 32, 4); }, kErrInvalidCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so the damage never accumulates across cases.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(errorNumberOf(bytes), c.error);
    }
}

TEST(WavReader, ReadsFilesByGamePathUpToTheGivenSize) {
    test::TempDir dir;
    const std::vector<std::uint8_t> bytes = makeWav(16, 1, 22050, {5, 6});
    dir.write("sounds/a.wav", test::bytesOf(bytes));
    const std::string path = dir.path("sounds/a.wav");
    const auto size = static_cast<std::int64_t>(bytes.size());

    // The game path, with backslashes and upper case, resolves to the lower-case file on disk.
    EXPECT_EQ(readWavFile(dir.path("SOUNDS\\A.WAV")).samples, (std::vector<std::int16_t>{5, 6}));
    EXPECT_EQ(readWavFile(path, size + 100).samples.size(), 2u);
    EXPECT_EQ(test::errorOf([&] { readWavFile(dir.path("none.wav")); }), kErrFileNotFound);
    // The size limit cuts off the last sample, and that reads as a range fault rather than a
    // shorter sound.
    EXPECT_EQ(test::errorOf([&] { readWavFile(path, size - 2); }), kErrSubscript);
    // A file that is no usable sound is named, as a missing one is.
    dir.write("sounds/text.wav", "hello world!");
    // The message is the number, the description, then the file's resolved path on disk rather
    // than the game path that was passed in.
    EXPECT_EQ(test::errorTextOf([&] { readWavFile(dir.path("SOUNDS\\TEXT.WAV")); }),
              "5 Invalid WAV file: no RIFF/WAVE header: " + dir.path("sounds/text.wav"));
    EXPECT_EQ(test::errorTextOf([&] { readWavFile(path, size - 2); }), "9 Subscript out of range: " + path);
}

}  // namespace
}  // namespace qf
