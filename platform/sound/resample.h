// Linear-interpolation resampling of 16-bit PCM into the stereo mix.
//
// Playing positions are 32.32 fixed-point frame numbers: the upper 32 bits
// are the frame, the lower 32 the fraction between it and the next frame.
// A step is how far the position moves for one output frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qf::resample {

using Fixed = std::uint64_t;

// The step that plays `frequency` source frames a second at the mix rate.
Fixed stepFor(int frequency);

struct Gains {
    float left = 1.0f;
    float right = 1.0f;
};

// Adds output frames taken from `src` (`frames` frames of `channels`
// interleaved samples, 1 or 2) while the position has a following frame to
// interpolate towards, i.e. while pos < (frames - 1) << 32, and at most
// `count` of them. Mono feeds both sides. Returns the number of output
// frames added; `pos` is advanced past them.
std::size_t addRun(const std::int16_t* src, int channels, std::size_t frames, Fixed& pos,
                   Fixed step, Gains gains, float* acc, std::size_t count);

// Adds one output frame interpolated between frame `at` and frame `next` of
// `src` by the fraction `frac`.
void addFrame(const std::int16_t* src, int channels, std::size_t at, std::size_t next,
              std::uint32_t frac, Gains gains, float* acc);

}  // namespace qf::resample
