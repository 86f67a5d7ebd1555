#include "platform/sound/audio_stream.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/sound/sound_buffer.h"

namespace qf {

namespace {

// Played frames are dropped from the front of the queue once they are this
// many and make up half of it.
constexpr std::size_t kCompactFrames = 4096;

}  // namespace

AudioStream::AudioStream(int sampleRate, int channels)
    : sampleRate_(argumentInRange(sampleRate, 1, kMaxSampleRate)),
      channels_(argumentInRange(channels, 1, 2)),
      step_(resample::stepFor(sampleRate)) {}

void AudioStream::push(std::span<const std::int16_t> samples) {
    if (samples.size() % static_cast<std::size_t>(channels_) != 0) {
        raiseError(kErrInvalidCall);
    }
    std::lock_guard lock(mutex_);
    if (finished_) {
        return;
    }
    queue_.insert(queue_.end(), samples.begin(), samples.end());
}

void AudioStream::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
}

void AudioStream::reset() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    head_ = 0;
    pos_ = 0;
    played_ = 0;
    finished_ = false;
}

std::int64_t AudioStream::framesPlayed() const {
    std::lock_guard lock(mutex_);
    return played_;
}

std::size_t AudioStream::framesQueued() const {
    std::lock_guard lock(mutex_);
    return queue_.size() / static_cast<std::size_t>(channels_) - head_;
}

bool AudioStream::done() const {
    std::lock_guard lock(mutex_);
    return finished_ && queue_.size() / static_cast<std::size_t>(channels_) == head_;
}

bool AudioStream::needsClock() const { return framesQueued() > 0; }

void AudioStream::mixAdd(float* acc, std::size_t frames) {
    std::lock_guard lock(mutex_);
    const std::size_t ch = static_cast<std::size_t>(channels_);
    const std::size_t avail = queue_.size() / ch - head_;
    const std::int16_t* src = queue_.data() + head_ * ch;
    std::size_t out = resample::addRun(src, channels_, avail, pos_, step_, {}, acc, frames);
    if (finished_ && avail > 0) {
        // Nothing follows the last frame: it is held to its end.
        const resample::Fixed total = static_cast<resample::Fixed>(avail) << 32;
        while (out < frames && pos_ < total) {
            resample::addFrame(src, channels_, avail - 1, avail - 1, static_cast<std::uint32_t>(pos_),
                               {}, acc + 2 * out);
            ++out;
            pos_ += step_;
        }
    }
    // Frames the position has passed are played; an unfinished stream keeps
    // its last frame, which the next block interpolates from.
    const std::size_t passed = std::min(static_cast<std::size_t>(pos_ >> 32), avail);
    pos_ -= std::min(pos_, static_cast<resample::Fixed>(passed) << 32);
    if (passed == avail && finished_) {
        pos_ = 0;
    }
    head_ += passed;
    played_ += static_cast<std::int64_t>(passed);
    if (head_ >= kCompactFrames && head_ * 2 >= queue_.size() / ch) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_ * ch));
        head_ = 0;
    }
}

}  // namespace qf
