/*
 * Mixes 16-bit mono or stereo frames into the stereo float mix by linear interpolation. Positions
 * are fixed point, with the frame index in the upper 32 bits and the fraction in the lower 32.
 * addRun covers the stretch where a frame and its successor both exist and leaves the last
 * interval to the caller. addFrame interpolates towards any given frame, so a caller can hold the
 * last frame or join it to the first.
 */
#include "platform/sound/resample.h"

#include "platform/sound/mix_source.h"

namespace qf::resample {

namespace {

// Maps the 32-bit fraction onto 0 to 1.
constexpr float kFracScale = 1.0f / 4294967296.0f;

template <int C>
std::size_t addRunOf(const std::int16_t* src, std::size_t frames, Fixed& pos, Fixed step,
                     Gains g, float* acc, std::size_t count) {
    // With fewer than two frames there is no pair to interpolate, so nothing is rendered here and
    // the caller's addFrame handles what there is.
    if (frames < 2) {
        return 0;
    }
    // The run stops before the last frame's interval, so the successor read below is always a real
    // frame. With 3 frames, the run covers positions below 2.0.
    const Fixed end = static_cast<Fixed>(frames - 1) << 32;
    Fixed p = pos;
    std::size_t out = 0;
    while (out < count && p < end) {
        const std::int16_t* a = src + static_cast<std::size_t>(p >> 32) * C;
        const float t = static_cast<float>(static_cast<std::uint32_t>(p)) * kFracScale;
        float left;
        float right;
        if constexpr (C == 1) {
            // Mono feeds the same value to both sides; each side still gets its own gain.
            left = right = static_cast<float>(a[0]) + static_cast<float>(a[1] - a[0]) * t;
        } else {
            left = static_cast<float>(a[0]) + static_cast<float>(a[2] - a[0]) * t;
            right = static_cast<float>(a[1]) + static_cast<float>(a[3] - a[1]) * t;
        }
        acc[2 * out] += left * g.left;
        acc[2 * out + 1] += right * g.right;
        ++out;
        p += step;
    }
    pos = p;
    return out;
}

}  // namespace

// Gives source frames per output frame in fixed point. At 22050 Hz the step is 0.5, that is 2^31,
// so each source frame spans two output frames.
Fixed stepFor(int frequency) {
    return (static_cast<Fixed>(frequency) << 32) / static_cast<Fixed>(kMixRate);
}

std::size_t addRun(const std::int16_t* src, int channels, std::size_t frames, Fixed& pos,
                   Fixed step, Gains gains, float* acc, std::size_t count) {
    return channels == 1 ? addRunOf<1>(src, frames, pos, step, gains, acc, count)
                         : addRunOf<2>(src, frames, pos, step, gains, acc, count);
}

void addFrame(const std::int16_t* src, int channels, std::size_t at, std::size_t next,
              std::uint32_t frac, Gains gains, float* acc) {
    const float t = static_cast<float>(frac) * kFracScale;
    const std::size_t c = static_cast<std::size_t>(channels);
    const std::int16_t* a = src + at * c;
    const std::int16_t* b = src + next * c;
    const float left = static_cast<float>(a[0]) + static_cast<float>(b[0] - a[0]) * t;
    const float right = c == 1 ? left : static_cast<float>(a[1]) + static_cast<float>(b[1] - a[1]) * t;
    acc[0] += left * gains.left;
    acc[1] += right * gains.right;
}

}  // namespace qf::resample
