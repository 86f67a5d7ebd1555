/*
 * Keeps the state of each numbered channel and turns it into samples. The setters check the
 * channel number and the value, then store the value together with what mixing derives from it:
 * left and right gains from volume and pan, and a step from frequency. Positions and steps are
 * fixed point, with the frame index above bit 32 and the fraction below it. mixAdd hands each
 * playing channel to mixChannel, which resamples through addRun and addFrame and moves the
 * channel's position on; mix wraps mixAdd to give clipped 16-bit output block by block.
 */
#include "platform/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/error.h"

namespace qf {

// An attenuation of 10000 hundredths or more, the mixer's silence, gives exactly zero rather than
// the formula's 10^-5. Below that the formula applies: 600 hundredths gives 10^-0.3, about 0.5.
float attenuationGain(int hundredthsDb) {
    if (hundredthsDb >= -kMinVolume) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, -hundredthsDb / 2000.0));
}

Mixer::Channel& Mixer::at(int channel) {
    if (channel < 0 || channel >= kChannelCount) {
        raiseError(kErrSubscript);
    }
    return channels_[static_cast<std::size_t>(channel)];
}

// Shares the range check and its error with the non-const overload; no member is written through
// the cast.
const Mixer::Channel& Mixer::at(int channel) const {
    return const_cast<Mixer*>(this)->at(channel);
}

// Volume is negated into an attenuation, and pan attenuates only the far side. With pan 3000 the
// right keeps the volume's gain and the left is also multiplied by 10^-0.15, about 0.71.
void Mixer::updateGains(Channel& c) {
    const float volume = attenuationGain(-c.volume);
    c.gains.left = volume * attenuationGain(c.pan > 0 ? c.pan : 0);
    c.gains.right = volume * attenuationGain(c.pan < 0 ? -c.pan : 0);
}

std::shared_ptr<const SoundBuffer> Mixer::load(int channel, std::shared_ptr<const SoundBuffer> sound) {
    Channel& c = at(channel);
    // Loading stops and rewinds even when the sound is null. The settings are reset only when a
    // sound arrives, so an emptied channel keeps its old volume, pan and frequency.
    std::shared_ptr<const SoundBuffer> old = std::exchange(c.sound, std::move(sound));
    c.playing = false;
    c.looping = false;
    c.pos = 0;
    if (c.sound) {
        c.volume = 0;
        c.pan = 0;
        c.frequency = c.sound->sampleRate;
        c.step = resample::stepFor(c.frequency);
        updateGains(c);
    }
    return old;
}

void Mixer::play(int channel, bool looping) {
    Channel& c = at(channel);
    if (!c.sound) {
        return;
    }
    c.playing = true;
    c.looping = looping;
    c.pos = 0;
}

void Mixer::stop(int channel) {
    Channel& c = at(channel);
    c.playing = false;
    c.pos = 0;
}

void Mixer::setVolume(int channel, int volume) {
    Channel& c = at(channel);
    c.volume = argumentInRange(volume, kMinVolume, kMaxVolume);
    updateGains(c);
}

void Mixer::setPan(int channel, int pan) {
    Channel& c = at(channel);
    c.pan = argumentInRange(pan, -kMaxPan, kMaxPan);
    updateGains(c);
}

void Mixer::setFrequency(int channel, int frequency) {
    Channel& c = at(channel);
    c.frequency = argumentInRange(frequency, kMinFrequency, kMaxSampleRate);
    // The position is left where it is, so a new frequency takes effect in the middle of a sound.
    c.step = resample::stepFor(frequency);
}

bool Mixer::isPlaying(int channel) const { return at(channel).playing; }

ChannelInfo Mixer::info(int channel) const {
    const Channel& c = at(channel);
    return {c.sound != nullptr, c.playing, c.looping, c.volume, c.pan, c.frequency};
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    renderInt16(out, frames, [this](float* acc, std::size_t n) { mixAdd(acc, n); });
}

void Mixer::mixAdd(float* acc, std::size_t frames) {
    for (Channel& c : channels_) {
        if (c.playing) {
            mixChannel(c, acc, frames);
        }
    }
}

// Looped sounds are left out, so an output without a device need not keep rendering for them.
bool Mixer::needsClock() const {
    return std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing && !c.looping; });
}

void Mixer::mixChannel(Channel& c, float* acc, std::size_t frames) {
    const SoundBuffer& sound = *c.sound;
    const std::size_t n = sound.frames();
    const std::int16_t* src = sound.samples.data();
    const resample::Fixed total = static_cast<resample::Fixed>(n) << 32;
    std::size_t out = 0;
    // Each pass renders the interpolated run up to the start of the last frame, then the output
    // frames that fall inside the last frame's interval. An empty sound renders nothing and is
    // stopped below.
    while (n > 0 && out < frames) {
        out += resample::addRun(src, sound.channels, n, c.pos, c.step, c.gains, acc + 2 * out,
                                frames - out);
        if (out == frames) {
            return;
        }
        if (c.pos < total) {
            // The last frame: a loop interpolates towards the first frame,
            // so the seam is as smooth as the rest of the sound.
            resample::addFrame(src, sound.channels, n - 1, c.looping ? 0 : n - 1,
                               static_cast<std::uint32_t>(c.pos), c.gains, acc + 2 * out);
            ++out;
            c.pos += c.step;
        }
        // A loop wraps by the whole length, so the fraction past the end carries over. With 100
        // frames, a position of 100.25 frames resumes at 0.25.
        if (c.pos >= total) {
            if (!c.looping) {
                break;
            }
            c.pos %= total;
        }
    }
    // A sound played once that has passed its end stops and rewinds, and isPlaying and needsClock
    // then report it as stopped.
    if (n == 0 || c.pos >= total) {
        c.playing = false;
        c.pos = 0;
    }
}

}  // namespace qf
