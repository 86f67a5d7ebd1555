/*
 * Tests the streaming audio path: an AudioStream that a producer fills with int16 blocks and a
 * mixer drains into a float accumulator, the AudioOutput that sums its sources, and
 * StreamSoundOutput used as a clip's sound clock. The helper pull renders one stream alone to
 * interleaved stereo int16, and rampFrom builds blocks whose values count up, so each output
 * sample shows which input frame it came from. The tests cover played-frame counting, starvation,
 * the order of finish and reset, resampling from other rates, refused formats, mixing with a
 * Mixer, and the pace of counting without an audio device.
 */
#include "platform/sound/audio_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/runtime/error.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/mixer.h"
#include "platform/video/stream_sound_output.h"
#include "tests/platform/sound_fixtures.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

// The buffer holds two samples per frame, so the result is read as interleaved stereo; renderInt16
// is given the stream's mixAdd as its only source.
std::vector<std::int16_t> pull(AudioStream& stream, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    renderInt16(out.data(), frames, [&](float* acc, std::size_t n) { stream.mixAdd(acc, n); });
    return out;
}

// Frame i carries first + i on channel 0 and its negation on channel 1, e.g. rampFrom(1, 2, 2)
// gives 1, -1, 2, -2.
std::vector<std::int16_t> rampFrom(int first, std::size_t frames, int channels) {
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            s.push_back(static_cast<std::int16_t>((first + static_cast<int>(i)) * (c == 0 ? 1 : -1)));
        }
    }
    return s;
}

TEST(AudioStream, PlaysPushedBlocksAndCountsFrames) {
    AudioStream stream(kMixRate, 2);
    stream.push(rampFrom(1, 100, 2));
    stream.push(rampFrom(101, 100, 2));
    EXPECT_EQ(stream.framesQueued(), 200u);

    // An unfinished stream keeps its last frame to interpolate from.
    auto out = pull(stream, 300);
    // Of the 200 queued frames only 199 play, so the values 1 to 199 appear and index 2 * 198
    // holds 199.
    EXPECT_EQ(stream.framesPlayed(), 199);
    EXPECT_EQ(test::soundingFrames(out), 199u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2 * 198], 199);
    EXPECT_EQ(out[2 * 198 + 1], -199);

    // Starved: silence, and the clock waits.
    EXPECT_EQ(test::soundingFrames(pull(stream, 100)), 0u);
    // A starved pull does not advance the count, so the count stays a clock of frames actually
    // heard.
    EXPECT_EQ(stream.framesPlayed(), 199);

    // The producer catches up; playback goes on where it stood.
    stream.push(rampFrom(201, 50, 2));
    out = pull(stream, 10);
    // The held frame 200 plays first, then the new block from 201, so the tenth output frame
    // carries 209.
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[2 * 9], 209);

    stream.finish();
    EXPECT_FALSE(stream.done());
    pull(stream, 100);
    // 209 frames had played; finish lets the rest go, 210 to 250, so the total is 250, and done()
    // turns true only once the queue is drained.
    EXPECT_EQ(stream.framesPlayed(), 250);
    EXPECT_TRUE(stream.done());
    stream.push(rampFrom(1, 10, 2));  // too late: ignored
    EXPECT_EQ(stream.framesQueued(), 0u);

    // Starting over: the count restarts and new blocks play.
    stream.reset();
    EXPECT_EQ(stream.framesPlayed(), 0);
    EXPECT_FALSE(stream.done());
    stream.push(rampFrom(7, 3, 2));
    stream.finish();
    out = pull(stream, 5);
    EXPECT_EQ(out[0], 7);
    // Because finish came before the pull, all 3 frames sound and the other 2 of the 5 are
    // silence.
    EXPECT_EQ(test::soundingFrames(out), 3u);
    EXPECT_EQ(stream.framesPlayed(), 3);
}

