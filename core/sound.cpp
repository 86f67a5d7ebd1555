/*
 * Wraps one lazily created SoundLibrary in free functions for channels, fades and music. PlayMusic
 * drives channel 0: it steps the old music down to silence, loads the new sample, starts it
 * through LoadPackedSound and raises it to kMusicVolume. LoadPackedSound finds a media name's
 * extracted file through TempFileList.
 */
#include "core/sound.h"

#include "core/command_line.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/log.h"
#include "core/shutdown.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"

namespace qf {

std::string MusicName;
std::string MusicFile;

namespace {

// The last slot of the object table Objects(0 to 300).
constexpr std::int32_t kLastObjectSlot = 300;

// Null until SoundLib's first call; after SetSoundLib(nullptr) the next SoundLib call creates a
// real library again.
std::unique_ptr<SoundLibrary> soundLib;

}  // namespace

SoundLibrary& SoundLib() {
    if (!soundLib) soundLib = createSoundLibrary();
    return *soundLib;
}

void SetSoundLib(std::unique_ptr<SoundLibrary> library) { soundLib = std::move(library); }

void InitDirectSound() {
    PrintAndLog("Initializing DirectSound...");
    SoundLibrary& lib = SoundLib();
    // Uses the DirectDraw window, so InitDirectDraw must run first, as start-up does; the device
    // is the library's item 1.
    lib.initialize(DirectDrawWindowHandle(), lib.devices().item(1), 1);
    PrintAndLog("DirectSound initialized successfully");
}

void TerminateDirectSound() {
    PrintAndLog("Terminating DirectSound...");
    SoundLib().terminate();
    PrintAndLog("DirectSound is successfully terminated");
}

void LoadSoundChannel(const std::string& WavFile, std::int32_t Channel) {
    SoundLibrary& lib = SoundLib();
    // Freeing first lets a channel be reloaded with another sample; the file's length is passed
    // along with its path.
    lib.freeChannel(Channel);
    lib.loadChannel(Channel, fileLength(WavFile), kSoundLoadFlags, WavFile);
}

void PlaySoundChannel(const std::string& WavFile, std::int32_t Channel, bool Looping, bool /*Reserved*/,
                      bool Loaded) {
    if (!Loaded) LoadSoundChannel(WavFile, Channel);
    SoundLib().playChannel(Channel, Looping ? SoundLibrary::kPlayLooping : 0);
}

void ModifyDirectSound(std::int32_t Channel, std::int32_t Volume, std::int32_t Panning,
                       std::int32_t Frequency) {
    ClearCurrentError();
    SoundLibrary& lib = SoundLib();
    // Each setting changes only inside its range and swallows its own error, so one failure
    // doesn't stop the others; Volume 2 or Panning 10002 is simply skipped.
    if (Volume > -10001 && Volume < 1) IgnoreErrorsAlways([&] { lib.setVolume(Channel, Volume); });
    if (Panning > -10001 && Panning < 10001) IgnoreErrorsAlways([&] { lib.setPan(Channel, Panning); });
    if (Frequency > 0 && Frequency < 100000) IgnoreErrorsAlways([&] { lib.setFrequency(Channel, Frequency); });
    if (CurrentError.Number != 0) {
        IgnoreErrorsAlways([&] {
            WriteLog("", "WARNING: Couldn't set ModifyDirectSound on Channel " + std::to_string(Channel) +
                             " to Volume " + std::to_string(Volume) + " and Panning " +
                             std::to_string(Panning) + " at Frequency " + std::to_string(Frequency));
        });
    }
}

void FadeOutSound(std::int32_t Channel, std::int32_t FromVolume) {
    const bool fade = ExitAsked() != ExitAskedBy::Desktop;
    // From -200 this sets -200, -300, ... -4000: 39 steps, about 1.95 s. A FromVolume below -4000,
    // or a desktop exit, skips straight to the stop.
    for (std::int32_t v = FromVolume; fade && v >= -4000; v -= 100) {
        ModifyDirectSound(static_cast<std::int16_t>(Channel), v, 10002, -1);
        ui::sleepMs(50);
    }
    StopSoundChannel(Channel);
}

void StopSoundChannel(std::int32_t Channel) {
    IgnoreErrorsAlways([&] { SoundLib().stopChannel(Channel); });
}

namespace {

// Drops one leading '#', so '#TITLE' and 'TITLE' are the same music; an empty name stays empty.
std::string musicNameOf(const std::string& NewMusic) {
    return (!NewMusic.empty() && NewMusic[0] == '#') ? NewMusic.substr(1) : NewMusic;
}

}  // namespace

std::string MusicSampleOf(const std::string& NewMusic) { return musicNameOf(NewMusic) + ".WAV"; }

void PlayMusic(const std::string& NewMusic) {
    const std::string name = musicNameOf(NewMusic);
    MusicFile = MusicSampleOf(NewMusic);
    // Names are compared after TrimBlanks and upper-casing, so 'title' after 'TITLE' returns here,
    // with MusicFile already updated and MusicName unchanged.
    if (ansiUpperCase(TrimBlanks(MusicName)) == ansiUpperCase(TrimBlanks(name))) return;
    MusicName = name;
    // A music may be one of the part's sounds, which the part extracts only
    // when sound is played: without sound the music changes by its name.
    const std::string sample = ansiUpperCase(TrimFixedString(MusicFile));
    // A registered sample still goes through the channel steps below under '-NOSOUND', though
    // LoadPackedSound then plays nothing.
    if (HasSwitch("-NOSOUND") && !TempFileList.contains(sample)) return;
    ModifyDirectSound(0, -1000, 10002, -1);
    ui::sleepMs(80);
    ModifyDirectSound(0, -10000, 10002, -1);
    ui::sleepMs(80);
    // Loaded here while channel 0 is silent; LoadPackedSound below gets Loaded true, so it only
    // starts the sample, looping, on channel 0.
    LoadSoundChannel(InstallFolder() + TempFileList.item(sample), 0);
    ModifyDirectSound(0, -10000, 10002, -1);
    LoadPackedSound(TrimFixedString(MusicFile), 0, 0, 0, -1, true, true, true);
    ModifyDirectSound(0, -1000, 10002, -1);
    ui::sleepMs(80);
    ModifyDirectSound(0, kMusicVolume, 10002, -1);
}

void LoadPackedSound(const std::string& Name, std::int32_t Volume, std::int32_t Balance,
                     std::int32_t Channel, std::int32_t FlagNumber, bool Looping, bool Reserved,
                     bool Loaded, std::uint8_t NoLogPrint) {
    WithFatalHandler(
        [&] {
            if (HasSwitch("-NOSOUND")) return;
            const std::string played = "Playing packed sample '" + Name + "' using Volume " +
                                        std::to_string(Volume) + ", Balance " + std::to_string(Balance);
            if (FlagNumber > -1) {
                // The flag number names a slot of the object table, whose
                // NoLogPrint the caller passed: another number is error 9.
                checkRange(FlagNumber, 0, kLastObjectSlot);
                // NoLogPrint matters only with a flag number; without one the channel line is
                // always logged.
                if (NoLogPrint == 0) {
                    WriteLog("LoadPackedSound:", played + " and FlagNumber " + std::to_string(FlagNumber));
                }
            } else {
                WriteLog("LoadPackedSound:", played + " on Channel " + std::to_string(Channel));
            }
            // Looked up upper-cased, the form that start-up's registered keys take.
            PlaySoundChannel(InstallFolder() + TempFileList.item(ansiUpperCase(Name)), Channel, Looping,
                             Reserved, Loaded);
        },
        [&](ErrorRecord& error) {
            // On failure the error gets a hint appended and a source naming this call and the
            // sample.
            error.Description +=
                "\nThis error may occur when the SoundFlags code is incorrect or when SoundFile is not loaded.";
            error.Source = "proQuillory:VQRSND32.DLL:LoadPackedSound, " + Name;
        });
}

}  // namespace qf
