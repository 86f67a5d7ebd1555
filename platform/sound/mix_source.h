// The output format of all mixing and the interface of what gets mixed.
//
// Everything is mixed at 44.1 kHz into interleaved stereo. Mixing adds into
// a float buffer whose unit is one step of a 16-bit sample (full scale is
// 32767); the final output is 16-bit signed, clipped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qf {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// A sound source of the output: the numbered channels of a Mixer, or the
// sound track of a video (AudioStream).
class MixSource {
public:
    virtual ~MixSource() = default;

    // Adds this source's next `frames` stereo frames to `acc` (left, right,
    // left, right, ...) and advances its playing position by as much.
    virtual void mixAdd(float* acc, std::size_t frames) = 0;

    // Whether mixing on changes what its callers can read: a sound played
    // once still has to end, a stream still has frames to count. A looped
    // sound does not count (its place cannot be read), nor does a stream
    // waiting for its producer. An output without a device mixes only
    // while one of its sources says so.
    virtual bool needsClock() const = 0;
};

// Converts mixed float samples to 16-bit, clipping at full scale.
inline void toInt16(const float* acc, std::int16_t* out, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) {
        const float v = std::clamp(acc[i], -32768.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(v + (v >= 0.0f ? 0.5f : -0.5f));
    }
}

// Renders `frames` stereo frames into `out` block by block: every block
// starts silent, mixBlock(acc, n) adds n frames to it, and it is converted
// to 16-bit.
template <class MixBlock>
void renderInt16(std::int16_t* out, std::size_t frames, MixBlock&& mixBlock) {
    constexpr std::size_t kBlock = 512;
    float acc[kBlock * kMixChannels];
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlock);
        std::fill_n(acc, n * kMixChannels, 0.0f);
        mixBlock(acc, n);
        toInt16(acc, out, n * kMixChannels);
        out += n * kMixChannels;
        frames -= n;
    }
}

}  // namespace qf
