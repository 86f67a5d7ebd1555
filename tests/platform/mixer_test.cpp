/*
 * Checks Mixer, which plays sounds loaded on numbered channels into an interleaved stereo 16-bit
 * stream at kMixRate; render returns a left and a right sample for each output frame. Volume and
 * pan are in hundredths of a decibel, and channels add together with clipping. Frequency sets the
 * speed through the source, with linear interpolation between source frames, including changes
 * mid-play and loop seams. The tests also cover channels stopping at a sound's end, the resets
 * done by stop, play and load, and argument errors that leave a channel's settings as they were.
 */
#include "platform/sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/runtime/error.h"
#include "tests/platform/sound_fixtures.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using test::constantSound;
using test::makeSound;
using test::render;
using test::soundingFrames;

constexpr std::int16_t kLevel = 16000;

// Turns hundredths of a decibel into the expected sample: -600 is -6 dB, so 16000 × 10^(-0.3) ≈
// 8019.
double law(int hundredthsDb) { return kLevel * std::pow(10.0, hundredthsDb / 2000.0); }

TEST(Mixer, VolumeAndPanFollowTheDecibelLaw) {
    struct Case {
        int volume;
        int pan;
        double left;
        double right;
    };
    // Pan lowers only the opposite side: a negative pan lowers the right and a positive pan the
    // left. Volume adds to it in decibels, so volume -600 with pan 600 gives law(-1200) on the
    // left and law(-600) on the right. -10000 means silence.
    const Case cases[] = {
        {0, 0, kLevel, kLevel},
        {-200, 0, law(-200), law(-200)},
        {-600, 0, law(-600), law(-600)},
        {-2000, 0, law(-2000), law(-2000)},
        {-9999, 0, law(-9999), law(-9999)},
        {-10000, 0, 0, 0},
        {0, -10000, kLevel, 0},  // full left: the right side is silent
        {0, 10000, 0, kLevel},
        {0, -600, kLevel, law(-600)},
        {0, 2000, law(-2000), kLevel},
        {-600, 600, law(-1200), law(-600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", pan " << c.pan);
        Mixer mixer;
        // 100 frames against 50 rendered, so the sound plays through the whole render.
        mixer.load(3, constantSound(kMixRate, 100, kLevel));
        mixer.setVolume(3, c.volume);
        mixer.setPan(3, c.pan);
        mixer.play(3, false);
        const auto out = render(mixer, 50);
        for (std::size_t i = 0; i < out.size(); i += 2) {
            // A tolerance of 0.51 allows for rounding to a whole sample.
            ASSERT_NEAR(out[i], c.left, 0.51);
            ASSERT_NEAR(out[i + 1], c.right, 0.51);
        }
    }
}

TEST(Mixer, RoutesInputChannelsAndClipsTheSum) {
    Mixer mixer;
    // A two-channel sound keeps its sides (1000 left, -2000 right), while the constant 300 is
    // added to both, giving 1300 and -1700.
    mixer.load(0, makeSound(kMixRate, 2, {1000, -2000, 1000, -2000}));
    mixer.load(1, constantSound(kMixRate, 2, 300));
    mixer.play(0, false);
    mixer.play(1, false);
    EXPECT_EQ(render(mixer, 1), (std::vector<std::int16_t>{1300, -1700}));

    // Loading channels 0 and 1 again replaces their sounds. The sum -32768 - 32768 + 32767 =
    // -32769 is clamped to -32768 instead of wrapping around to a positive value.
    for (int ch : {0, 1, 2}) {
        mixer.load(ch, constantSound(kMixRate, 4, ch == 2 ? 32767 : -32768));
        mixer.play(ch, false);
    }
    // Two channels at -32768 and one at +32767 sum below full scale.
    EXPECT_EQ(render(mixer, 1), (std::vector<std::int16_t>{-32768, -32768}));
}

TEST(Mixer, FrequencySetsThePlayingTime) {
    // 1000 frames recorded at 22050 Hz; doubling the frequency halves the
    // time, and the channel stops at the end.
    struct Case {
        int frequency;
        std::size_t frames;
    };
    // The output runs at 44100 frames a second, so 1000 source frames at 30000 Hz last 1000 ×
    // 44100 / 30000 = 1470 output frames.
    const Case cases[] = {{11025, 4000}, {22050, 2000}, {44100, 1000}, {88200, 500}, {30000, 1470}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        Mixer mixer;
        mixer.load(2, constantSound(22050, 1000, kLevel));
        mixer.setFrequency(2, c.frequency);
        mixer.play(2, false);
        const auto out = render(mixer, 5000);
        EXPECT_NEAR(static_cast<double>(soundingFrames(out)), static_cast<double>(c.frames), 1.0);
        // Stops one frame short of the count, so a partial last frame is not checked.
        for (std::size_t i = 0; i < 2 * (c.frames - 1); ++i) {
            ASSERT_EQ(out[i], kLevel) << "at " << i;
        }
        EXPECT_FALSE(mixer.isPlaying(2));
        // Rendering after the end stays silent: a channel that does not loop does not start again.
        EXPECT_EQ(soundingFrames(render(mixer, 100)), 0u);
    }
}

TEST(Mixer, FrequencyChangesWhilePlayingKeepThePosition) {
    // A ramp whose value is its frame number shows where playback stands.
    std::vector<std::int16_t> ramp(20000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<std::int16_t>(i);
    }
    Mixer mixer;
    mixer.load(0, makeSound(22050, 1, ramp));
    mixer.play(0, true);
    auto out = render(mixer, 1000);  // output frame k plays source frame k / 2
    // At half speed, output frame 999 lies halfway between source frames 499 and 500, so
    // interpolation gives 499.5.
    EXPECT_NEAR(out[2 * 999], 499.5, 0.5);
    // The tape-speed effect: down to 50 Hz and back up.
    mixer.setFrequency(0, 50);
    out = render(mixer, 882);  // 882 * 50 / 44100 = 1 source frame
    // The position carries over: 1000 output frames at half speed left it at source frame 500.
    EXPECT_EQ(out[0], 500);
    // After 881 more steps of 50/44100 the position is about 500.9995, which rounds to 501.
    EXPECT_NEAR(out[2 * 881], 501, 0.5);
    mixer.setFrequency(0, 44100);
    out = render(mixer, 10);
    // At 44100 Hz each output frame moves one source frame, so ten frames run from 501 to 510.
    EXPECT_EQ(out[0], 501);
    EXPECT_EQ(out[2 * 9], 510);
    EXPECT_TRUE(mixer.isPlaying(0));
}

TEST(Mixer, LoopsWithoutAClickAtTheSeam) {
    // Ten periods of a sine in 1000 frames, looped at a frequency that puts
    // the seam between output frames: the output must stay the sine.
    constexpr double kAmp = 20000;
    constexpr double kPeriod = 100;
    std::vector<std::int16_t> sine(1000);
    for (std::size_t i = 0; i < sine.size(); ++i) {
        sine[i] = static_cast<std::int16_t>(std::lround(kAmp * std::sin(2 * std::numbers::pi * i / kPeriod)));
    }
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        std::vector<std::int16_t> samples;
        for (std::int16_t s : sine) {
            samples.insert(samples.end(), static_cast<std::size_t>(channels), s);
        }
        Mixer mixer;
        mixer.load(1, makeSound(22050, channels, samples));
        // A step of 30011/44100 ≈ 0.6805 source frames per output frame does not land exactly on
        // the end of the 1000 frames, so the seam falls between two output frames. Interpolation
        // there has to read the next frame from the start of the sound for the output to stay a
        // sine.
        mixer.setFrequency(1, 30011);
        mixer.play(1, true);
        // 6000 × 0.6805 ≈ 4083 source frames.
        const auto out = render(mixer, 6000);  // about four passes
        const double step = 30011.0 / kMixRate;
        double worst = 0;
        for (std::size_t k = 0; k < 6000; ++k) {
            // fmod wraps the ideal position at 1000 frames, just as the loop does. Both output
            // sides are compared, so a mono source and a stereo source must give the same sine.
            const double ideal = kAmp * std::sin(2 * std::numbers::pi * std::fmod(k * step, 1000.0) / kPeriod);
            worst = std::max({worst, std::abs(out[2 * k] - ideal), std::abs(out[2 * k + 1] - ideal)});
        }
        // Linear interpolation of this sine is off by at most ~25.
        EXPECT_LT(worst, 30.0);
        EXPECT_TRUE(mixer.isPlaying(1));
    }
}

