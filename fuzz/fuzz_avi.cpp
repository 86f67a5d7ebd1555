// Opens a clip held in memory and decodes all of it: pictures converted to
// Surfaces, sound resampled. Broken input must end in a RuntimeError or in
// the end of the clip, with bounded work.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/surface.h"
#include "platform/runtime/error.h"
#include "platform/video/codec/clip_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qf::ClipLimits limits;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    limits.probeBytes = 256 * 1024;
    try {
        qf::ClipDecoder decoder(data, size, qf::SoundFormat{22050, 2}, limits);
        qf::Surface picture;
        for (int step = 0; step < 4000; ++step) {
            const auto result = decoder.decode();
            if (result == qf::ClipDecoder::Result::End) {
                break;
            }
            while (decoder.queuedPictures() > 0) {
                decoder.popPicture(&picture);
            }
            decoder.takeSound();
        }
    } catch (const qf::RuntimeError&) {
    }
    return 0;
}
