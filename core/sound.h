// Sound channels and music: the engine's wrappers around the sound
// library (platform/sound/sound_library.h).
//
// Channels: 0 music, 1 strip cross-fade partner and object sounds, 2 and 5
// the step sounds, 3 interface sounds and speech, 4 object sounds. Volumes
// are hundredths of a decibel (-10000 silent to 0 full), pans -10000 (left)
// to 10000 (right), frequencies in Hz. Samples are played from their
// extracted temporary files, looked up in TempFileList by media name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/sound_library.h"

namespace qf {

// The library object, created on first use and kept for the whole run.
SoundLibrary& SoundLib();
// Puts another library in its place (tests use a recording one); nullptr
// goes back to creating the real one on the next use.
void SetSoundLib(std::unique_ptr<SoundLibrary> library);

// The capability flags the engine loads every channel with (frequency,
// pan and volume control).
inline constexpr int kSoundLoadFlags = 224;
// The volume of playing music on channel 0.
inline constexpr int kMusicVolume = -200;
// ModifyDirectSound arguments outside their ranges, which leave the
// channel's volume, pan or frequency as it is.
inline constexpr std::int32_t kKeepVolume = 2;
inline constexpr std::int32_t kKeepPan = 10002;
inline constexpr std::int32_t kKeepFrequency = -1;

// The music playing: its name without ".WAV" and leading "#", and its file
// name (the name followed by ".WAV").
extern std::string MusicName;
extern std::string MusicFile;

void InitDirectSound();
void TerminateDirectSound();

void LoadSoundChannel(const std::string& WavFile, std::int32_t Channel);
// Loads (unless Loaded) and plays; Reserved has no effect.
void PlaySoundChannel(const std::string& WavFile, std::int32_t Channel, bool Looping, bool Reserved,
                      bool Loaded);
// Changes what is in range (volume -10000..0, pan -10000..10000, frequency
// 1..99999) and leaves the rest; callers pass 2, 10002 and -1 to leave a
// setting alone. Errors are ignored; one warning line tells of them.
void ModifyDirectSound(std::int32_t Channel, std::int32_t Volume, std::int32_t Panning,
                       std::int32_t Frequency);
// Fades from FromVolume down to -4000 in steps of 100, 50 ms each, then
// stops the channel. Once the desktop has asked the program to end
// (ExitAsked, core/shutdown.h) it stops the channel at once: that exit
// waits for no fade.
void FadeOutSound(std::int32_t Channel, std::int32_t FromVolume);
void StopSoundChannel(std::int32_t Channel);
// Changes the music on channel 0 (a leading "#" is dropped); nothing but
// MusicFile changes when the same music plays already. With "-NOSOUND" a
// music whose sample was not extracted changes only the music's name.
void PlayMusic(const std::string& NewMusic);
// The sample that PlayMusic(NewMusic) plays: the name without a leading
// "#", and ".WAV".
std::string MusicSampleOf(const std::string& NewMusic);
// Plays a registered sample. FlagNumber is the index of the object the
// sample plays for (0 to 300; another number is error 9), or -1; the
// caller, who has the object, passes its NoLogPrint, which when nonzero
// silences the log line. Volume and Balance
// are only logged. Fatal unless "-NOERRHANDLE"; with "-NOSOUND" nothing is
// logged or played.
void LoadPackedSound(const std::string& Name, std::int32_t Volume, std::int32_t Balance,
                     std::int32_t Channel, std::int32_t FlagNumber, bool Looping, bool Reserved,
                     bool Loaded, std::uint8_t NoLogPrint = 0);

}  // namespace qf
