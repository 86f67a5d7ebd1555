/*
 * Tests ClipDecoder on clips made by the fixture's writer: round trips for each codec with and
 * without sound, dropping the sound track when no output format is given, decoding from memory,
 * the error raised for each kind of bad file, and damaged data. decode() is called until it
 * returns End; decoded pictures queue up and are taken with popPicture, with pictureTime giving a
 * queued picture's time, while resampled sound builds up until takeSound takes it. The expected
 * sound length and level come from the fixture's square wave, traced through the writer's
 * per-picture chunks.
 */
#include "platform/video/codec/clip_decoder.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "platform/video/codec/av_error.h"
#include "tests/platform/clip_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using test::ClipRecipe;

// One parameter set: a name for the test, the codec, the clip's sound format (empty for no track)
// and the colour tolerance.
struct RoundTrip {
    const char* name;
    AviVideoCodec codec;
    SoundFormat sound;
    int tolerance;  // per colour channel, for the lossy codecs
};

// kMono22 and kStereo11 are clip formats; kMixer is the output format handed to the decoder, which
// resamples every track to it.
const SoundFormat kMono22{22050, 1};
const SoundFormat kStereo11{11025, 2};
const SoundFormat kMixer{44100, 2};

class ClipRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Every codec the writer offers, with and without sound, decodes back to the
// pictures and the sound that went in.
TEST_P(ClipRoundTrip, DecodesWhatWasWritten) {
    const RoundTrip& c = GetParam();
    test::TempDir dir;
    ClipRecipe recipe;
    recipe.codec = c.codec;
    recipe.sound = c.sound;
    const std::string path = dir.path("clip.avi");
    test::writeClip(path, recipe);

    // Passing kMixer asks for sound; hasSound must then match whether the recipe has a track.
    ClipDecoder decoder(path, kMixer);
    EXPECT_EQ(decoder.width(), recipe.width);
    EXPECT_EQ(decoder.height(), recipe.height);
    EXPECT_EQ(decoder.hasSound(), c.sound.enabled());
    // The default recipe runs at 10 fps, so each picture lasts 100 ms.
    EXPECT_EQ(decoder.frameDuration(), std::chrono::milliseconds(100));

    int pictures = 0;
    Surface first;
    Surface last;
    ClipTime lastTime{-1};
    // Results other than Picture and End are passed over; for a picture, the newest queued one's
    // time is read before popping, and it must equal pictures * 100 ms and rise each time.
    for (auto r = decoder.decode(); r != ClipDecoder::Result::End; r = decoder.decode()) {
        if (r == ClipDecoder::Result::Picture) {
            const ClipTime t = decoder.pictureTime(decoder.queuedPictures() - 1);
            EXPECT_EQ(t, std::chrono::milliseconds(100) * pictures);
            EXPECT_GT(t, lastTime);
            lastTime = t;
            // The first picture goes to first, and each later one overwrites last, so after the
            // loop last holds the final picture.
            decoder.popPicture(pictures == 0 ? &first : &last);
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, recipe.frames);
    test::expectPicture(first, recipe, 0, c.tolerance);
    test::expectPicture(last, recipe, recipe.frames - 1, c.tolerance);

    const auto sound = decoder.takeSound();
    if (!c.sound.enabled()) {
        EXPECT_TRUE(sound.empty());
        return;
    }
    // The sound written, resampled to 44.1 kHz stereo (the writer's chunks
    // of one picture's length drop the remainder of a second).
    const std::size_t written = test::soundFramesFor(recipe) / recipe.frames * recipe.frames;
    const double expected = static_cast<double>(written) * 44100.0 / c.sound.sampleRate;
    const std::int64_t frames = decoder.decodedSoundFrames();
    EXPECT_NEAR(static_cast<double>(frames), expected, 128.0);
    // The output is stereo, so the sample count is twice the frame count.
    ASSERT_EQ(sound.size(), static_cast<std::size_t>(frames) * 2);
    int high = 0;
    int low = 0;
    for (std::int16_t s : sound) {
        high += s > 5000;
        low += s < -5000;
    }
    // The square wave survives resampling: mostly at its two levels (a mono
    // track reaches each side 3 dB down).
    EXPECT_GT(high, frames * 2 * 4 / 10);
    EXPECT_GT(low, frames * 2 * 4 / 10);
}

// Each parameter's name field becomes the test's name; raw pictures must match exactly, and the
// lossy codecs get 8 or 24 per channel.
INSTANTIATE_TEST_SUITE_P(
    Codecs, ClipRoundTrip,
    ::testing::Values(RoundTrip{"Raw", AviVideoCodec::RawBgr24, {}, 0},
                      RoundTrip{"RawSound", AviVideoCodec::RawBgr24, kMono22, 0},
                      RoundTrip{"MsVideo1", AviVideoCodec::MsVideo1, {}, 8},
                      RoundTrip{"MsVideo1Sound", AviVideoCodec::MsVideo1, kStereo11, 8},
                      RoundTrip{"Cinepak", AviVideoCodec::Cinepak, {}, 24},
                      RoundTrip{"CinepakSound", AviVideoCodec::Cinepak, kMono22, 24}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ClipDecoder, SkipsTheSoundTrackWhenNoSoundIsWanted) {
    test::TempDir dir;
    ClipRecipe recipe;
    recipe.sound = kMono22;
    const std::string path = dir.path("clip.avi");
    test::writeClip(path, recipe);
    // Without an output format the track is left out: hasSound is false, no sound frames are
    // decoded, and since nothing is popped every picture stays queued.
    ClipDecoder decoder(path);
    EXPECT_FALSE(decoder.hasSound());
    while (decoder.decode() != ClipDecoder::Result::End) {
    }
    EXPECT_EQ(decoder.queuedPictures(), static_cast<std::size_t>(recipe.frames));
    EXPECT_EQ(decoder.decodedSoundFrames(), 0);
}

TEST(ClipDecoder, DecodesFromMemory) {
    test::TempDir dir;
    ClipRecipe recipe;
    recipe.codec = AviVideoCodec::MsVideo1;
    const std::string path = dir.path("clip.avi");
    test::writeClip(path, recipe);
    const std::string bytes = dir.read("clip.avi");
    // bytesOf only reinterprets the string's data pointer, and bytes outlives the decoder here.
    ClipDecoder decoder(test::bytesOf(bytes), bytes.size());
    EXPECT_EQ(decoder.width(), recipe.width);
    while (decoder.decode() != ClipDecoder::Result::End) {
    }
    EXPECT_EQ(decoder.queuedPictures(), static_cast<std::size_t>(recipe.frames));
}

// Files that are not clips are errors of the caller's kind, never a hang.
TEST(ClipDecoder, BadFilesRaiseErrors) {
    test::TempDir dir;
    ClipRecipe recipe;
    const std::string good = dir.path("good.avi");
    test::writeClip(good, recipe);
    const std::string bytes = dir.read("good.avi");

    // A fixed seed makes the 4000 bytes of noise the same on every run; each byte is the top byte
    // of the generator's state.
    std::string noise(4000, '\0');
    std::uint32_t x = 12345;
    for (char& b : noise) {
        x = x * 1103515245u + 12345u;
        b = static_cast<char>(x >> 24);
    }
    std::string wrongMagic = bytes;
    // Only the first byte of the file's magic is changed; the rest of the valid clip stays as
    // written.
    wrongMagic[0] = 'X';

    dir.write("empty.avi", "");
    dir.write("noise.avi", noise);
    // The first 64 bytes of a valid clip: a header cut short.
    dir.write("header.avi", bytes.substr(0, 64));
    dir.write("magic.avi", wrongMagic);
    // A folder named like a clip must give kErrPathFileAccess rather than a format error.
    dir.makeFolder("folder.avi");

    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing.avi", kErrFileNotFound},     {"empty.avi", kErrInvalidFileFormat},
        {"noise.avi", kErrInvalidFileFormat},  {"header.avi", kErrInvalidFileFormat},
        {"magic.avi", kErrInvalidFileFormat},  {"folder.avi", kErrPathFileAccess},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::errorOf([&] { ClipDecoder decoder(dir.path(c.name)); }), c.error) << c.name;
    }
    // A missing folder gives kErrPathNotFound, set apart from a missing file's kErrFileNotFound.
    EXPECT_EQ(test::errorOf([&] { ClipDecoder decoder(dir.path("missing/clip.avi")); }), kErrPathNotFound);
    // Game paths find their file whatever the case of the letters.
    EXPECT_EQ(test::errorOf([&] { ClipDecoder decoder(dir.path("GOOD.AVI")); }), 0);
}

