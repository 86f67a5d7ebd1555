/*
 * Tests for the bitmap codec. They check encodeBmp and decodeBmp round trips at 8, 24 and 32 bits,
 * and decoding of hand-built files for other depths, header kinds, bit fields and run-length data.
 * They check that decodeBmp and checkBmp both refuse broken input with kErrInvalidPicture, that
 * every prefix of a file decodes or is refused, and the file errors of saveBmp and loadBmp.
 * BmpRecipe lays out the bytes, with le and set32 writing little-endian fields. errorOf runs a
 * callable and gives the error code it raised; these tests compare a clean run with 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "platform/gfx/bmp.h"
#include "platform/runtime/error.h"
#include "platform/runtime/record_codec.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::errorOf;

// Appends the low n bytes of v, least significant first: le(b, 0x1234, 2) appends 0x34 then 0x12.
// It is called with n of 2, 3 or 4; for 3, the top byte of a 0x00RRGGBB palette entry is dropped.
void le(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes at `at` in place, little-endian, so the caller must keep at + 4 within the
// buffer. In the tests, offset 10 is the pixel data offset, 14 is the header size and 46 is the
// info header's colour count.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A hand-made bitmap file: info header (or core header when headerSize is
// 12, or a V4 header with its masks when 108), then masks, palette, pixels.
struct BmpRecipe {
    std::int32_t width = 1;
    std::int32_t height = 1;
    int bpp = 24;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;
    std::vector<std::uint32_t> masks = {};   // after an info header, else inside the header
    std::vector<std::uint32_t> palette = {}; // 0x00RRGGBB
    Bytes pixels = {};

    // Header sizes of 40 and above write the 40-byte info header, then fill bytes 40 up to
    // headerSize with four-byte slots. The first masks.size() slots take the masks and the rest
    // are zero, so a 108-byte header carries red, green and blue masks in its first three extra
    // slots. Masks are only counted into the pixel offset for a 40-byte header, where they follow
    // the header.
    Bytes build() const {
        Bytes b;
        const bool core = headerSize == 12;
        const std::uint32_t paletteBytes = static_cast<std::uint32_t>(palette.size()) * (core ? 3 : 4);
        const std::uint32_t maskBytes = headerSize == 40 ? static_cast<std::uint32_t>(masks.size()) * 4 : 0;
        // For the broken-file test's recipe (8 bits, two colours, info header): 14 + 40 + 0 + 2 ×
        // 4 = 62, so pixel data starts at byte 62.
        const std::uint32_t offset = 14 + headerSize + maskBytes + paletteBytes;
        b.push_back('B');
        b.push_back('M');
        le(b, offset + static_cast<std::uint32_t>(pixels.size()), 4);
        le(b, 0, 4);
        le(b, offset, 4);
        le(b, headerSize, 4);
        if (core) {
            // The core header has 16-bit width and height, so values outside that range are
            // truncated here.
            le(b, static_cast<std::uint32_t>(width), 2);
            le(b, static_cast<std::uint32_t>(height), 2);
            le(b, 1, 2);
            le(b, static_cast<std::uint32_t>(bpp), 2);
        } else {
            le(b, static_cast<std::uint32_t>(width), 4);
            le(b, static_cast<std::uint32_t>(height), 4);
            le(b, 1, 2);
            le(b, static_cast<std::uint32_t>(bpp), 2);
            le(b, compression, 4);
            le(b, static_cast<std::uint32_t>(pixels.size()), 4);
            le(b, 2835, 4);
            le(b, 2835, 4);
            // The colour count equals the palette length and sits at file offset 46.
            le(b, static_cast<std::uint32_t>(palette.size()), 4);
            le(b, 0, 4);
            for (std::uint32_t i = 40; i < headerSize; i += 4) {
                const std::size_t m = (i - 40) / 4;
                le(b, headerSize > 40 && m < masks.size() ? masks[m] : 0, 4);
            }
            if (headerSize == 40) {
                for (std::uint32_t m : masks) le(b, m, 4);
            }
        }
        // Each 0x00RRGGBB entry is written low byte first, giving blue, green, red and, for
        // four-byte entries, a zero.
        for (std::uint32_t c : palette) le(b, c, core ? 3 : 4);
        b.insert(b.end(), pixels.begin(), pixels.end());
        return b;
    }
};

// Copies width × height pixels from data(), reading the surface as one unpadded run of rows. That
// run is what the cases' top-down expected lists are compared against.
std::vector<Pixel> pixelsOf(const Surface& s) { return {s.data(), s.data() + s.width() * s.height()}; }

// Random colours test 24 and 32 bits. The 8-bit encoding only gets five distinct colours, so its
// palette fits. Widths 5 and 7 give rows whose byte counts need padding to four bytes.
TEST(BmpTest, RoundTripsAtEveryWrittenDepth) {
    std::mt19937 rng(11);
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{7, 2}, std::pair{64, 4}}) {
        Surface full(w, h);
        Surface few(w, h);
        const Pixel colours[] = {0x000000, 0xFFFFFF, 0x123456, 0xFEDCBA, 0x00FF00};
        for (int i = 0; i < w * h; ++i) {
            // Only the low 24 bits are kept, so each value is a plain 0xRRGGBB colour.
            full.data()[i] = rng() & 0xFFFFFF;
            few.data()[i] = colours[rng() % 5];
        }
        for (int bpp : {24, 32}) {
            EXPECT_EQ(decodeBmp(encodeBmp(full, bpp)), full) << w << "x" << h << " at " << bpp;
        }
        const Bytes eight = encodeBmp(few, 8);
        // Byte 28 is the bits-per-pixel field, so this checks that the encoder kept the requested
        // 8 rather than writing a deeper format.
        EXPECT_EQ(eight[28], 8);
        EXPECT_EQ(decodeBmp(eight), few) << w << "x" << h << " at 8";
    }
}

// Requests the encoder cannot meet are reported as kErrInvalidCall, not as a picture error. These
// are 272 distinct colours at 8 bits, where a palette holds at most 256, a depth of 16, and an
// empty surface.
TEST(BmpTest, EncoderRefusesWhatItCannotWrite) {
    Surface many(16, 17);
    for (int i = 0; i < 16 * 17; ++i) many.data()[i] = Pixel(i);  // 272 colours
    EXPECT_EQ(errorOf([&] { encodeBmp(many, 8); }), kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { encodeBmp(Surface(2, 2), 16); }), kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { encodeBmp(Surface(), 24); }), kErrInvalidCall);
}

// Worked check of the first case: rows are bottom-up and padded to four bytes. 0xA0 is bits 1,0,1,
// which gives white, black, white on the bottom row. 0x40 is bits 0,1,0, which gives black, white,
// black on top. In the 565 case, 0x8410 splits into red 16 of 31, green 32 of 63 and blue 16 of
// 31. These are expected as 0x84, 0x82 and 0x84. In the V4 case the bytes read as 0x33221100, and
// the three masks pick out 0x11, 0x22 and 0x33.
TEST(BmpTest, ReadsHandMadeFilesOfOtherDepths) {
    const Pixel r = 0xFF0000, g = 0x00FF00, bl = 0x0000FF, k = 0x000000, wh = 0xFFFFFF;
    struct Case {
        const char* name;
        BmpRecipe recipe;
        std::vector<Pixel> want;  // rows top-down
    };
    const std::vector<Case> cases = {
        {"1 bit, bottom-up, row padding",
         {.width = 3, .height = 2, .bpp = 1, .palette = {k, wh}, .pixels = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
         {k, wh, k, wh, k, wh}},
        {"4 bit, short palette, index past it is black",
         {.width = 3, .height = 1, .bpp = 4, .palette = {r, g}, .pixels = {0x01, 0x70, 0, 0}},
         {r, g, k}},
        {"8 bit, top-down",
         {.width = 2, .height = -2, .bpp = 8, .palette = {r, g, bl}, .pixels = {0, 1, 0, 0, 2, 2, 0, 0}},
         {r, g, bl, bl}},
        {"8 bit, bottom-up, short palette, indices past it are black",
         {.width = 3, .height = 2, .bpp = 8, .palette = {r, g}, .pixels = {1, 2, 255, 0, 0, 1, 0, 0}},
         {r, g, r, g, k, k}},
        {"8 bit, core header with 3-byte palette entries",
         {.width = 2, .height = 1, .bpp = 8, .headerSize = 12,
          .palette = std::vector<std::uint32_t>(256, g), .pixels = {0, 255, 0, 0}},
         {g, g}},
        {"16 bit 555",
         {.width = 2, .height = 1, .bpp = 16, .pixels = {0x00, 0x7C, 0x1F, 0x00}},
         {r, bl}},
        {"16 bit 565 bit fields after an info header",
         {.width = 3, .height = 1, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x84, 0, 0}},
         {r, g, 0x848284}},
        {"32 bit bit fields inside a V4 header",
         {.width = 1, .height = 1, .bpp = 32, .compression = 3, .headerSize = 108,
          .masks = {0x0000FF00, 0x00FF0000, 0xFF000000}, .pixels = {0x00, 0x11, 0x22, 0x33}},
         {0x112233}},
        {"32 bit plain, fourth byte ignored",
         {.width = 1, .height = 1, .bpp = 32, .headerSize = 124, .pixels = {0x33, 0x22, 0x11, 0xFF}},
         {0x112233}},
        {"24 bit, V5 header, odd width",
         {.width = 1, .height = 2, .bpp = 24, .headerSize = 124, .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
         {0x060504, 0x030201}},
        {"RLE8: runs, literal run, move, end of line, end of picture",
         {.width = 4, .height = 3, .bpp = 8, .compression = 1, .palette = {k, r, g, bl},
          .pixels = {3, 1, 0, 0,             // bottom row: 3 red, end of line
                     0, 3, 2, 3, 2, 0,       // literal green, blue, green (padded)
                     0, 2, 1, 1,             // move 1 right and 1 up: to x 4 of the top row
                     0, 0, 2, 3, 0, 1}},     // end of line, 2 blue on row 3 (cut), end
         {k, k, k, k, g, bl, g, k, r, r, r, k}},
        {"RLE4: nibble runs and a literal run",
         {.width = 5, .height = 1, .bpp = 4, .compression = 2, .palette = {k, r, g, bl},
          .pixels = {3, 0x12, 0, 3, 0x30, 0x10, 0, 1}},  // the literal's last pixel is cut
         {r, g, r, bl, k}},
        {"RLE8 without an end marker",
         {.width = 2, .height = 1, .bpp = 8, .compression = 1, .palette = {k, r}, .pixels = {2, 1}},
         {r, r}},
    };
    for (const Case& c : cases) {
        Surface s;
        // ASSERT stops the case on a decode error, so pixelsOf never reads a surface that was not
        // filled.
        ASSERT_EQ(errorOf([&] { s = decodeBmp(c.recipe.build()); }), 0) << c.name;
        EXPECT_EQ(pixelsOf(s), c.want) << c.name;
    }
}

TEST(BmpTest, BrokenFilesAreInvalidPictures) {
    // A valid 4 × 2 file at 8 bits with two palette entries. Each row is four bytes, so no padding
    // is needed. Each broken case below changes one thing in it.
    const BmpRecipe good{.width = 4, .height = 2, .bpp = 8, .palette = {0, 0xFFFFFF},
                       .pixels = Bytes(8, 1)};
    // Copies the good recipe, lets f change fields, and builds the changed file.
    auto with = [&](const std::function<void(BmpRecipe&)>& f) {
        BmpRecipe s = good;
        f(s);
        return s.build();
    };
    // Builds the good file, then overwrites one 32-bit field at byte `at`.
    auto patched = [&](std::size_t at, std::uint32_t v) {
        Bytes b = good.build();
        set32(b, at, v);
        return b;
    };
    Bytes headerOnly = good.build();
    // Thirty bytes end partway through the info header, before its compression field.
    headerOnly.resize(30);
    Bytes truncated = good.build();
    truncated.resize(truncated.size() - 5);
    // The literal run announces five pixels but only two bytes follow.
    Bytes rleCut = BmpRecipe{.width = 4, .height = 1, .bpp = 8, .compression = 1, .palette = {0},
                           .pixels = {0, 5, 1, 1}}.build();
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"not a bitmap", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"header only", headerOnly},
        {"pixel data cut short", truncated},
        {"offset past the end", patched(10, 0x7FFFFFF0)},
        {"offset inside the header", patched(10, 20)},
        {"unknown header size", patched(14, 41)},
        {"width 0", with([](BmpRecipe& s) { s.width = 0; })},
        {"negative width", with([](BmpRecipe& s) { s.width = -4; })},
        {"absurd width", with([](BmpRecipe& s) { s.width = 0x7FFFFFFF; })},
        {"absurd height", with([](BmpRecipe& s) { s.height = -0x7FFFFFFF; })},
        {"too many pixels", with([](BmpRecipe& s) { s.width = 30000; s.height = 30000; })},
        {"height of the smallest int", with([](BmpRecipe& s) { s.height = INT32_MIN; })},
        {"odd depth", with([](BmpRecipe& s) { s.bpp = 7; })},
        {"unknown compression", with([](BmpRecipe& s) { s.compression = 9; })},
        {"run-length with the wrong depth", with([](BmpRecipe& s) { s.compression = 2; })},
        {"top-down run-length", with([](BmpRecipe& s) { s.compression = 1; s.height = -2; })},
        {"palette larger than the depth allows", with([](BmpRecipe& s) { s.palette.resize(257); })},
        {"palette past the end", patched(46, 200)},
        {"bit fields at 24 bits", with([](BmpRecipe& s) { s.bpp = 24; s.compression = 3; s.palette.clear(); })},
        {"run-length literal cut short", rleCut},
    };
    // The check without decoding refuses each alike.
    for (const auto& [name, bytes] : cases) {
        // The init-capture gives the structured binding a name that a lambda can capture, because
        // C++17 cannot capture structured bindings directly.
        EXPECT_EQ(errorOf([&bytes = bytes] { decodeBmp(bytes); }), kErrInvalidPicture) << name;
        EXPECT_EQ(errorOf([&bytes = bytes] { checkBmp(bytes); }), kErrInvalidPicture) << name;
    }
    // Planes must be 1.
    Bytes planes = good.build();
    // Byte 26 is the low byte of the planes field, which must be 1.
    planes[26] = 2;
    EXPECT_EQ(errorOf([&] { decodeBmp(planes); }), kErrInvalidPicture);
    EXPECT_EQ(errorOf([&] { checkBmp(planes); }), kErrInvalidPicture);
}

TEST(BmpTest, EveryPrefixOfAFileIsSafe) {
    // Cut at every length, each file either decodes or is an invalid
    // picture; the sanitizer build checks that nothing reads past the end.
    Surface s(5, 3, 0x102030);
    // One differing pixel gives the 8-bit encoding a two-entry palette.
    s.setPixel(2, 1, 0xFFFFFF);
    const std::vector<Bytes> files = {
        encodeBmp(s, 8), encodeBmp(s, 24), encodeBmp(s, 32),
        BmpRecipe{.width = 4, .height = 3, .bpp = 4, .compression = 2, .palette = {0, 1, 2},
                .pixels = {3, 0x12, 0, 5, 0x12, 0x30, 0x10, 0, 0, 0, 0, 2, 1, 1, 0, 1}}.build(),
    };
    for (const Bytes& file : files) {
        // Every length from 0 to the full size is tried, including the empty file and the complete
        // one.
        for (std::size_t n = 0; n <= file.size(); ++n) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            const int err = errorOf([&] { decodeBmp(cut); });
            EXPECT_TRUE(err == 0 || err == kErrInvalidPicture) << n << " " << err;
            // checkBmp must reach the same verdict as decodeBmp at every length, so either both
            // succeed or both give kErrInvalidPicture.
            EXPECT_EQ(errorOf([&] { checkBmp(cut); }), err) << n;
        }
    }
}

TEST(BmpFileTest, SavesLoadsAndReportsFileErrors) {
    const test::TempDir dir;
    dir.makeFolder("Data");
    Surface s(3, 2, 0x445566);
    s.setPixel(1, 1, 0xABCDEF);
    const std::string file = dir.path("Data/QFFrame0.bmp");
    // The default depth is saved first, then the 8-bit save replaces the same file.
    saveBmp(s, file);
    EXPECT_EQ(loadBmp(file), s);
    saveBmp(s, file, 8);  // replaces the file
    // The load succeeds with different case and a backslash separator, so path lookup ignores case
    // and accepts backslashes.
    EXPECT_EQ(loadBmp(dir.path("DATA\\qfframe0.BMP")), s);  // a game path finds it
    // The file holds exactly the bytes encodeBmp produces, with nothing added.
    EXPECT_EQ(std::filesystem::file_size(file), encodeBmp(s, 8).size());

    // Each failure maps to its own code: a missing file, a folder opened as a file, a save into a
    // missing folder, and a readable file that is not a bitmap.
    EXPECT_EQ(errorOf([&] { loadBmp(dir.path("missing.bmp")); }), kErrFileNotFound);
    EXPECT_EQ(errorOf([&] { loadBmp(dir.path("Data")); }), kErrPathFileAccess);
    EXPECT_EQ(errorOf([&] { saveBmp(s, dir.path("no/such.bmp")); }), kErrPathNotFound);
    dir.write("text.bmp", "not a picture");
    EXPECT_EQ(errorOf([&] { loadBmp(dir.path("text.bmp")); }), kErrInvalidPicture);
}

}  // namespace
}  // namespace qf
