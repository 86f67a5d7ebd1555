// Small helpers for the sound tests: WAV files built in memory, sounds
// built from sample values, and output rendering.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/mixer.h"
#include "platform/sound/sound_buffer.h"

namespace qf::test {

inline void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// A PCM WAV file; `samples` are the stored values (0..255 for 8 bits,
// -32768..32767 for 16), interleaved.
inline std::vector<std::uint8_t> makeWav(int bits, int channels, int rate,
                                         const std::vector<int>& samples) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * (bits / 8));
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 4 + 8 + 16 + 8 + dataSize + (dataSize & 1u));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<unsigned>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(out, static_cast<unsigned>(channels * bits / 8));
    put16(out, static_cast<unsigned>(bits));
    putTag(out, "data");
    put32(out, dataSize);
    for (int s : samples) {
        if (bits == 8) {
            out.push_back(static_cast<std::uint8_t>(s));
        } else {
            put16(out, static_cast<unsigned>(s) & 0xFFFF);
        }
    }
    if (dataSize & 1u) {
        out.push_back(0);
    }
    return out;
}

inline std::shared_ptr<const SoundBuffer> makeSound(int rate, int channels,
                                                    std::vector<std::int16_t> samples) {
    auto sound = std::make_shared<SoundBuffer>();
    sound->sampleRate = rate;
    sound->channels = channels;
    sound->samples = std::move(samples);
    return sound;
}

// A mono sound of `frames` frames that all hold `value`.
inline std::shared_ptr<const SoundBuffer> constantSound(int rate, std::size_t frames,
                                                        std::int16_t value) {
    return makeSound(rate, 1, std::vector<std::int16_t>(frames, value));
}

// Interleaved stereo output of a mixer.
inline std::vector<std::int16_t> render(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    mixer.mix(out.data(), frames);
    return out;
}

// Number of output frames with any nonzero sample.
inline std::size_t soundingFrames(const std::vector<std::int16_t>& out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        n += (out[i] != 0 || out[i + 1] != 0) ? 1 : 0;
    }
    return n;
}

inline std::string bytesOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace qf::test
