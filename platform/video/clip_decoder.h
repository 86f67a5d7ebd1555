// Decodes a video clip (AVI, or anything else libavformat reads) into
// Surfaces, one per picture, and its sound track into interleaved 16-bit
// samples of a chosen format.
//
// Broken input is bounded: probing reads a limited number of bytes, the
// input hands libav at most a few passes over the file, pictures larger than
// the limits are refused, and decoding errors inside the stream skip the
// broken packet. A file that cannot be opened as a clip raises a
// RuntimeError (53 missing, 75 unreadable, 321 not a clip).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/video/clip_clock.h"
#include "platform/video/clip_sound_output.h"

namespace qf {

struct ClipLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::int64_t probeBytes = 2 * 1024 * 1024;
    std::size_t maxQueuedPictures = 32;  // beyond this the oldest are dropped
};

class ClipDecoder {
public:
    enum class Result { Picture, Sound, End };

    // `sound` is the format the sound track is resampled to; a disabled
    // format skips the sound track.
    explicit ClipDecoder(const std::string& path, SoundFormat sound = {}, ClipLimits limits = {});
    // Decodes a clip held in memory; the caller keeps `data` alive.
    ClipDecoder(const std::uint8_t* data, std::size_t size, SoundFormat sound = {},
                ClipLimits limits = {});
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    int width() const;
    int height() const;
    // True when the clip has a sound track and a sound format was asked for.
    bool hasSound() const;
    SoundFormat soundFormat() const;
    // Time between pictures as the clip declares it (0 when unknown).
    ClipTime frameDuration() const;
    // The container's estimate of the clip's length (0 when unknown).
    ClipTime duration() const;

    // Decodes until a picture or a block of sound comes out, or the clip ends.
    // A picture joins the picture queue; sound joins the sound buffer.
    Result decode();

    // The picture queue, oldest first, with start times from 0 on.
    std::size_t queuedPictures() const;
    ClipTime pictureTime(std::size_t index) const;
    // Removes the oldest picture; converts it into `out` (resized to the
    // clip's size) when `out` is not null.
    void popPicture(Surface* out);

    // Decoded sound not taken yet, as interleaved samples of soundFormat().
    std::vector<std::int16_t> takeSound();
    // Frames of sound decoded so far, taken or not.
    std::int64_t decodedSoundFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qf
