/*
 * Encodes a Surface as an 8-bit RGB PNG without an image library. Each row is split into bytes and
 * filtered with whichever of the five PNG filters scores lowest. The rows are wrapped in a zlib
 * stream, cut into IDAT chunks between IHDR and IEND, and each chunk carries its checksum from the
 * table built at compile time. With zlib the stream is deflated; without it, or when compress2
 * fails, it is written as uncompressed stored blocks.
 */
#include "platform/gfx/png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/files.h"
#include "platform/runtime/error.h"

#ifdef QF_HAVE_ZLIB
#include <zlib.h>
#endif

namespace qf {

namespace {

// The per-byte table for the chunk checksum, built at compile time with one entry for each byte
// value.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr auto kCrcTable = makeCrcTable();

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length field counts only the data, while the checksum covers the type and the data; this is
// why start is taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32(std::span<const std::uint8_t>(out.data() + start, out.size() - start)));
}

// Predicts from left a, above b and upper-left c, choosing whichever is nearest to a + b - c, with
// ties going to a and then b. Example: a 10, b 20 and c 15 give p 15 and distances 5, 5 and 0, so
// c.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// The rows as PNG wants them: each behind a filter byte, each filtered
// with the filter that gives the smallest sum of magnitudes (the usual
// heuristic for a good compression).
std::vector<std::uint8_t> filteredRows(const Surface& s) {
    const std::size_t w = static_cast<std::size_t>(s.width());
    const std::size_t stride = w * 3;
    std::vector<std::uint8_t> raw(stride), prev(stride, 0), out;
    out.reserve((stride + 1) * static_cast<std::size_t>(s.height()));
    std::array<std::vector<std::uint8_t>, 5> candidates;
    for (auto& c : candidates) c.resize(stride);
    for (int y = 0; y < s.height(); ++y) {
        const Pixel* row = s.row(y);
        for (std::size_t x = 0; x < w; ++x) {
            // Only the red, green and blue bytes are kept; the bits above 24 are dropped.
            raw[3 * x] = static_cast<std::uint8_t>(row[x] >> 16);
            raw[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            raw[3 * x + 2] = static_cast<std::uint8_t>(row[x]);
        }
        std::size_t best = 0;
        long bestSum = -1;
        for (std::size_t f = 0; f < 5; ++f) {
            long sum = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // Bytes left of the first pixel count as zero, and so does the row above the first
                // row, because prev starts zeroed.
                const int a = i >= 3 ? raw[i - 3] : 0;
                const int b = prev[i];
                const int c = i >= 3 ? prev[i - 3] : 0;
                int predicted = 0;
                switch (f) {
                    case 1: predicted = a; break;
                    case 2: predicted = b; break;
                    case 3: predicted = (a + b) / 2; break;
                    case 4: predicted = paeth(a, b, c); break;
                    default: break;
                }
                // The difference wraps modulo 256. The score reads it as signed, so 250 counts as
                // 6, the same as -6.
                const auto v = static_cast<std::uint8_t>(raw[i] - predicted);
                candidates[f][i] = v;
                sum += v < 128 ? v : 256 - v;
            }
            // The strict comparison keeps the lowest filter number on ties, so a row whose filters
            // all score the same uses filter 0.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                best = f;
            }
        }
        out.push_back(static_cast<std::uint8_t>(best));
        out.insert(out.end(), candidates[best].begin(), candidates[best].end());
        // This row's unfiltered bytes become the row above for the next row; raw's old contents
        // are overwritten before they are read.
        prev.swap(raw);
    }
    return out;
}

std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A zlib stream of the data.
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data) {
#ifdef QF_HAVE_ZLIB
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> packed(size);
    // Compression level 6. On failure, or without zlib, the stored form below is used.
    if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) == Z_OK) {
        packed.resize(size);
        return packed;
    }
#endif
    // Stored blocks of at most 65535 bytes each.
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    // The do-while gives even empty data one final, empty block. Example: 70000 bytes make blocks
    // of 65535 and 4465, and only the second is marked last.
    do {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - pos);
        const bool last = pos + n == data.size();
        out.push_back(last ? 1 : 0);
        // Each block's length is written little-endian, followed by its ones' complement.
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < data.size());
    // The trailer is the checksum of the unpacked data, written big-endian.
    putBe32(out, adler32(data));
    return out;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // Inverting before and after the loop lets a previous result be passed back as crc to continue
    // over more bytes.
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<std::uint8_t> encodePng(const Surface& picture) {
    if (picture.empty()) {
        // An empty picture is refused, since a PNG's width and height must be nonzero.
        raiseError(kErrInvalidCall);
    }
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBe32(header, static_cast<std::uint32_t>(picture.width()));
    putBe32(header, static_cast<std::uint32_t>(picture.height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);
    const std::vector<std::uint8_t> z = zlibStream(filteredRows(picture));
    // The stream is cut into IDAT chunks of at most 1 MiB, so a 2.5 MiB stream makes three chunks.
    constexpr std::size_t kMaxChunk = 1 << 20;
    for (std::size_t pos = 0; pos < z.size(); pos += kMaxChunk) {
        chunk(out, "IDAT", std::span<const std::uint8_t>(z.data() + pos, std::min(kMaxChunk, z.size() - pos)));
    }
    chunk(out, "IEND", {});
    return out;
}

void savePng(const Surface& picture, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    writeFile(file.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qf
