/*
 * Tests MixerSoundLibrary on a manual AudioOutput that mixes only when the test calls render, so
 * every count of sounding frames is exact. Each library gets its output from a factory that
 * ignores the device name and returns the shared output_. Channels are loaded from WAV files
 * written to a temporary folder and then played, looped, panned, reloaded, freed and stopped. The
 * tests check the error numbers for bad calls, that terminate is final until the next initialize,
 * the one-time silence notice, and that two libraries on one output keep separate channels. The
 * SoundLibraryDevice tests use createSoundLibrary and poll isPlaying in real time.
 */
#include "platform/sound/mixer_sound_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/platform/sound_fixtures.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

// The same three control flags are passed on every load in these tests.
constexpr int kFlags = SoundLibrary::kControlFrequency | SoundLibrary::kControlPan |
                       SoundLibrary::kControlVolume;

// A library on a manual output, with two WAV files in a temporary folder.
class SoundLibraryTest : public testing::Test {
protected:
    // The text given to the manual output comes back as the library's notice. The short file has
    // 100 mono 16-bit frames at 22050 Hz. The long one has 1000 stereo 8-bit frames at 11025 Hz.
    // Device items start at 1, since item 0 fails.
    SoundLibraryTest()
        : output_(AudioOutput::createManual("no device here")),
          library_([this](const std::string&) { return output_; }) {
        shortWav_ = write("short.wav", test::makeWav(16, 1, 22050, std::vector<int>(100, 8000)));
        longWav_ = write("long.wav", test::makeWav(8, 2, 11025, std::vector<int>(2000, 0xC0)));
        library_.initialize(0, library_.devices().item(1), 1);
    }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        dir_.write(name, test::bytesOf(bytes));
        return dir_.path(name);
    }

    void load(int channel, const std::string& path) {
        // The file's own length is passed as the size. A smaller size that cuts the sample data
        // fails.
        library_.loadChannel(channel, static_cast<std::int64_t>(fileLength(path)), kFlags, path);
    }

    std::vector<std::int16_t> render(std::size_t frames) {
        std::vector<std::int16_t> out(frames * 2);
        output_->render(out.data(), frames);
        return out;
    }

    test::TempDir dir_;
    std::shared_ptr<AudioOutput> output_;
    MixerSoundLibrary library_;
    std::string shortWav_;
    std::string longWav_;
};

TEST_F(SoundLibraryTest, PlaysLoadedFilesOnceOrRepeatedly) {
    load(0, shortWav_);
    load(5, longWav_);
    // At -10000 channel 5 makes no sound, so only channel 0's frames are counted.
    library_.setVolume(5, -10000);
    library_.playChannel(0, 0);
    library_.playChannel(5, SoundLibrary::kPlayLooping);
    // 100 frames at 22050 Hz last 200 output frames.
    EXPECT_EQ(test::soundingFrames(render(1000)), 200u);
    EXPECT_FALSE(library_.isPlaying(0));
    EXPECT_TRUE(library_.isPlaying(5));

    library_.setVolume(5, 0);
    library_.setPan(5, -10000);
    const auto out = render(1);
    // The 8-bit sample 0xC0 is 192, which is 64 above the unsigned midpoint 128, and 64 × 256 =
    // 16384. Volume 0 leaves it unchanged, and a pan of -10000 puts all of it on the left.
    EXPECT_EQ(out[0], 16384);
    EXPECT_EQ(out[1], 0);
    library_.stopChannel(5);
    EXPECT_FALSE(library_.isPlaying(5));
}

