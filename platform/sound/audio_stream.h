// A streaming channel: the sound track of a video.
//
// A producer (the video decoder, on any thread) pushes blocks of 16-bit PCM
// at the stream's own rate; the output pulls them, resampled to the mix
// rate, whenever it mixes. framesPlayed() counts the stream's frames that
// the output has played so far: the video's clock. When the producer falls
// behind, the stream plays silence and the count waits for it.
//
//   auto output = AudioOutput::shared();
//   auto stream = std::make_shared<AudioStream>(22050, 2);
//   output->addSource(stream);
//   output->locked([&] { stream->push(samples); });  // as the decoder delivers them
//   output->locked([&] { stream->finish(); });       // after the last block
//   ... stream->framesPlayed() / 22050.0 is the time played ...
//   output->locked([&] { stream->reset(); });        // to play the video again from its start
//   output->removeSource(stream);                    // when the video ends or is cut short
//
// All members are thread-safe; changes go through the output's locked()
// only so that an output without a device wakes for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/sound/mix_source.h"
#include "platform/sound/resample.h"

namespace qf {

class AudioStream final : public MixSource {
public:
    // sampleRate 1..kMaxSampleRate, channels 1 or 2 (left, right
    // interleaved); anything else is RuntimeError 5.
    AudioStream(int sampleRate, int channels);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Queues interleaved samples: whole frames, or RuntimeError 5. Blocks
    // pushed after finish() are ignored.
    void push(std::span<const std::int16_t> samples);
    // The producer has pushed its last block: the stream plays out what is
    // queued and then is done.
    void finish();
    // Drops what is queued and starts over: nothing played, not finished
    // (for a video that stops or plays again from its beginning).
    void reset();

    // Frames of the stream (at its own rate) played so far.
    std::int64_t framesPlayed() const;
    // Frames pushed and not yet played.
    std::size_t framesQueued() const;
    // finish() was called and every pushed frame has been played.
    bool done() const;

    void mixAdd(float* acc, std::size_t frames) override;
    // Frames are queued.
    bool needsClock() const override;

private:
    const int sampleRate_;
    const int channels_;
    const resample::Fixed step_;

    mutable std::mutex mutex_;
    std::vector<std::int16_t> queue_;
    std::size_t head_ = 0;  // first unplayed frame in queue_
    resample::Fixed pos_ = 0;  // relative to head_
    std::int64_t played_ = 0;
    bool finished_ = false;
};

}  // namespace qf
