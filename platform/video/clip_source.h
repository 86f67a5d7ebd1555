// A clip being decoded, as the clip player reads it: its size and timing,
// a queue of decoded pictures and the sound decoded so far.
//
// The program opens clips through the video module (video_module.h), which
// holds the decoder and the video libraries; the developer tools and the
// decoder's own tests use the decoder (codec/clip_decoder.h) directly.
// Both are ClipSources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/clip_clock.h"
#include "platform/video/clip_sound_output.h"

namespace qf {

// The runtime's number for a file that is not a clip that can be played.
inline constexpr int kErrInvalidFileFormat = 321;

struct ClipLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::int64_t probeBytes = 2 * 1024 * 1024;
    std::size_t maxQueuedPictures = 32;  // beyond this the oldest are dropped
};

class ClipSource {
public:
    enum class Result { Picture, Sound, End };

    virtual ~ClipSource() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // True when the clip has a sound track and a sound format was asked for.
    virtual bool hasSound() const = 0;
    virtual SoundFormat soundFormat() const = 0;
    // Time between pictures as the clip declares it (0 when unknown).
    virtual ClipTime frameDuration() const = 0;
    // The container's estimate of the clip's length (0 when unknown).
    virtual ClipTime duration() const = 0;

    // Decodes until a picture or a block of sound comes out, or the clip ends.
    // A picture joins the picture queue; sound joins the sound buffer.
    virtual Result decode() = 0;

    // The picture queue, oldest first, with start times from 0 on; an index
    // beyond it raises 9.
    virtual std::size_t queuedPictures() const = 0;
    virtual ClipTime pictureTime(std::size_t index) const = 0;
    // Removes the oldest picture (9 when there is none); converts it into
    // `out` (resized to the clip's size) when `out` is not null.
    virtual void popPicture(Surface* out) = 0;

    // Decoded sound not taken yet, as interleaved samples of soundFormat().
    virtual std::vector<std::int16_t> takeSound() = 0;
    // Frames of sound decoded so far, taken or not.
    virtual std::int64_t decodedSoundFrames() const = 0;
};

}  // namespace qf