TEST(Mixer, SoundsEndAndStopTheirChannel) {
    struct Case {
        const char* name;
        std::size_t frames;
        std::size_t blocks;  // the 1000 output frames are rendered in this many calls
    };
    // Each block renders 1000 / blocks frames: 250 frames in blocks of 250 end exactly at a call's
    // edge, and 900 frames in blocks of 100 cross eight call boundaries. An empty sound still
    // counts as playing right after play.
    const Case cases[] = {{"empty sound", 0, 1}, {"one frame", 1, 1}, {"ends inside a block", 300, 1},
                          {"ends at a block edge", 250, 4}, {"spans blocks", 900, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer;
        mixer.load(5, constantSound(kMixRate, c.frames, kLevel));
        mixer.play(5, false);
        EXPECT_TRUE(mixer.isPlaying(5));
        std::size_t sounding = 0;
        for (std::size_t b = 0; b < c.blocks; ++b) {
            sounding += soundingFrames(render(mixer, 1000 / c.blocks));
        }
        EXPECT_EQ(sounding, c.frames);
        EXPECT_FALSE(mixer.isPlaying(5));
        mixer.play(5, false);  // plays again from the start
        EXPECT_EQ(soundingFrames(render(mixer, 1000)), c.frames);
    }
}

TEST(Mixer, StopRewindsAndPlayRestarts) {
    Mixer mixer;
    mixer.load(0, constantSound(kMixRate, 100, kLevel));
    mixer.play(0, false);
    render(mixer, 60);
    mixer.stop(0);
    EXPECT_FALSE(mixer.isPlaying(0));
    // stop keeps the channel silent, not merely paused until the next render.
    EXPECT_EQ(soundingFrames(render(mixer, 200)), 0u);
    mixer.play(0, false);
    render(mixer, 60);
    // play on a channel already playing rewinds it, so all 100 frames sound rather than the 40
    // that were left.
    mixer.play(0, false);
    EXPECT_EQ(soundingFrames(render(mixer, 200)), 100u);
}

TEST(Mixer, LoadingFreesWhatTheChannelHeldAndResetsIt) {
    Mixer mixer;
    std::weak_ptr<const SoundBuffer> first;
    {
        auto sound = constantSound(22050, 1000, kLevel);
        first = sound;
        // Once the test's pointer is moved away, the weak pointer expires only when the mixer lets
        // go of the sound.
        mixer.load(4, std::move(sound));
    }
    mixer.setVolume(4, -2000);
    mixer.setPan(4, 500);
    mixer.setFrequency(4, 100);
    mixer.play(4, true);

    // Loading again drops the old sound and resets volume, pan, looping and playing; the frequency
    // becomes the new sound's own rate, 11025.
    mixer.load(4, constantSound(11025, 10, 100));
    EXPECT_TRUE(first.expired());
    const ChannelInfo info = mixer.info(4);
    EXPECT_TRUE(info.loaded);
    EXPECT_FALSE(info.playing);
    EXPECT_EQ(info.volume, 0);
    EXPECT_EQ(info.pan, 0);
    EXPECT_EQ(info.frequency, 11025);
    // The new sound is loaded but not playing, so the render is silent.
    EXPECT_EQ(soundingFrames(render(mixer, 100)), 0u);

    mixer.free(4);
    EXPECT_FALSE(mixer.info(4).loaded);
}

TEST(Mixer, EmptyChannelsAndBadArguments) {
    Mixer mixer;
    // Calls on an empty channel are ignored rather than raising errors.
    mixer.play(7, true);  // nothing to play
    mixer.stop(7);
    mixer.setVolume(7, -500);
    EXPECT_FALSE(mixer.isPlaying(7));
    EXPECT_EQ(soundingFrames(render(mixer, 10)), 0u);

    mixer.load(7, constantSound(22050, 10, 1));
    mixer.setVolume(7, -300);
    mixer.setPan(7, -400);
    mixer.setFrequency(7, 8000);
    struct Case {
        const char* name;
        std::function<void()> call;
        int error;
    };
    // Channels run from 0 to Mixer::kChannelCount - 1. Volume runs from -10000 to 0, pan from
    // -10000 to 10000, and frequency from 1 to kMaxSampleRate.
    const Case cases[] = {
        {"channel -1", [&] { mixer.play(-1, false); }, kErrSubscript},
        {"channel 32", [&] { mixer.load(Mixer::kChannelCount, nullptr); }, kErrSubscript},
        {"volume 1", [&] { mixer.setVolume(7, 1); }, kErrInvalidCall},
        {"volume -10001", [&] { mixer.setVolume(7, -10001); }, kErrInvalidCall},
        {"pan 10001", [&] { mixer.setPan(7, 10001); }, kErrInvalidCall},
        {"pan -10001", [&] { mixer.setPan(7, -10001); }, kErrInvalidCall},
        {"frequency 0", [&] { mixer.setFrequency(7, 0); }, kErrInvalidCall},
        {"frequency too high", [&] { mixer.setFrequency(7, kMaxSampleRate + 1); }, kErrInvalidCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::errorOf(c.call), c.error);
    }
    // The settings made before the refused calls are still in place, so a call that raises changes
    // nothing.
    const ChannelInfo info = mixer.info(7);
    EXPECT_EQ(info.volume, -300);
    EXPECT_EQ(info.pan, -400);
    EXPECT_EQ(info.frequency, 8000);
}

}  // namespace
}  // namespace qf
