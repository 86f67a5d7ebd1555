// The sound library the engine and the setup program play through:
// numbered channels that each hold one loaded WAV file, played once or
// repeatedly, stopped, freed, and changed in volume, pan and frequency.
//
// SoundLibrary is the interface; createSoundLibrary() gives the real one
// (MixerSoundLibrary), and tests of the engine put a recording fake in its
// place. Units, as the callers pass them:
//   channel    0 .. kChannelCount - 1; another number is RuntimeError 9;
//   volume     hundredths of a decibel, -10000 (silent) to 0 (full);
//   pan        -10000 (left) to 10000 (right), 0 centred; the far side is
//              attenuated by |pan| hundredths of a decibel;
//   frequency  playback rate in Hz, 1 to 200000; a loaded file starts at
//              its own rate.
// A value outside its range is RuntimeError 5 and changes nothing.
//
// A channel that holds nothing: playChannel, stopChannel and freeChannel do
// nothing, and the settings are accepted but replaced by the next load
// (loading resets volume and pan to 0 and the frequency to the file's own
// rate). playChannel starts the sound from its beginning, also when it is
// already playing; stopChannel rewinds it. A sound played once stops its
// channel at its end (isPlaying() becomes false).
//
// Channel operations before initialize() or after terminate() are
// RuntimeError 5 ("Sound library not initialized"); devices(), isPlaying()
// (false) and takeNotice() work at any time, and terminate() may be called
// any number of times. initialize() never fails for want of a sound device:
// the library then plays silently and takeNotice() says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {

// The list of sound devices. Items are numbered from 1; item 1 always
// exists and describes the system's default device.
class SoundDevices {
public:
    explicit SoundDevices(std::vector<std::string> descriptions);
    int count() const { return static_cast<int>(descriptions_.size()); }
    // Item 1 to count(); another number is RuntimeError 9.
    const std::string& item(int index) const;

private:
    std::vector<std::string> descriptions_;
};

class SoundLibrary {
public:
    static constexpr int kChannelCount = 32;
    // Capability flags of loadChannel: frequency, pan and volume control.
    // Every channel has all three controls; the flags are accepted as given.
    static constexpr int kControlFrequency = 32;
    static constexpr int kControlPan = 64;
    static constexpr int kControlVolume = 128;
    // playChannel flag: play the sound repeatedly.
    static constexpr int kPlayLooping = 1;

    virtual ~SoundLibrary() = default;

    virtual SoundDevices devices() = 0;
    // Opens the output on the device of that description (the default
    // device when no device has it). The window and the level change
    // nothing. A second call while initialized does nothing.
    virtual void initialize(std::uintptr_t window, const std::string& device, int level) = 0;
    // Stops and frees every channel and lets go of the output.
    virtual void terminate() = 0;

    virtual void setFrequency(int channel, int frequency) = 0;
    virtual void setVolume(int channel, int volume) = 0;
    virtual void setPan(int channel, int pan) = 0;
    virtual void stopChannel(int channel) = 0;
    // flags & kPlayLooping: repeat; otherwise play once.
    virtual void playChannel(int channel, int flags) = 0;
    virtual void freeChannel(int channel) = 0;
    // Frees what the channel held and loads the WAV file at `path`, a game
    // path (paths.h). `size` is the number of bytes of the file to read
    // (callers pass its length; a size beyond the end reads to the end;
    // a negative one is error 5). The file's errors are those of
    // readWavFile (53 missing, 5 not a WAV, ...); the channel is then left
    // empty. The flags are the capability flags above.
    virtual void loadChannel(int channel, std::int64_t size, int flags, const std::string& path) = 0;

    virtual bool isPlaying(int channel) = 0;
    // The line to log once: why the library plays silently. Once
    // initialize() has found no audible output, the next call returns that
    // line; every other call in the library's life returns "".
    virtual std::string takeNotice() = 0;
};

std::unique_ptr<SoundLibrary> createSoundLibrary();

}  // namespace qf
