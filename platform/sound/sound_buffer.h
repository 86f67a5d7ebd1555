// A decoded sound: 16-bit signed samples, interleaved, mono or stereo, at
// the rate it was recorded with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/error.h"

namespace qf {

// The highest rate a sound may have or be played at, in Hz.
inline constexpr int kMaxSampleRate = 200000;

// `value` when it lies from `low` to `high`; otherwise RuntimeError 5.
inline int argumentInRange(int value, int low, int high) {
    checkRange(value, low, high, kErrInvalidCall);
    return value;
}

struct SoundBuffer {
    int sampleRate = 0;  // frames a second
    int channels = 0;    // 1 (mono) or 2 (stereo: left, right)
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

}  // namespace qf
