/*
 * Decodes a RIFF/WAVE image into a SoundBuffer in three steps: decodeWav checks the header and
 * walks the chunks to find the first "fmt " and "data" chunks, parseFormat turns the format chunk
 * into channels, rate and sample width, and decodeSamples converts the data chunk into interleaved
 * 16-bit samples. readWavFile reads a file, may cut it to a byte limit, and runs it through the
 * same path, adding the file's real path to any decoder error.
 */
#include "platform/sound/wav_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/little_endian.h"

namespace qf {

namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The tail of the sub-format GUID shared by all standard formats; its first
// two bytes carry the format tag.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

[[noreturn]] void invalid(const char* reason) {
    raiseError(kErrInvalidCall, std::string("Invalid WAV file: ") + reason);
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

Format parseFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) {
        invalid("format chunk too short");
    }
    std::uint16_t tag = loadLe16(&chunk[0]);
    if (tag == kFormatExtensible) {
        // The extensible layout needs 40 bytes and an extension size of at least 22; the real
        // format tag then sits at offset 24, followed by the GUID tail compared here.
        if (chunk.size() < 40 || loadLe16(&chunk[16]) < 22 ||
            std::memcmp(&chunk[26], kGuidTail, sizeof kGuidTail) != 0) {
            invalid("unknown extensible format");
        }
        tag = loadLe16(&chunk[24]);
    }
    if (tag != kFormatPcm) {
        invalid("not PCM");
    }
    Format f;
    f.channels = loadLe16(&chunk[2]);
    const std::uint32_t rate = loadLe32(&chunk[4]);
    const std::uint16_t blockAlign = loadLe16(&chunk[12]);
    f.bits = loadLe16(&chunk[14]);
    if (f.channels != 1 && f.channels != 2) {
        invalid("only mono and stereo are supported");
    }
    if (f.bits != 8 && f.bits != 16) {
        invalid("only 8 and 16 bits a sample are supported");
    }
    if (rate == 0 || rate > static_cast<std::uint32_t>(kMaxSampleRate)) {
        invalid("sample rate out of range");
    }
    // A block must be exactly one sample per channel: stereo 16-bit needs 2 * 2 = 4, mono 8-bit 1
    // * 1 = 1.
    if (blockAlign != f.channels * (f.bits / 8)) {
        invalid("block size does not match the format");
    }
    f.sampleRate = static_cast<int>(rate);
    return f;
}

SoundBuffer decodeSamples(const Format& f, std::span<const std::uint8_t> data) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(f.bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(f.channels);
    // Whole frames only: 7 bytes of stereo 16-bit data give 7 / 4 = 1 frame, so count is 2
    // samples.
    const std::size_t frames = data.size() / frameBytes;
    const std::size_t count = frames * static_cast<std::size_t>(f.channels);
    // Checked before resize, so an oversized sound fails without the allocation being tried.
    if (count > kMaxSamples) {
        raiseError(kErrOutOfMemory);
    }
    SoundBuffer sound;
    sound.sampleRate = f.sampleRate;
    sound.channels = f.channels;
    sound.samples.resize(count);
    if (bytesPerSample == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            sound.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            sound.samples[i] = static_cast<std::int16_t>(loadLe16(&data[2 * i]));
        }
    }
    return sound;
}

}  // namespace

SoundBuffer decodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        invalid("no RIFF/WAVE header");
    }
    const std::uint32_t riffSize = loadLe32(bytes.data() + 4);
    // The RIFF size counts the bytes after its own 8-byte header and must cover at least "WAVE";
    // bytes past it are ignored. A 44-byte file with size 36 gives a 32-byte body.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        raiseError(kErrSubscript);
    }
    const std::span<const std::uint8_t> body = bytes.subspan(12, riffSize - 4);

    std::span<const std::uint8_t> fmt;
    std::span<const std::uint8_t> data;
    bool haveFmt = false;
    bool haveData = false;
    std::size_t at = 0;
    // Fewer than 8 remaining bytes cannot hold a chunk header, so such a tail is ignored.
    while (body.size() - at >= 8) {
        const std::uint8_t* head = body.data() + at;
        const std::uint32_t size = loadLe32(head + 4);
        at += 8;
        if (size > body.size() - at) {
            raiseError(kErrSubscript);
        }
        const std::span<const std::uint8_t> chunk = body.subspan(at, size);
        // Only the first chunk of each kind counts; repeats and other chunk types are skipped.
        if (std::memcmp(head, "fmt ", 4) == 0 && !haveFmt) {
            fmt = chunk;
            haveFmt = true;
        } else if (std::memcmp(head, "data", 4) == 0 && !haveData) {
            data = chunk;
            haveData = true;
        }
        // Chunks are word-aligned: an odd size is followed by a pad byte,
        // which a file may leave out at its very end.
        at += size;
        // The min keeps `at` within the body, so body.size() - at in the loop test never wraps: a
        // 3-byte last chunk with no pad byte ends exactly at the end.
        at += std::min<std::size_t>(size & 1u, body.size() - at);
    }
    if (!haveFmt) {
        invalid("no format chunk");
    }
    if (!haveData) {
        invalid("no data chunk");
    }
    return decodeSamples(parseFormat(fmt), data);
}

SoundBuffer readWavFile(const std::string& path, std::int64_t maxBytes) {
    const std::string real = resolveFileName(path);
    const std::string bytes = readFile(real);
    std::size_t size = bytes.size();
    if (maxBytes >= 0) {
        // A negative limit reads everything; otherwise a RIFF size that reaches past the cut is
        // error 9.
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, static_cast<std::uint64_t>(maxBytes)));
    }
    try {
        return decodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), size});
    } catch (RuntimeError& e) {
        // Like the file errors, the description names the file.
        e.setDescription(e.description() + ": " + real);
        throw;
    }
}

}  // namespace qf
