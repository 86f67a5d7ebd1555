// Decodes a WAV file held in memory and plays what it decoded, once and
// looped, through a mixer channel at its own rate and at an odd one.
// Broken input must end in a RuntimeError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/sound/mixer.h"
#include "platform/sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto sound = std::make_shared<const qf::SoundBuffer>(qf::decodeWav(std::span(data, size)));
        qf::Mixer mixer;
        std::vector<std::int16_t> out(2 * 1024);
        mixer.load(0, sound);
        mixer.load(1, sound);
        mixer.setFrequency(1, 7919);
        mixer.setPan(1, -3000);
        mixer.play(0, false);
        mixer.play(1, true);
        mixer.mix(out.data(), 1024);
    } catch (const qf::RuntimeError&) {
    }
    return 0;
}
