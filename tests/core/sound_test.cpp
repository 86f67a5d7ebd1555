/*
 * Tests the sound layer against a library that records its calls, on the virtual clock.
 * ModifyDirectSound applies only the values that are in range, and FadeOutSound steps the volume
 * down over time. StopSoundChannel ignores failures. LoadPackedSound plays samples registered in
 * TempFileList and is fatal for unknown ones. PlayMusic fades over to a newly registered music and
 * skips the one already playing. Samples are registered by writing a silent WAV as a temporary
 * file in the install folder and adding it to TempFileList.
 */
#include "core/sound.h"

#include <gtest/gtest.h>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/temp_files.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_helpers.h"
#include "tests/support/game_folder.h"

namespace qf {
namespace {

using Calls = std::vector<std::string>;

class SoundTest : public test::CoreTest {
protected:
    // A registered sample: its temporary file in the install folder and its
    // entry in TempFileList.
    std::string registerSample(const std::string& name, const std::string& temp, int frames = 64) {
        const std::vector<std::uint8_t> wav = test::silentWav(frames);
        dir.write("install/" + temp, std::string(wav.begin(), wav.end()));
        TempFileList.add(temp, name);
        return std::to_string(wav.size());
    }
    std::int64_t now() { return app->clock().nowMs(); }
};

TEST_F(SoundTest, ModifyDirectSoundAppliesOnlyWhatIsInRange) {
    prepare();
    // Each value is checked on its own: volume from -10000 to 0, pan from -10000 to 10000,
    // frequency from 1 to 99999. Out-of-range values are skipped while the others are still
    // applied, always in the order volume, pan, frequency.
    const struct {
        int volume, pan, frequency;
        Calls calls;
    } cases[] = {
        {-200, 10002, -1, {"setVolume(0,-200)"}},
        {2, 10002, 22050, {"setFrequency(0,22050)"}},
        {0, 10000, 1, {"setVolume(0,0)", "setPan(0,10000)", "setFrequency(0,1)"}},
        {-10000, -10000, 99999, {"setVolume(0,-10000)", "setPan(0,-10000)", "setFrequency(0,99999)"}},
        {1, 10001, 0, {}},
        {-10001, -10001, 100000, {}},
    };
    for (const auto& c : cases) {
        sound->calls.clear();
        ModifyDirectSound(0, c.volume, c.pan, c.frequency);
        EXPECT_EQ(sound->calls, c.calls) << c.volume << " " << c.pan << " " << c.frequency;
    }
    // Neither applied nor skipped values write a log line.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SoundTest, ModifyDirectSoundTellsOfFailuresInOneWarningLine) {
    prepare();
    sound->failures.emplace("setVolume", RuntimeError(5));
    sound->failures.emplace("setFrequency", RuntimeError(5));
    ModifyDirectSound(3, -500, 0, 44100);
    // A failing setter does not stop the ones after it: all three are still called.
    EXPECT_EQ(sound->calls, (Calls{"setVolume(3,-500)", "setPan(3,0)", "setFrequency(3,44100)"}));
    // Both failures together give a single warning line.
    EXPECT_EQ(logLines(), (Calls{"WARNING: Couldn't set ModifyDirectSound on Channel 3 to Volume -500 and "
                                 "Panning 0 at Frequency 44100"}));
}

TEST_F(SoundTest, FadeOutStepsDownTo4000ThenStops) {
    prepare();
    const struct {
        int from;
        std::size_t steps;
        std::string last;
    } cases[] = {{-200, 39, "setVolume(1,-4000)"}, {0, 41, "setVolume(1,-4000)"}, {-250, 38, "setVolume(1,-3950)"},
                 {-4100, 0, ""}};
    for (const auto& c : cases) {
        sound->calls.clear();
        const std::int64_t start = now();
        FadeOutSound(1, c.from);
        ASSERT_EQ(sound->calls.size(), c.steps + 1) << c.from;
        EXPECT_EQ(sound->calls.back(), "stopChannel(1)");
        if (c.steps > 0) {
            EXPECT_EQ(sound->calls.front(), "setVolume(1," + std::to_string(c.from) + ")");
            EXPECT_EQ(sound->calls[c.steps - 1], c.last);
        }
        // 50 ms of virtual time per step: 39 steps take 1950 ms.
        EXPECT_EQ(now() - start, static_cast<std::int64_t>(50 * c.steps));
    }
}

TEST_F(SoundTest, StopSoundChannelIgnoresFailures) {
    prepare();
    sound->failures.emplace("stopChannel", RuntimeError(5));
    StopSoundChannel(2);
    // The failure is swallowed; the call is still made.
    EXPECT_EQ(sound->calls, (Calls{"stopChannel(2)"}));
}

TEST_F(SoundTest, LoadPackedSoundLogsAndPlaysTheRegisteredFile) {
    prepare();
    const std::string size = registerSample("DOOR.WAV", "F_QF000!3.TMP");
    // "door.wav" finds the sample registered as "DOOR.WAV", so the name lookup ignores case.
    LoadPackedSound("door.wav", 0, 0, 3, -1, false, true, false);
    LoadPackedSound("DOOR.WAV", -5, 7, 4, 12, true, true, true);
    const std::string file = InstallDir + "F_QF000!3.TMP";
    // The first call frees channel 3, loads the temporary file into it and plays it with 0. The
    // second call loads nothing and only plays channel 4 with 1.
    EXPECT_EQ(sound->calls, (Calls{"freeChannel(3)", "loadChannel(3," + size + ",224," + file + ")",
                                   "playChannel(3,0)", "playChannel(4,1)"}));
    // The second line names FlagNumber 12 where the first, with flag -1, names the channel.
    EXPECT_EQ(logLines(),
              (Calls{"LoadPackedSound:         Playing packed sample 'door.wav' using Volume 0, Balance 0 on Channel 3",
                     "LoadPackedSound:         Playing packed sample 'DOOR.WAV' using Volume -5, Balance 7 and "
                     "FlagNumber 12"}));
}

TEST_F(SoundTest, LoadPackedSoundPlaysNothingWithNoSound) {
    prepare("-QFLOADER -NOSOUND");
    // With "-NOSOUND" even an unregistered name gives no call, no log line and no error.
    LoadPackedSound("NOT.REGISTERED", 0, 0, 3, -1, false, true, false);
    EXPECT_TRUE(sound->calls.empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SoundTest, LoadPackedSoundFailuresAreFatalWithTheSampleNamed) {
    prepare();
    EXPECT_EQ(exitCodeOf([] { LoadPackedSound("GONE.WAV", 0, 0, 3, -1, false, true, false); }), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    // The unregistered sample is fatal: error 5, with the sample's name at the end of the source.
    EXPECT_EQ(app->messageBoxes()[0].text,
              "Invalid procedure call or argument\nThis error may occur when the SoundFlags code is incorrect or "
              "when SoundFile is not loaded.\n\nError:    \t\t5\nSource:   \t\tproQuillory:VQRSND32.DLL:"
              "LoadPackedSound, GONE.WAV\nLastDLL:  \t0");

    prepare("-QFLOADER -NOERRHANDLE");
    registerSample("DOOR.WAV", "F_QF000!0.TMP");
    // The engine is prepared again with "-NOERRHANDLE"; a flag number of 301 then raises the
    // subscript error to the caller.
    EXPECT_EQ(test::errorOf([] { LoadPackedSound("DOOR.WAV", 0, 0, 3, 301, false, true, false); }), kErrSubscript);
}

TEST_F(SoundTest, PlayMusicFadesOverToTheNewMusic) {
    prepare();
    const std::string size = registerSample("TUNE.WAV", "TUNE.MCI");
    const std::int64_t start = now();
    // The leading '#' is dropped from MusicName, and MusicFile is the name plus ".WAV". That file
    // is found, regardless of case, as the registered TUNE.WAV held in TUNE.MCI.
    PlayMusic("#Tune");
    EXPECT_EQ(MusicName, "Tune");
    EXPECT_EQ(MusicFile, "Tune.WAV");
    EXPECT_EQ(sound->calls, (Calls{"setVolume(0,-1000)", "setVolume(0,-10000)", "freeChannel(0)",
                                   "loadChannel(0," + size + ",224," + InstallDir + "TUNE.MCI)",
                                   "setVolume(0,-10000)", "playChannel(0,1)", "setVolume(0,-1000)",
                                   "setVolume(0,-200)"}));
    // The whole change-over takes 240 ms of virtual time.
    EXPECT_EQ(now() - start, 240);
    EXPECT_EQ(logLines().back(),
              "LoadPackedSound:         Playing packed sample 'Tune.WAV' using Volume 0, Balance 0 on Channel 0");

    sound->calls.clear();
    // " TUNE " counts as the music already playing: nothing is called and MusicName stays "Tune",
    // though MusicFile is rebuilt from the raw text.
    PlayMusic(" TUNE ");
    EXPECT_TRUE(sound->calls.empty());
    EXPECT_EQ(MusicName, "Tune");
    EXPECT_EQ(MusicFile, " TUNE .WAV");
}

TEST_F(SoundTest, PlayMusicFailsForUnknownMusic) {
    prepare();
    // Music that is not registered raises the invalid-call error to the caller.
    EXPECT_EQ(test::errorOf([] { PlayMusic("OTHER"); }), kErrInvalidCall);
}

// Without sound a music change needs no sample: a music that was extracted
// is loaded (silent), one that was not (a sound of the part, which the part
// extracts only with sound) changes the music's name all the same.
TEST_F(SoundTest, PlayMusicLoadsEvenWithNoSoundAndNeedsNoSampleThere) {
    prepare("-QFLOADER -NOSOUND");
    registerSample("TUNE.WAV", "TUNE.MCI");
    PlayMusic("TUNE");
    // With "-NOSOUND" the channel is still freed and loaded, but nothing is played.
    EXPECT_NE(std::find(sound->calls.begin(), sound->calls.end(), "freeChannel(0)"), sound->calls.end());
    EXPECT_EQ(std::count_if(sound->calls.begin(), sound->calls.end(),
                            [](const std::string& c) { return c.rfind("playChannel", 0) == 0; }),
              0);
    sound->calls.clear();
    // errorOf gives 0 for a '#' name that is not registered, and MusicName and MusicFile change
    // all the same.
    EXPECT_EQ(test::errorOf([] { PlayMusic("#OTHER"); }), 0);
    EXPECT_EQ(MusicName, "OTHER");
    EXPECT_EQ(MusicFile, "OTHER.WAV");
    EXPECT_EQ(std::count_if(sound->calls.begin(), sound->calls.end(),
                            [](const std::string& c) { return c.rfind("loadChannel", 0) == 0; }),
              0);
}

TEST_F(SoundTest, StartAndStopLogTheirLines) {
    prepare();
    InitDirectSound();
    TerminateDirectSound();
    TerminateDirectSound();
    // Start-up queries the devices and initialises the recording library's only device. Each
    // terminate call reaches the library, so two calls give two terminates.
    EXPECT_EQ(sound->calls, (Calls{"devices()", "initialize(Recording sound device,1)", "terminate()", "terminate()"}));
    EXPECT_EQ(logLines(), (Calls{"Initializing DirectSound...", "DirectSound initialized successfully",
                                 "Terminating DirectSound...", "DirectSound is successfully terminated",
                                 "Terminating DirectSound...", "DirectSound is successfully terminated"}));
    // Every log line of start and stop also appears as a status line on the backdrop.
    EXPECT_EQ(statusTexts(), logLines());
}

}  // namespace
}  // namespace qf
