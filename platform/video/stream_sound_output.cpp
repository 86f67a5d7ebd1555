#include "platform/video/stream_sound_output.h"

#include <span>
#include <utility>

namespace qf {

StreamSoundOutput::StreamSoundOutput(std::shared_ptr<AudioOutput> output)
    : output_(std::move(output)), stream_(std::make_shared<AudioStream>(kMixRate, kMixChannels)) {}

StreamSoundOutput::~StreamSoundOutput() { stop(); }

// The stream's changes go through the output's lock, which wakes an
// output without a device that sleeps while nothing needs its clock.

void StreamSoundOutput::start() {
    output_->locked([this] { stream_->reset(); });
    if (!added_) {
        output_->addSource(stream_);
        added_ = true;
    }
}

void StreamSoundOutput::stop() {
    if (added_) {
        output_->removeSource(stream_);
        added_ = false;
    }
    stream_->reset();
}

void StreamSoundOutput::write(const std::int16_t* samples, std::size_t frames) {
    output_->locked([&] { stream_->push(std::span<const std::int16_t>(samples, frames * kMixChannels)); });
}

void StreamSoundOutput::finish() {
    output_->locked([this] { stream_->finish(); });
}

std::int64_t StreamSoundOutput::playedFrames() const { return stream_->framesPlayed(); }

std::size_t StreamSoundOutput::queuedFrames() const { return stream_->framesQueued(); }

}  // namespace qf
