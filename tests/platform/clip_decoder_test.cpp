#include "platform/video/clip_decoder.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "platform/video/av_error.h"
#include "tests/platform/clip_fixture.h"

namespace qf {
namespace {

using test::ClipSpec;

struct RoundTrip {
    const char* name;
    AviVideoCodec codec;
    SoundFormat sound;
    int tolerance;  // per colour channel, for the lossy codecs
};

const SoundFormat kMono22{22050, 1};
const SoundFormat kStereo11{11025, 2};
const SoundFormat kMixer{44100, 2};

class ClipRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Every codec the writer offers, with and without sound, decodes back to the
// pictures and the sound that went in.
TEST_P(ClipRoundTrip, DecodesWhatWasWritten) {
    const RoundTrip& c = GetParam();
    test::TempFolder folder;
    ClipSpec spec;
    spec.codec = c.codec;
    spec.sound = c.sound;
    const std::string path = folder.file("clip.avi");
    test::writeClip(path, spec);

    ClipDecoder decoder(path, kMixer);
    EXPECT_EQ(decoder.width(), spec.width);
    EXPECT_EQ(decoder.height(), spec.height);
    EXPECT_EQ(decoder.hasSound(), c.sound.enabled());
    EXPECT_EQ(decoder.frameDuration(), std::chrono::milliseconds(100));

    int pictures = 0;
    Surface first;
    Surface last;
    ClipTime lastTime{-1};
    for (auto r = decoder.decode(); r != ClipDecoder::Result::End; r = decoder.decode()) {
        if (r == ClipDecoder::Result::Picture) {
            const ClipTime t = decoder.pictureTime(decoder.queuedPictures() - 1);
            EXPECT_EQ(t, std::chrono::milliseconds(100) * pictures);
            EXPECT_GT(t, lastTime);
            lastTime = t;
            decoder.popPicture(pictures == 0 ? &first : &last);
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, spec.frames);
    test::expectPicture(first, spec, 0, c.tolerance);
    test::expectPicture(last, spec, spec.frames - 1, c.tolerance);

    const auto sound = decoder.takeSound();
    if (!c.sound.enabled()) {
        EXPECT_TRUE(sound.empty());
        return;
    }
    // The sound written, resampled to 44.1 kHz stereo (the writer's chunks
    // of one picture's length drop the remainder of a second).
    const std::size_t written = test::soundFramesFor(spec) / spec.frames * spec.frames;
    const double expected = static_cast<double>(written) * 44100.0 / c.sound.sampleRate;
    const std::int64_t frames = decoder.decodedSoundFrames();
    EXPECT_NEAR(static_cast<double>(frames), expected, 128.0);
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
    test::TempFolder folder;
    ClipSpec spec;
    spec.sound = kMono22;
    const std::string path = folder.file("clip.avi");
    test::writeClip(path, spec);
    ClipDecoder decoder(path);
    EXPECT_FALSE(decoder.hasSound());
    while (decoder.decode() != ClipDecoder::Result::End) {
    }
    EXPECT_EQ(decoder.queuedPictures(), static_cast<std::size_t>(spec.frames));
    EXPECT_EQ(decoder.decodedSoundFrames(), 0);
}

TEST(ClipDecoder, DecodesFromMemory) {
    test::TempFolder folder;
    ClipSpec spec;
    spec.codec = AviVideoCodec::MsVideo1;
    const std::string path = folder.file("clip.avi");
    test::writeClip(path, spec);
    const auto bytes = test::readBytes(path);
    ClipDecoder decoder(bytes.data(), bytes.size());
    EXPECT_EQ(decoder.width(), spec.width);
    while (decoder.decode() != ClipDecoder::Result::End) {
    }
    EXPECT_EQ(decoder.queuedPictures(), static_cast<std::size_t>(spec.frames));
}

// Files that are not clips are errors of the caller's kind, never a hang.
TEST(ClipDecoder, BadFilesRaiseErrors) {
    test::TempFolder folder;
    ClipSpec spec;
    const std::string good = folder.file("good.avi");
    test::writeClip(good, spec);
    const auto bytes = test::readBytes(good);

    std::vector<std::uint8_t> noise(4000);
    std::uint32_t x = 12345;
    for (auto& b : noise) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    std::vector<std::uint8_t> headerOnly(bytes.begin(), bytes.begin() + 64);
    std::vector<std::uint8_t> wrongMagic = bytes;
    wrongMagic[0] = 'X';

    test::writeBytes(folder.file("empty.avi"), {});
    test::writeBytes(folder.file("noise.avi"), noise);
    test::writeBytes(folder.file("header.avi"), headerOnly);
    test::writeBytes(folder.file("magic.avi"), wrongMagic);
    std::filesystem::create_directory(folder.file("folder.avi"));

    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing.avi", kErrFileNotFound},     {"empty.avi", kErrInvalidFileFormat},
        {"noise.avi", kErrInvalidFileFormat},  {"header.avi", kErrInvalidFileFormat},
        {"magic.avi", kErrInvalidFileFormat},  {"folder.avi", kErrPathFileAccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ClipDecoder decoder(folder.file(c.name));
            ADD_FAILURE() << "opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << e.description();
        }
    }
    try {
        ClipDecoder decoder(folder.file("missing/clip.avi"));
        ADD_FAILURE() << "opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrFileNotFound);
    }
}

// A clip cut short or damaged inside its data decodes what it can and ends.
TEST(ClipDecoder, DamagedDataEndsTheClip) {
    test::TempFolder folder;
    ClipSpec spec;
    spec.codec = AviVideoCodec::Cinepak;
    spec.sound = kMono22;
    const std::string path = folder.file("clip.avi");
    test::writeClip(path, spec);
    const auto bytes = test::readBytes(path);

    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    std::vector<std::uint8_t> scrambled = bytes;
    for (std::size_t i = 2048; i < scrambled.size(); i += 7) {
        scrambled[i] = static_cast<std::uint8_t>(scrambled[i] * 31 + 7);
    }
    for (const auto* data : {&cut, &scrambled}) {
        try {
            ClipDecoder decoder(data->data(), data->size(), kMixer);
            int steps = 0;
            while (decoder.decode() != ClipDecoder::Result::End) {
                ASSERT_LT(++steps, 10000);
                decoder.takeSound();
            }
            EXPECT_LE(decoder.queuedPictures(), static_cast<std::size_t>(spec.frames));
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrInvalidFileFormat);
        }
    }
}

}  // namespace
}  // namespace qf