TEST(AudioStream, ResamplesItsOwnRate) {
    struct Case {
        int rate;
        int channels;
        std::size_t outputFrames;
    };
    // Each case pushes 4000 input frames, and the expected output is 4000 scaled by 44100 / rate:
    // 8000 for 22050, 16000 for 11025 and 3675 for 48000.
    const Case cases[] = {{22050, 1, 8000}, {11025, 2, 16000}, {48000, 2, 3675}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        AudioStream stream(c.rate, c.channels);
        // Many small blocks, as a decoder delivers them.
        for (int block = 0; block < 40; ++block) {
            stream.push(std::vector<std::int16_t>(100 * static_cast<std::size_t>(c.channels), 1000));
        }
        stream.finish();
        std::size_t sounding = 0;
        // 40 pulls of 500 give 20000 output frames, more than the longest case needs, so each
        // stream runs dry and finishes.
        for (int i = 0; i < 40; ++i) {
            sounding += test::soundingFrames(pull(stream, 500));
        }
        EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(c.outputFrames), 1.0);
        // framesPlayed counts input frames at the stream's own rate, so it is 4000 in every case
        // whatever the output length.
        EXPECT_EQ(stream.framesPlayed(), 4000);
        EXPECT_TRUE(stream.done());
    }
}

TEST(AudioStream, RejectsBadFormats) {
    // In order: a zero rate, a rate above kMaxSampleRate, three channels, and a stereo block of 3
    // samples, which is not a whole number of frames.
    const std::function<void()> calls[] = {
        [] { AudioStream(0, 2); },
        [] { AudioStream(kMaxSampleRate + 1, 2); },
        [] { AudioStream(44100, 3); },
        [] { AudioStream(44100, 2).push(std::vector<std::int16_t>(3)); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(test::errorOf(call), kErrInvalidCall);
    }
}

TEST(AudioOutput, MixesStreamsWithChannels) {
    auto output = AudioOutput::createManual();
    auto mixer = std::make_shared<Mixer>();
    auto stream = std::make_shared<AudioStream>(kMixRate, 1);
    output->addSource(mixer);
    output->addSource(stream);
    output->locked([&] {
        mixer->load(0, test::constantSound(kMixRate, 100, 1000));
        mixer->play(0, false);
    });
    stream->push(std::vector<std::int16_t>(10, 234));
    stream->finish();

    std::vector<std::int16_t> out(2 * 20);
    output->render(out.data(), 20);
    // Frames 0 to 9 sum the mixer's 1000 and the stream's 234, with the mono value on both
    // channels (2 * 9 + 1 is frame 9's right channel); frame 10 has the mixer alone.
    EXPECT_EQ(out[0], 1234);
    EXPECT_EQ(out[2 * 9 + 1], 1234);
    EXPECT_EQ(out[2 * 10], 1000);

    output->removeSource(stream);
    output->removeSource(mixer);
    output->render(out.data(), 20);
    // With both sources removed the render is silence, and the stream's count keeps the 10 frames
    // it played.
    EXPECT_EQ(test::soundingFrames(out), 0u);
    EXPECT_EQ(stream->framesPlayed(), 10);
}

TEST(AudioOutput, WithoutADeviceAClipSoundCountsAfterARest) {
    // The clip's clock is the frames its stream played. The output without
    // a device sleeps while no frames are queued; frames written then wake
    // it and are counted at the real-time pace, from the moment they come,
    // for a first clip and for the same stream started again.
    const test::ScopedEnv noDriver("SDL_AUDIODRIVER", "no-such-driver");
    StreamSoundOutput sound(AudioOutput::shared());
    // kMixRate * 6 / 10 frames is 0.6 s at the mixing rate, so counting them at real-time pace
    // takes about that long; the check allows down to 0.55 s.
    constexpr std::int64_t kFrames = kMixRate * 6 / 10;
    const std::vector<std::int16_t> samples(2 * kFrames, 1000);
    // Polls every 2 ms until the played count reaches frames, gives up after 20 s, and returns the
    // seconds waited.
    auto secondsUntilPlayed = [&](std::int64_t frames) {
        const auto start = std::chrono::steady_clock::now();
        while (sound.playedFrames() < frames && std::chrono::steady_clock::now() < start + std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first clip" : "started again");
        sound.start();
        // A 600 ms rest with nothing queued must leave the count at zero, in the second round too,
        // after start is called again on the same output.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_EQ(sound.playedFrames(), 0);
        sound.write(samples.data(), kFrames);
        // Until the clip's sound is finished its last frame waits for more.
        EXPECT_GE(secondsUntilPlayed(kFrames - 1), 0.55);
        EXPECT_EQ(sound.playedFrames(), kFrames - 1);
        // Only finish lets the held last frame play, bringing the count to kFrames.
        sound.finish();
        secondsUntilPlayed(kFrames);
        EXPECT_EQ(sound.playedFrames(), kFrames);
    }
    sound.stop();
}

}  // namespace
}  // namespace qf
