// Where the clip player sends a clip's sound track, and how it learns how
// far the sound has played (the clock the pictures follow).
#pragma once

#include <cstddef>
#include <cstdint>

namespace qf {

// Interleaved signed 16-bit samples at `sampleRate` Hz with `channels`
// channels. A sample rate of 0 means "no sound": the sound track is skipped.
struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;

    bool enabled() const { return sampleRate > 0 && channels > 0; }
    bool operator==(const SoundFormat&) const = default;
};

class ClipSoundOutput {
public:
    virtual ~ClipSoundOutput() = default;

    // The format the sound track is resampled to.
    virtual SoundFormat format() const = 0;
    // Empties the queue and restarts the count of played frames at 0.
    virtual void start() = 0;
    // Silences the output and drops what is queued.
    virtual void stop() = 0;
    // Queues `frames` frames (frames x channels samples) after what is queued.
    virtual void write(const std::int16_t* samples, std::size_t frames) = 0;
    // Nothing follows what is queued: it plays out to its last frame.
    virtual void finish() = 0;
    // Frames played since start(); the clip's sound clock.
    virtual std::int64_t playedFrames() const = 0;
    // Frames written but not played yet.
    virtual std::size_t queuedFrames() const = 0;
};

}  // namespace qf
