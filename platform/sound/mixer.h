// The mixer of numbered sound channels.
//
// A pure function from channel state to samples: mix() turns the state of
// the channels into the next stretch of 44.1 kHz stereo output and moves
// their playing positions on. It knows nothing of devices or threads; the
// AudioOutput calls it under its lock, tests call it directly.
//
// Each channel holds at most one sound and plays it once or looped at its
// own volume, pan and frequency:
//   volume     hundredths of a decibel, -10000 (silent) to 0 (full);
//   pan        -10000 (left) to 10000 (right): the far side is attenuated
//              by |pan| hundredths of a decibel, so +-10000 silences it;
//   frequency  source frames played a second, 1 to kMaxSampleRate Hz,
//              resampled by linear interpolation; it may change at any
//              moment, the position goes on from where it is.
// Loading a sound stops the channel and resets volume and pan to 0 and the
// frequency to the sound's own rate. Playing starts from the beginning;
// stopping rewinds. A sound played once stops its channel at its end; a
// looped one goes on with its first frame, interpolating across the seam.
//
// On a channel that holds nothing, play and stop do nothing and the
// settings are kept until the next load. A channel number outside
// 0..kChannelCount-1 is RuntimeError 9; a volume, pan or frequency outside
// its range is RuntimeError 5 and leaves the setting as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/sound/mix_source.h"
#include "platform/sound/resample.h"
#include "platform/sound/sound_buffer.h"

namespace qf {

inline constexpr int kMinVolume = -10000;
inline constexpr int kMaxVolume = 0;
inline constexpr int kMaxPan = 10000;
inline constexpr int kMinFrequency = 1;

// What a channel holds and how it is set; a snapshot for callers and tests.
struct ChannelInfo {
    bool loaded = false;
    bool playing = false;
    bool looping = false;
    int volume = 0;
    int pan = 0;
    int frequency = 0;
};

class Mixer final : public MixSource {
public:
    static constexpr int kChannelCount = 32;

    // Puts `sound` into the channel (nullptr empties it) and returns what
    // the channel held before, so that the caller can let go of it outside
    // any lock.
    std::shared_ptr<const SoundBuffer> load(int channel, std::shared_ptr<const SoundBuffer> sound);
    std::shared_ptr<const SoundBuffer> free(int channel) { return load(channel, nullptr); }

    void play(int channel, bool looping);
    void stop(int channel);

    void setVolume(int channel, int volume);
    void setPan(int channel, int pan);
    void setFrequency(int channel, int frequency);

    bool isPlaying(int channel) const;
    ChannelInfo info(int channel) const;

    // Writes `frames` stereo frames (left, right, ...) of 16-bit output.
    void mix(std::int16_t* out, std::size_t frames);
    void mixAdd(float* acc, std::size_t frames) override;
    // A channel plays a sound once.
    bool needsClock() const override;

private:
    struct Channel {
        std::shared_ptr<const SoundBuffer> sound;
        bool playing = false;
        bool looping = false;
        int volume = 0;
        int pan = 0;
        int frequency = 0;
        resample::Fixed pos = 0;
        resample::Fixed step = 0;
        resample::Gains gains;
    };

    Channel& at(int channel);
    const Channel& at(int channel) const;
    static void updateGains(Channel& c);
    static void mixChannel(Channel& c, float* acc, std::size_t frames);

    std::array<Channel, kChannelCount> channels_{};
};

// Amplitude factor of an attenuation in hundredths of a decibel (>= 0):
// 10^(-a/2000), and exactly 0 from 10000 on.
float attenuationGain(int hundredthsDb);

}  // namespace qf
