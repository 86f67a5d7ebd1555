#include "platform/video/clip_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/error.h"
#include "platform/sound/audio_output.h"
#include "platform/video/codec/av_error.h"
#include "platform/video/stream_sound_output.h"
#include "tests/platform/clip_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using namespace std::chrono_literals;
using test::ClipRecipe;

// A sound output whose playback the test moves by hand.
class FakeSoundOutput : public ClipSoundOutput {
public:
    SoundFormat format() const override { return {44100, 2}; }
    void start() override {
        ++starts;
        queued.clear();
        played = 0;
        running = true;
        finished = false;
    }
    void stop() override {
        running = false;
        queued.clear();
    }
    void write(const std::int16_t* samples, std::size_t frames) override {
        queued.insert(queued.end(), samples, samples + frames * 2);
        written += static_cast<std::int64_t>(frames);
    }
    void finish() override { finished = true; }
    std::int64_t playedFrames() const override { return played; }
    std::size_t queuedFrames() const override { return queued.size() / 2; }

    // Plays `frames` frames of what is queued.
    void consume(std::int64_t frames) {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(frames) * 2, queued.size());
        queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(n));
        played += frames;
    }

    std::vector<std::int16_t> queued;
    std::int64_t played = 0;
    std::int64_t written = 0;
    int starts = 0;
    bool running = false;
    bool finished = false;
};

// Which test picture a frame shows (by its top colour), -1 for none.
int shownFrame(const ClipPlayer& player, const ClipRecipe& recipe) {
    return test::frameWithTop(recipe, player.frame().pixel(recipe.width / 2, recipe.height / 4));
}

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        recipe.frames = 10;
        recipe.fps = 10;  // one second: pictures every 100 ms
        silent = dir.path("silent.avi");
        test::writeClip(silent, recipe);
        ClipRecipe withSound = recipe;
        withSound.sound = {22050, 1};
        sounding = dir.path("sound.avi");
        test::writeClip(sounding, withSound);
    }

    test::TempDir dir;
    ClipRecipe recipe;
    std::string silent;
    std::string sounding;
    test::FakeClock clock;
};

TEST_F(ClipPlayerTest, OpenMakesTheClipReadyWithItsSize) {
    ClipPlayer player(clock);
    EXPECT_EQ(player.readyState(), 0);
    EXPECT_EQ(player.width(), 0);
    player.open(silent);
    EXPECT_EQ(player.readyState(), 4);
    EXPECT_EQ(player.width(), recipe.width);
    EXPECT_EQ(player.height(), recipe.height);
    EXPECT_EQ(shownFrame(player, recipe), 0);
    EXPECT_FALSE(player.isPlaying());
    player.close();
    EXPECT_EQ(player.readyState(), 0);
}

// Missing and broken files are errors at once; the player stays closed.
TEST_F(ClipPlayerTest, BadFilesAreErrors) {
    dir.write("broken.avi", std::string("RIFF\0\0\0\0AVI ", 12));
    const struct {
        std::string path;
        int error;
    } cases[] = {{dir.path("missing.avi"), kErrFileNotFound},
                 {dir.path("broken.avi"), kErrInvalidFileFormat}};
    ClipPlayer player(clock);
    for (const auto& c : cases) {
        player.open(silent);
        EXPECT_EQ(test::errorOf([&] { player.open(c.path); }), c.error) << c.path;
        EXPECT_EQ(player.readyState(), 0);
        EXPECT_TRUE(player.frame().empty());
    }
    EXPECT_EQ(test::errorOf([&] { player.play(); }), kErrInvalidCall);
}

// Without sound the application's clock drives the pictures; the end is
// reported once, when the last picture's time is over.
TEST_F(ClipPlayerTest, FollowsTheApplicationClockAndEndsOnce) {
    ClipPlayer player(clock);
    int ended = 0;
    player.setEndedHandler([&] { ++ended; });
    player.open(silent);
    for (int round = 0; round < 2; ++round) {  // a second play starts again
        player.play();
        ClipTime t{0};
        for (; t < 1000ms; t += 10ms) {
            player.update();
            ASSERT_EQ(shownFrame(player, recipe), static_cast<int>(t / 100ms)) << t.count();
            ASSERT_EQ(ended, round);
            clock.advance(10ms);
        }
        player.update();
        EXPECT_EQ(ended, round + 1);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(shownFrame(player, recipe), recipe.frames - 1);
        clock.advance(5s);
        player.update();
        EXPECT_EQ(ended, round + 1);
    }
}

TEST_F(ClipPlayerTest, StopEndsWithoutNotification) {
    ClipPlayer player(clock);
    int ended = 0;
    player.setEndedHandler([&] { ++ended; });
    player.open(silent);
    player.play();
    clock.advance(450ms);
    player.update();
    EXPECT_EQ(shownFrame(player, recipe), 4);
    player.stop();
    clock.advance(5s);
    player.update();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(shownFrame(player, recipe), 4);
}