// A clip cut short or damaged inside its data decodes what it can and ends.
TEST(ClipDecoder, DamagedDataEndsTheClip) {
    test::TempDir dir;
    ClipRecipe recipe;
    recipe.codec = AviVideoCodec::Cinepak;
    recipe.sound = kMono22;
    const std::string path = dir.path("clip.avi");
    test::writeClip(path, recipe);
    const std::string bytes = dir.read("clip.avi");

    // Half of a valid Cinepak clip with sound.
    std::string cut = bytes.substr(0, bytes.size() / 2);
    std::string scrambled = bytes;
    // From byte 2048 on, every seventh byte is changed by b * 31 + 7; the first 2048 bytes stay as
    // written.
    for (std::size_t i = 2048; i < scrambled.size(); i += 7) {
        scrambled[i] = static_cast<char>(scrambled[i] * 31 + 7);
    }
    for (const std::string* data : {&cut, &scrambled}) {
        // Either outcome passes: decoding ends with at most recipe.frames pictures queued, or the
        // decoder raises kErrInvalidFileFormat.
        try {
            ClipDecoder decoder(test::bytesOf(*data), data->size(), kMixer);
            int steps = 0;
            while (decoder.decode() != ClipDecoder::Result::End) {
                // The step bound turns a hang into a failure; the sound is taken each step so it
                // does not pile up.
                ASSERT_LT(++steps, 10000);
                decoder.takeSound();
            }
            EXPECT_LE(decoder.queuedPictures(), static_cast<std::size_t>(recipe.frames));
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrInvalidFileFormat);
        }
    }
}

}  // namespace
}  // namespace qf
