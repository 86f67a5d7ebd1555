// Writes AVI clips with a video track from Surfaces and an optional 16-bit
// PCM sound track, in the codecs such clips used to carry.
//
// The output depends only on the input: libav's bit-exact modes are on,
// no time of day or library version is written, and encoding runs on one
// thread, so the same frames and sound give the same bytes on every run.
// The clip is built in memory and written by finish() in one atomic step
// (a temporary file renamed over the target); a writer destroyed before
// finish() leaves nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/surface.h"
#include "platform/video/clip_sound_output.h"

namespace qf {

enum class AviVideoCodec {
    MsVideo1,  // 16-bit colour, 4 x 4 blocks; width and height multiples of 4
    Cinepak,   // vector-quantised 24-bit colour
    RawBgr24,  // uncompressed 24-bit colour
};

struct AviWriterOptions {
    int width = 0;
    int height = 0;
    int framesPerSecond = 15;
    AviVideoCodec codec = AviVideoCodec::MsVideo1;
    int keyFrameInterval = 0;  // 0: one key frame a second
    SoundFormat sound;         // not enabled: no sound track
};

class AviWriter {
public:
    // Bad options raise 5.
    AviWriter(const std::string& path, const AviWriterOptions& options);
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Appends one picture; it must have the clip's size (else 5).
    void addFrame(const Surface& frame);
    // Appends `frames` frames of interleaved samples in the options' sound
    // format (5 when the clip has no sound track).
    void addSound(const std::int16_t* samples, std::size_t frames);
    // Writes the clip to its file; a file that cannot be written raises its
    // cause (76 folder missing, 75 access denied, 61 disk full, ...).
    void finish();

    std::int64_t frameCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qf