TEST_F(SoundLibraryTest, LoadingAChannelReplacesItsSoundAndSettings) {
    load(3, longWav_);
    library_.setFrequency(3, 300);
    library_.setVolume(3, -1000);
    library_.playChannel(3, SoundLibrary::kPlayLooping);
    // Reloading stops the channel and returns frequency and volume to the file's rate and 0.
    load(3, shortWav_);
    ChannelInfo info = library_.channelInfo(3);
    EXPECT_FALSE(info.playing);
    EXPECT_EQ(info.frequency, 22050);
    EXPECT_EQ(info.volume, 0);

    // A failed load leaves the channel empty.
    const std::string text = write("text.wav", {'n', 'o', ' ', 'w', 'a', 'v', 'e', '!', '!', '!', '!', '!'});
    EXPECT_EQ(test::errorOf([&] { load(3, text); }), kErrInvalidCall);
    EXPECT_FALSE(library_.channelInfo(3).loaded);
    // Playing an empty channel neither throws nor starts anything.
    library_.playChannel(3, 0);
    EXPECT_FALSE(library_.isPlaying(3));
}

TEST_F(SoundLibraryTest, RefusesBadCallsWithoutHarm) {
    struct Case {
        const char* name;
        std::function<void()> call;
        int error;
    };
    const Case cases[] = {
        {"channel -1", [&] { library_.setVolume(-1, 0); }, kErrSubscript},
        {"channel 32", [&] { library_.playChannel(SoundLibrary::kChannelCount, 0); }, kErrSubscript},
        {"load channel 99", [&] { load(99, shortWav_); }, kErrSubscript},
        {"volume 1", [&] { library_.setVolume(0, 1); }, kErrInvalidCall},
        {"pan 10001", [&] { library_.setPan(0, 10001); }, kErrInvalidCall},
        {"frequency 0", [&] { library_.setFrequency(0, 0); }, kErrInvalidCall},
        {"negative size", [&] { library_.loadChannel(0, -1, kFlags, shortWav_); }, kErrInvalidCall},
        {"missing file", [&] { library_.loadChannel(0, 100, kFlags, dir_.path("gone.wav")); }, kErrFileNotFound},
        {"size cuts the data", [&] { library_.loadChannel(0, 50, kFlags, shortWav_); }, kErrSubscript},
        {"device item 0", [&] { library_.devices().item(0); }, kErrSubscript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::errorOf(c.call), c.error);
    }
    // A channel that holds nothing takes every call quietly.
    library_.playChannel(9, SoundLibrary::kPlayLooping);
    library_.stopChannel(9);
    library_.freeChannel(9);
    library_.setVolume(9, -200);
    library_.setPan(9, 300);
    library_.setFrequency(9, 22050);
    EXPECT_FALSE(library_.isPlaying(9));
}

TEST_F(SoundLibraryTest, TerminateIsFinalUntilTheNextInitialize) {
    load(1, longWav_);
    library_.playChannel(1, SoundLibrary::kPlayLooping);
    library_.terminate();
    // A second terminate does nothing.
    library_.terminate();
    EXPECT_EQ(test::soundingFrames(render(10)), 0u);
    EXPECT_FALSE(library_.isPlaying(1));
    EXPECT_EQ(test::errorOf([&] { library_.playChannel(1, 0); }), kErrInvalidCall);
    EXPECT_EQ(test::errorOf([&] { load(1, shortWav_); }), kErrInvalidCall);

    library_.initialize(0, "no such device", 3);
    // Initializing twice in a row is accepted, and the channels loaded before terminate are gone.
    library_.initialize(0, "no such device", 3);
    EXPECT_FALSE(library_.channelInfo(1).loaded);
    load(1, shortWav_);
    library_.playChannel(1, 0);
    EXPECT_EQ(test::soundingFrames(render(1000)), 200u);
}

TEST_F(SoundLibraryTest, SaysOnceThatItIsSilent) {
    // The notice is given once and then reads as empty.
    EXPECT_EQ(library_.takeNotice(), "no device here");
    EXPECT_EQ(library_.takeNotice(), "");
    library_.terminate();
    library_.initialize(0, "", 1);
    EXPECT_EQ(library_.takeNotice(), "");
}

