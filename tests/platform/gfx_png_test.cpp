/*
 * Checks the PNG encoder by taking its output apart with independent helpers. `chunksOf` walks the
 * chunks and verifies each CRC with a bit-by-bit CRC-32, `inflate` undoes the zlib stream (or,
 * without zlib, reads stored blocks only), and `unfilter` reverses the per-row filters back into
 * pixels. The pixel test runs these in that order and compares the result with the source surface.
 * The last test covers file saving and the error codes for an empty surface and a missing
 * directory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/png.h"
#include "platform/runtime/error.h"
#include "platform/runtime/record_codec.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

#ifdef QF_HAVE_ZLIB
#include <zlib.h>
#endif

namespace qf {
namespace {

std::uint32_t be32(const Bytes& b, std::size_t at) {
    // Big-endian 32-bit read, the byte order PNG uses for lengths, sizes and CRCs.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// CRC-32 bit by bit, independent of the table the encoder uses.
std::uint32_t slowCrc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // `0u - (c & 1)` is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

struct Chunk {
    std::string type;
    Bytes data;
};

std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> out;
    // Starts after the 8-byte signature. Each chunk takes 12 + len bytes: length, type, data and
    // CRC.
    std::size_t pos = 8;
    while (pos + 12 <= png.size()) {
        const std::uint32_t len = be32(png, pos);
        EXPECT_LE(pos + 12 + len, png.size());
        const std::uint32_t crc = be32(png, pos + 8 + len);
        // The CRC covers the type and the data (4 + len bytes) but not the length field.
        EXPECT_EQ(crc, slowCrc(png.data() + pos + 4, 4 + len)) << "chunk at " << pos;
        out.push_back({std::string(png.begin() + pos + 4, png.begin() + pos + 8),
                       Bytes(png.begin() + pos + 8, png.begin() + pos + 8 + len)});
        pos += 12 + len;
    }
    // The walk must end exactly at the end of the file: no trailing bytes or cut-off chunk.
    EXPECT_EQ(pos, png.size());
    return out;
}

Bytes inflate(const Bytes& z, std::size_t expected) {
#ifdef QF_HAVE_ZLIB
    Bytes out(expected);
    // `uncompress` is given the known raw size as capacity and reports the actual size, so a short
    // result shows up in the size check.
    uLongf size = expected;
    EXPECT_EQ(uncompress(out.data(), &size, z.data(), z.size()), Z_OK);
    out.resize(size);
    return out;
#else
    // Stored blocks only.
    Bytes out;
    // Skips the 2-byte zlib header. Each stored block has a header byte whose bit 0 marks the last
    // block, then LEN in little-endian and its one's complement, so the data starts 5 bytes in;
    // the trailing Adler-32 is never read.
    std::size_t pos = 2;
    for (bool last = false; !last;) {
        last = z[pos] & 1;
        const std::size_t n = z[pos + 1] | (z[pos + 2] << 8);
        out.insert(out.end(), z.begin() + pos + 5, z.begin() + pos + 5 + n);
        pos += 5 + n;
    }
    (void)expected;
    return out;
#endif
}

// Undoes the row filters into 0x00RRGGBB pixels.
std::vector<Pixel> unfilter(const Bytes& raw, int w, int h) {
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    std::vector<Pixel> px;
    for (int y = 0; y < h; ++y) {
        // Each row is one filter-type byte followed by `stride` bytes of 8-bit RGB, hence the
        // `stride + 1` row pitch.
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = raw.data() + y * (stride + 1) + 1;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= 3 ? cur[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
            int pred = 0;
            if (filter == 1) pred = a;
            if (filter == 2) pred = b;
            if (filter == 3) pred = (a + b) / 2;
            if (filter == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // Paeth predictor, with ties preferring a, then b, then c. Left and upper-left
                // count as 0 in the first pixel, and the row above counts as 0 in the first row.
                pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            EXPECT_LE(filter, 4);
            // The 8-bit cast makes the addition wrap modulo 256, as filtering requires.
            cur[i] = static_cast<std::uint8_t>(in[i] + pred);
        }
        for (int x = 0; x < w; ++x) px.push_back((Pixel(cur[3 * x]) << 16) | (Pixel(cur[3 * x + 1]) << 8) | cur[3 * x + 2]);
        prev = cur;
    }
    return px;
}

TEST(PngTest, CrcOfTheCheckString) {
    const std::string check = "123456789";
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
}

TEST(PngTest, FileIsReadableAndHoldsThePicture) {
    // Gradients, noise and flat areas, so that every row filter is chosen.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{37, 23}, std::pair{300, 260}}) {
        Surface s(w, h);
        std::uint32_t seed = 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A fixed linear congruential sequence, so the noise rows are the same on every
                // run.
                seed = seed * 1103515245u + 12345u;
                const Pixel p = y % 3 == 0 ? rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7)
                                : y % 3 == 1 ? (seed >> 8) & 0xFFFFFF
                                             : 0x336699;
                s.setPixel(x, y, p);
            }
        }
        const Bytes png = encodePng(s);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        const std::vector<Chunk> chunks = chunksOf(png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_TRUE(chunks.back().data.empty());
        const Bytes& ihdr = chunks.front().data;
        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(be32(ihdr, 0), static_cast<std::uint32_t>(w));
        EXPECT_EQ(be32(ihdr, 4), static_cast<std::uint32_t>(h));
        // Bit depth 8, colour type 2 (RGB truecolour), then compression, filter and interlace
        // methods all 0.
        EXPECT_EQ(Bytes(ihdr.begin() + 8, ihdr.end()), (Bytes{8, 2, 0, 0, 0}));
        Bytes z;
        for (const Chunk& c : chunks)
            if (c.type == "IDAT") z.insert(z.end(), c.data.begin(), c.data.end());
        const Bytes raw = inflate(z, static_cast<std::size_t>(h) * (w * 3 + 1));
        ASSERT_EQ(raw.size(), static_cast<std::size_t>(h) * (w * 3 + 1));
        // Comparing with the raw surface data requires each pixel to have a zero top byte, as
        // `rgb`, the masked noise and 0x336699 give.
        EXPECT_EQ(unfilter(raw, w, h), std::vector<Pixel>(s.data(), s.data() + w * h));
    }
}

TEST(PngTest, SavesAFileAndReportsErrors) {
    const test::TempDir dir;
    const Surface s(4, 3, 0x102030);
    savePng(s, dir.path("shot.png"));
    const Bytes bytes = encodePng(s);
    EXPECT_EQ(dir.read("shot.png"), std::string(bytes.begin(), bytes.end()));
    // An empty surface is an invalid call. Saving into a directory that does not exist reports the
    // path as not found.
    EXPECT_EQ(test::errorOf([] { encodePng(Surface()); }), kErrInvalidCall);
    EXPECT_EQ(test::errorOf([&] { savePng(s, dir.path("no/shot.png")); }), kErrPathNotFound);
}

}  // namespace
}  // namespace qf
