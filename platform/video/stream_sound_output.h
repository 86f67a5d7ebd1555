// Plays a clip's sound track through a streaming channel of an audio
// output; the frames the output has played are the clip's clock.
#pragma once

#include <memory>

#include "platform/sound/audio_output.h"
#include "platform/sound/audio_stream.h"
#include "platform/video/clip_sound_output.h"

namespace qf {

class StreamSoundOutput final : public ClipSoundOutput {
public:
    explicit StreamSoundOutput(std::shared_ptr<AudioOutput> output);
    ~StreamSoundOutput() override;
    StreamSoundOutput(const StreamSoundOutput&) = delete;
    StreamSoundOutput& operator=(const StreamSoundOutput&) = delete;

    // The mix format, so the stream passes the samples on unchanged.
    SoundFormat format() const override { return {kMixRate, kMixChannels}; }
    void start() override;
    void stop() override;
    void write(const std::int16_t* samples, std::size_t frames) override;
    void finish() override;
    std::int64_t playedFrames() const override;
    std::size_t queuedFrames() const override;

private:
    std::shared_ptr<AudioOutput> output_;
    std::shared_ptr<AudioStream> stream_;
    bool added_ = false;
};

}  // namespace qf