TEST_F(SoundLibraryTest, LibrariesOnOneOutputKeepTheirOwnChannels) {
    // Shares output_ with library_. Terminating this library stops none of library_'s sounds.
    MixerSoundLibrary other([this](const std::string&) { return output_; });
    other.initialize(0, "", 3);
    load(0, longWav_);
    library_.playChannel(0, SoundLibrary::kPlayLooping);
    EXPECT_FALSE(other.isPlaying(0));
    other.terminate();
    EXPECT_TRUE(library_.isPlaying(0));
    EXPECT_EQ(test::soundingFrames(render(10)), 10u);
}

TEST(SoundLibraryDevice, PlaysThroughTheSdlOutput) {
    // With SDL's dummy driver (as under CTest) or without any audio device,
    // the output still consumes the mix in real time.
    test::TempDir dir;
    dir.write("beep.wav", test::bytesOf(test::makeWav(16, 1, 22050, std::vector<int>(441, 5000))));
    const std::string wav = dir.path("beep.wav");
    std::unique_ptr<SoundLibrary> library = createSoundLibrary();
    const SoundDevices devices = library->devices();
    ASSERT_GE(devices.count(), 1);
    for (int round = 0; round < 2; ++round) {
        library->initialize(0, devices.item(1), 1);
        // getenv can return null, hence the guard before comparing.
        if (round == 0 && std::string(std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "") == "dummy") {
            EXPECT_NE(library->takeNotice(), "");
        }
        // A size larger than the file is accepted.
        library->loadChannel(2, 0x7FFFFFFF, kFlags, wav);
        library->playChannel(2, 0);
        // Bounds the wait so a sound that never ends fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (library->isPlaying(2) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(library->isPlaying(2));
        library->terminate();
    }
    library->terminate();
}

// How long `playing` holds, polled every 2 ms, at most 20 s.
double secondsWhile(const std::function<bool()>& playing) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(20);
    while (playing() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(SoundLibraryDevice, WithoutADeviceASoundStartedAfterARestPlaysWhole) {
    // No audio driver of that name: the output renders on a thread of its
    // own, which sleeps while nothing needs its clock (nothing playing, or
    // only a looped sound) and must start counting afresh when a sound is
    // played then: the sound lasts its whole length, not less.
    const test::ScopedEnv noDriver("SDL_AUDIODRIVER", "no-such-driver");
    test::TempDir dir;
    constexpr int kRate = 22050;
    // 13230 frames, or 0.6 s, of sound played once; the looped sound lasts 0.1 s.
    dir.write("once.wav", test::bytesOf(test::makeWav(16, 1, kRate, std::vector<int>(kRate * 6 / 10, 5000))));
    dir.write("loop.wav", test::bytesOf(test::makeWav(16, 1, kRate, std::vector<int>(kRate / 10, 3000))));
    std::unique_ptr<SoundLibrary> library = createSoundLibrary();
    library->initialize(0, library->devices().item(1), 1);
    EXPECT_NE(library->takeNotice(), "");
    library->loadChannel(1, 0x7FFFFFFF, kFlags, dir.path("loop.wav"));
    library->loadChannel(2, 0x7FFFFFFF, kFlags, dir.path("once.wav"));
    for (const bool withLoop : {false, true}) {
        SCOPED_TRACE(withLoop ? "a looped sound playing" : "nothing playing");
        if (withLoop) library->playChannel(1, SoundLibrary::kPlayLooping);
        // Long enough for the render thread to go idle before the sound starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        library->playChannel(2, 0);
        const double played = secondsWhile([&] { return library->isPlaying(2); });
        // 0.55 s allows 50 ms below the sound's 0.6 s length.
        EXPECT_GE(played, 0.55);
        EXPECT_FALSE(library->isPlaying(2));
        EXPECT_EQ(library->isPlaying(1), withLoop);
    }
    library->terminate();
}

}  // namespace
}  // namespace qf