// A late clock skips pictures; the end handler may close the player.
TEST_F(ClipPlayerTest, JumpsAheadAndMayBeClosedByItsHandler) {
    ClipPlayer player(clock);
    int ended = 0;
    player.setEndedHandler([&] {
        ++ended;
        player.close();
    });
    player.open(silent);
    player.play();
    clock.advance(730ms);
    player.update();
    EXPECT_EQ(shownFrame(player, recipe), 7);
    clock.advance(10s);
    player.update();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player.readyState(), 0);
}

TEST_F(ClipPlayerTest, FrameAtRunsForwardAndBack) {
    ClipPlayer player(clock);
    player.open(silent);
    const ClipTime times[] = {250ms, 900ms, 100ms, 0ms, 5s};
    const int frames[] = {2, 9, 1, 0, 9};
    for (std::size_t i = 0; i < std::size(times); ++i) {
        player.frameAt(times[i]);
        EXPECT_EQ(shownFrame(player, recipe), frames[i]) << times[i].count();
    }
}

// With a sound track the pictures follow the sound, not the application's clock.
TEST_F(ClipPlayerTest, SoundTrackIsTheClock) {
    FakeSoundOutput output;
    ClipPlayer player(clock, &output);
    int ended = 0;
    player.setEndedHandler([&] { ++ended; });
    player.open(sounding);
    EXPECT_TRUE(player.hasSound());
    player.play();
    EXPECT_EQ(output.starts, 1);
    EXPECT_GT(output.written, 0);
    EXPECT_LE(output.written, 44100);  // only a lead is decoded ahead

    // The application's clock stands still; the sound plays in 10 ms steps.
    for (int ms = 0; ms < 1000; ms += 10) {
        player.update();
        ASSERT_EQ(shownFrame(player, recipe), ms / 100) << ms;
        ASSERT_EQ(ended, 0);
        output.consume(441);
    }
    player.update();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(output.finished);
    EXPECT_FALSE(output.running);
    // All of the sound went out (one second at 44.1 kHz, give or take the resampler).
    EXPECT_NEAR(static_cast<double>(output.written), 44100.0, 200.0);
}

// The real streaming channel: rendering the output moves the clip on, and
// the sound track is what comes out.
TEST_F(ClipPlayerTest, PlaysItsSoundThroughTheStreamingChannel) {
    auto output = AudioOutput::createManual();
    StreamSoundOutput sound(output);
    ClipPlayer player(clock, &sound);
    int ended = 0;
    player.setEndedHandler([&] { ++ended; });
    player.open(sounding);
    player.play();
    std::vector<std::int16_t> block(441 * 2);
    int loud = 0;
    auto render = [&](std::size_t frames) {
        output->render(block.data(), frames);
        for (std::size_t i = 0; i < frames * 2; ++i) {
            loud += block[i] > 3000 || block[i] < -3000;
        }
    };
    render(220);  // look at the pictures half-way between two 10 ms steps
    for (int ms = 5; ms < 1000; ms += 10) {
        player.update();
        ASSERT_EQ(shownFrame(player, recipe), ms / 100) << ms;
        ASSERT_EQ(ended, 0);
        render(441);
        clock.advance(10ms);
    }
    // The sound track may end a little before the last picture's time is
    // over; the application's clock carries the clip to its end.
    for (int i = 0; i < 3; ++i) {
        player.update();
        clock.advance(10ms);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_GT(loud, 2 * 44100 * 9 / 10);
    // Once ended, the channel is silent.
    render(441);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), static_cast<long>(block.size()));
}

// A sound output that never plays cannot hold the clip up: the
// application's clock takes over after the slack.
TEST_F(ClipPlayerTest, StalledSoundFallsBackToTheApplicationClock) {
    FakeSoundOutput output;
    ClipPlayer player(clock, &output);
    int ended = 0;
    player.setEndedHandler([&] { ++ended; });
    player.open(sounding);
    player.play();
    clock.advance(ClipPlayer::kSoundSlack + 350ms);
    player.update();
    EXPECT_EQ(shownFrame(player, recipe), 3);
    clock.advance(1s);
    player.update();
    EXPECT_EQ(ended, 1);
    // The stalled output was not flooded.
    EXPECT_LE(output.queuedFrames(), 3u * 44100u);
}

// Without an output the sound track is skipped and the clip still plays.
TEST_F(ClipPlayerTest, SoundTrackWithoutOutputIsSilent) {
    ClipPlayer player(clock);
    int ended = 0;
    player.setEndedHandler([&] { ++ended; });
    player.open(sounding);
    EXPECT_FALSE(player.hasSound());
    player.play();
    clock.advance(1s);
    player.update();
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace qf
