/*
 * Reads and writes Windows BMP pictures, in memory and on disk. readHeader validates the file and
 * DIB headers and collects the sizes, channel masks, palette and data offset into a Header.
 * decodeBmp then passes that Header to decodeRows for uncompressed and bit-field pixels, or to
 * decodeRle for run-length data; both fill a Surface. checkBmp applies the same validation without
 * keeping any pixels. encodeBmp writes uncompressed, bottom-up 8-, 24- or 32-bit files with a
 * 40-byte info header, building a sorted palette for 8 bits. Checked reads through Bytes raise
 * kErrInvalidPicture when they fall out of range.
 */
#include "platform/gfx/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <unordered_map>

#include "platform/runtime/files.h"
#include "platform/runtime/little_endian.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// The one exit for malformed input while decoding. Because it is [[noreturn]], it can end a
// switch's default case with no break and no value.
[[noreturn]] void invalid() { raiseError(kErrInvalidPicture); }

// The compression codes the decoder accepts; readHeader refuses any other value.
enum Compression : std::uint32_t {
    kBiRgb = 0,
    kBiRle8 = 1,
    kBiRle4 = 2,
    kBiBitfields = 3,
    kBiAlphaBitfields = 6,
};

// The file header is 14 bytes. The core header is 12 bytes and the info header 40; the longer
// headers accepted below all begin with the info header's layout.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Little-endian reads that fail as a broken picture past the end.
class Bytes {
public:
    // Bytes is only a view, so the data must stay alive as long as this object.
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    // Written as count <= size - offset so that offset + count cannot wrap. With a 100-byte
    // buffer, has(98, 4) is false and has(100, 0) is true.
    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    std::uint8_t u8(std::uint64_t offset) const {
        if (!has(offset, 1)) invalid();
        return data_[offset];
    }
    std::uint16_t u16(std::uint64_t offset) const {
        if (!has(offset, 2)) invalid();
        return loadLe16(at(offset));
    }
    std::uint32_t u32(std::uint64_t offset) const {
        if (!has(offset, 4)) invalid();
        return loadLe32(at(offset));
    }
    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    // Unchecked: callers must first prove the range with has() or an earlier checked read.
    const std::uint8_t* at(std::uint64_t offset) const { return data_.data() + offset; }

private:
    std::span<const std::uint8_t> data_;
};

// One colour channel taken out of a packed pixel by its bit mask and
// scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // shift is the position of the mask's lowest set bit. max is the mask moved down to bit 0,
    // which is the largest value the channel can hold.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    // Rounds to nearest. For a 5-bit channel (max 31), the value 16 becomes (16 * 255 + 15) / 31 =
    // 132, and 31 becomes 255.
    std::uint32_t operator()(std::uint32_t v) const {
        // A zero mask gives no colour, and this return also avoids dividing by zero.
        if (max == 0) {
            return 0;
        }
        return static_cast<std::uint32_t>((std::uint64_t{(v & mask) >> shift} * 255 + max / 2) / max);
    }
};

// Height is stored positive, with topDown keeping the sign. The masks are red, green and blue in
// that order, and palette stays empty above 8 bits per pixel.
struct Header {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t masks[3] = {0, 0, 0};
    std::vector<Pixel> palette;
    std::uint64_t dataOffset = 0;
};

Header readHeader(const Bytes& b) {
    if (b.size() < kFileHeaderSize + kCoreHeaderSize || b.u8(0) != 'B' || b.u8(1) != 'M') {
        invalid();
    }
    Header h;
    // dataOffset is the file header's field at byte 10. The header size at byte 14 is the first
    // field of the DIB header.
    h.dataOffset = b.u32(10);
    h.headerSize = b.u32(14);
    const std::uint64_t hdr = kFileHeaderSize;
    int planes = 0;
    bool core = false;
    switch (h.headerSize) {
        // The core header holds 16-bit unsigned sizes, so it has no top-down form and no
        // compression field; compression stays kBiRgb.
        case kCoreHeaderSize:
            core = true;
            h.width = b.u16(hdr + 4);
            h.height = b.u16(hdr + 6);
            planes = b.u16(hdr + 8);
            h.bpp = b.u16(hdr + 10);
            break;
        // The 40-byte info header and its longer forms, which all share the info header's first 40
        // bytes.
        case 40: case 52: case 56: case 64: case 108: case 124:
            h.width = b.i32(hdr + 4);
            h.height = b.i32(hdr + 8);
            planes = b.u16(hdr + 12);
            h.bpp = b.u16(hdr + 14);
            h.compression = b.u32(hdr + 16);
            break;
        default:
            invalid();
    }
    // The whole declared header must lie in the data: a 124-byte header needs at least 138 bytes.
    if (!b.has(hdr, h.headerSize)) {
        invalid();
    }
    // A negative height marks rows stored top to bottom. The sign is removed here, so later code
    // sees only positive sizes.
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    // The product is taken in 64 bits, so width * height cannot overflow before it is compared
    // with kMaxBmpPixels.
    if (planes != 1 || h.width <= 0 || h.height <= 0 || h.width > kMaxBmpSide || h.height > kMaxBmpSide ||
        h.width * h.height > kMaxBmpPixels) {
        invalid();
    }

    // Depth and compression must match; run-length pictures are bottom-up.
    bool ok = false;
    switch (h.compression) {
        case kBiRgb: ok = h.bpp == 1 || h.bpp == 4 || h.bpp == 8 || h.bpp == 16 || h.bpp == 24 || h.bpp == 32; break;
        case kBiRle8: ok = h.bpp == 8 && !h.topDown; break;
        case kBiRle4: ok = h.bpp == 4 && !h.topDown; break;
        case kBiBitfields:
        // A 64-byte header does not hold masks from its byte 40, so bit fields are refused with
        // it.
        case kBiAlphaBitfields: ok = (h.bpp == 16 || h.bpp == 32) && h.headerSize != 64; break;
        default: ok = false;
    }
    if (!ok) {
        invalid();
    }

    std::uint64_t afterHeader = hdr + h.headerSize;
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
        // Masks inside a V2 or later header, else right after it.
        const std::uint64_t at = h.headerSize >= 52 ? hdr + kInfoHeaderSize : afterHeader;
        for (int i = 0; i < 3; ++i) {
            h.masks[i] = b.u32(at + 4 * static_cast<std::uint64_t>(i));
        }
        // Only with the plain 40-byte header do the masks take space before the palette, so
        // afterHeader skips 12 bytes, or 16 with an alpha mask.
        if (h.headerSize == kInfoHeaderSize) {
            afterHeader += h.compression == kBiAlphaBitfields ? 16 : 12;
        }
    } else if (h.bpp == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (h.bpp == 32) {
        h.masks[0] = 0x00FF0000;
        h.masks[1] = 0x0000FF00;
        h.masks[2] = 0x000000FF;
    }

    // biClrUsed at info-header byte 32 gives the palette's length, and 0 means all 2^bpp entries.
    // Core files always have the full table of 3-byte entries, so a 4-bit info file with 0 used
    // reads 16 entries of 4 bytes, 64 bytes in all.
    if (h.bpp <= 8) {
        const std::uint32_t full = 1u << h.bpp;
        const std::uint32_t used = core ? 0 : b.u32(hdr + 32);
        if (used > full) {
            invalid();
        }
        const std::uint32_t count = used != 0 ? used : full;
        const std::uint64_t entry = core ? 3 : 4;
        // count is at most 256 and entry at most 4, so count * entry cannot overflow.
        if (!b.has(afterHeader, count * entry)) {
            invalid();
        }
        h.palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* p = b.at(afterHeader + i * entry);
            // Entries are stored blue, green, red, followed by a reserved byte in the 4-byte form.
            h.palette[i] = rgb(p[2], p[1], p[0]);
        }
    }

    // The pixels must start after both headers and inside the file. Their full length is checked
    // later, by checkRows or while the runs are decoded.
    if (h.dataOffset < kFileHeaderSize + h.headerSize || h.dataOffset >= b.size()) {
        invalid();
    }
    return h;
}

// An index past a short palette gives 0 instead of failing.
Pixel paletteColour(const Header& h, std::uint32_t index) {
    return index < h.palette.size() ? h.palette[index] : Pixel{0};
}

// The bytes of a row with its padding; raises 481 when the file is too short
// for the rows (the last may lack its padding).
std::uint64_t checkRows(const Bytes& b, const Header& h) {
    // Rows are padded to 4 bytes. A 3-pixel 24-bit row is 72 bits, which is 9 bytes and a stride
    // of 12, so 10 such rows need 12 * 9 + 9 = 117 bytes from dataOffset.
    const auto rows = static_cast<std::uint64_t>(h.height);
    const std::uint64_t rowBits = static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(h.bpp);
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    // readHeader guarantees at least one row, so rows - 1 does not wrap.
    if (!b.has(h.dataOffset, stride * (rows - 1) + (rowBits + 7) / 8)) {
        invalid();
    }
    return stride;
}

bool runLength(const Header& h) { return h.compression == kBiRle4 || h.compression == kBiRle8; }

void decodeRows(const Bytes& b, const Header& h, Surface& out) {
    const auto w = static_cast<std::uint64_t>(h.width);
    const auto rows = static_cast<std::uint64_t>(h.height);
    const std::uint64_t stride = checkRows(b, h);
    const Channel red(h.masks[0]);
    const Channel green(h.masks[1]);
    const Channel blue(h.masks[2]);
    const int width = static_cast<int>(w);
    // Every index a row can hold, mapped to its colour (0 past the palette):
    // a paletted row is then one table look-up a pixel.
    std::array<Pixel, 256> colours{};
    if (h.bpp <= 8) {
        for (std::uint32_t i = 0; i < colours.size(); ++i) colours[i] = paletteColour(h, i);
    }
    for (std::uint64_t r = 0; r < rows; ++r) {
        const std::uint8_t* src = b.at(h.dataOffset + r * stride);
        // Bottom-up files store the picture's last row first: with 10 rows, file row 0 becomes y
        // 9.
        const int y = static_cast<int>(h.topDown ? r : rows - 1 - r);
        Pixel* dst = out.row(y);
        switch (h.bpp) {
            case 8:
                // A byte can only index within colours' 256 entries, so no bound check is needed.
                for (int x = 0; x < width; ++x) dst[x] = colours[src[x]];
                break;
            case 1:
            case 4: {
                // Pixels are packed high bits first. At 4 bpp, x 0 takes bits 7..4 (shift 4) and x
                // 1 takes bits 3..0 (shift 0); at 1 bpp, x 0 takes bit 7.
                const int perByte = 8 / h.bpp;
                const unsigned valueMask = (1u << h.bpp) - 1;
                for (int x = 0; x < width; ++x) {
                    const int shift = 8 - h.bpp * (x % perByte + 1);
                    dst[x] = colours[(src[x / perByte] >> shift) & valueMask];
                }
                break;
            }
            case 16:
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t v = loadLe16(src + 2 * x);
                    // Each channel is scaled to 0..255 through its mask and packed as 0x00RRGGBB.
                    dst[x] = (red(v) << 16) | (green(v) << 8) | blue(v);
                }
                break;
            case 24:
                for (int x = 0; x < width; ++x) {
                    // 24-bit pixels are stored blue, green, red.
                    dst[x] = rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                }
                break;
            // readHeader admits only 1, 4, 8, 16, 24 and 32 bits, so every depth that reaches this
            // case is 32.
            default:  // 32
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t v = loadLe32(src + 4 * x);
                    dst[x] = (red(v) << 16) | (green(v) << 8) | blue(v);
                }
                break;
        }
    }
}

// Run-length encoded 4- and 8-bit pictures. Pixels that the runs skip keep
// the first palette colour; runs and moves beyond the picture are cut off.
void decodeRle(const Bytes& b, const Header& h, Surface& out) {
    // Runs come as byte pairs. A count above 0 repeats value, with a 4-bit value's two nibbles
    // alternating; a count of 0 makes value an escape code.
    const bool four = h.compression == kBiRle4;
    out.fill(paletteColour(h, 0));
    std::uint64_t pos = h.dataOffset;
    std::int64_t x = 0;
    std::int64_t row = 0;  // from the bottom
    // put writes only inside the picture but always advances x, so pixels past the right edge are
    // dropped. Rows count from the bottom and are flipped into y.
    auto put = [&](std::uint32_t index) {
        if (x < h.width && row < h.height) {
            out.setPixel(static_cast<int>(x), static_cast<int>(h.height - 1 - row), paletteColour(h, index));
        }
        ++x;
    };
    while (row < h.height) {
        if (pos == b.size()) {
            break;  // no end-of-picture marker: the data end it
        }
        const std::uint8_t count = b.u8(pos);
        const std::uint8_t value = b.u8(pos + 1);
        pos += 2;
        if (count > 0) {
            // The run stops at the right edge: a count of 255 on a 10-wide picture writes at most
            // 10 pixels.
            for (int i = 0; i < count && x < h.width; ++i) {
                put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // move right and up
            // The offsets are unsigned bytes, so a move only goes right and up. A move past the
            // top row ends the loop at the while test.
            x += b.u8(pos);
            row += b.u8(pos + 1);
            pos += 2;
        } else {  // a run of literal pixels, padded to a 16-bit boundary
            // At 4 bits, two pixels share a byte: 5 literal pixels take 3 bytes, padded to 4.
            const std::uint64_t bytes = four ? (value + 1u) / 2 : value;
            // A literal run that is cut short by the end of the data is refused rather than drawn
            // in part.
            if (!b.has(pos, bytes)) {
                invalid();
            }
            for (int i = 0; i < value; ++i) {
                const std::uint8_t byte = b.u8(pos + static_cast<std::uint64_t>(four ? i / 2 : i));
                put(four ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
            }
            pos += (bytes + 1) & ~std::uint64_t{1};
            // The padding may reach past the end of the data. pos is clamped so that the next pass
            // sees pos == size and stops.
            pos = std::min<std::uint64_t>(pos, b.size());
        }
    }
}

// Little-endian stores into the output buffer; callers keep the last byte written inside it.
void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    v[at] = static_cast<std::uint8_t>(x);
    v[at + 1] = static_cast<std::uint8_t>(x >> 8);
}

void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    put16(v, at, x & 0xFFFFu);
    put16(v, at + 2, x >> 16);
}

}  // namespace

// The headers are checked before anything is allocated, so the Surface never exceeds
// kMaxBmpPixels.
Surface decodeBmp(std::span<const std::uint8_t> bytes) {
    const Bytes b(bytes);
    const Header h = readHeader(b);
    // Every pixel is written: row by row, or filled before the runs.
    Surface out = Surface::forOverwrite(static_cast<int>(h.width), static_cast<int>(h.height));
    if (runLength(h)) {
        decodeRle(b, h, out);
    } else {
        decodeRows(b, h, out);
    }
    return out;
}

// Applies decodeBmp's header rules and checks uncompressed rows by the file's length. Run-length
// files are decoded in full and the result is dropped.
void checkBmp(std::span<const std::uint8_t> bytes) {
    const Bytes b(bytes);
    const Header h = readHeader(b);
    // Runs are checked as they are decoded; rows by the file's length.
    if (runLength(h)) {
        (void)decodeBmp(bytes);
    } else {
        (void)checkRows(b, h);
    }
}

Surface loadBmp(const std::filesystem::path& file) {
    const std::string bytes = readFile(file.string());
    return decodeBmp(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Writes only 8, 24 or 32 bits, always uncompressed and bottom-up; an empty picture or any other
// depth is refused.
std::vector<std::uint8_t> encodeBmp(const Surface& picture, int bitsPerPixel) {
    if (picture.empty() || (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
        raiseError(kErrInvalidCall);
    }
    const int w = picture.width();
    const int h = picture.height();

    // The palette of an 8-bit file: the picture's colours in ascending order.
    std::vector<Pixel> palette;
    std::unordered_map<Pixel, std::uint8_t> indexOf;
    if (bitsPerPixel == 8) {
        // Pictures run in stretches of one colour: a repeat of the last
        // pixel is not looked up.
        std::optional<Pixel> last;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The top byte of each pixel is ignored, so colours that differ only there share
                // one palette entry.
                const Pixel p = picture.row(y)[x] & 0x00FFFFFFu;
                // An empty optional never equals a pixel, so the first pixel is always looked up.
                if (p == last) continue;
                last = p;
                // try_emplace adds only new colours, and the 257th distinct colour raises
                // kErrInvalidCall.
                if (indexOf.try_emplace(p, 0).second && indexOf.size() > 256) {
                    raiseError(kErrInvalidCall);
                }
            }
        }
        for (const auto& [colour, index] : indexOf) {
            palette.push_back(colour);
        }
        // Sorting makes the palette independent of the map's iteration order, so the same picture
        // always gives the same bytes.
        std::sort(palette.begin(), palette.end());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            indexOf[palette[i]] = static_cast<std::uint8_t>(i);
        }
    }

    // A 10-pixel 24-bit row is 240 bits, padded to 32 bytes; at 8 bits it is 80 bits, padded to 12
    // bytes.
    const std::uint64_t stride = (std::uint64_t(w) * static_cast<std::uint64_t>(bitsPerPixel) + 31) / 32 * 4;
    // Without a palette the pixels start at byte 54; with n colours they start at byte 54 + 4 * n.
    const std::uint64_t dataOffset = kFileHeaderSize + kInfoHeaderSize + 4 * palette.size();
    const std::uint64_t total = dataOffset + stride * static_cast<std::uint64_t>(h);
    // The file-size field at byte 2 has only 32 bits, so a larger file cannot be described.
    if (total > 0xFFFFFFFFu) {
        raiseError(kErrOverflow);
    }
    // The buffer starts zeroed, so the padding, the reserved fields and the fourth byte of 32-bit
    // pixels all stay 0.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(total), 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(total));
    put32(out, 10, static_cast<std::uint32_t>(dataOffset));
    put32(out, 14, kInfoHeaderSize);
    put32(out, 18, static_cast<std::uint32_t>(w));
    // A positive height marks the rows as bottom-up, which matches the order written below.
    put32(out, 22, static_cast<std::uint32_t>(h));
    put16(out, 26, 1);
    put16(out, 28, static_cast<std::uint32_t>(bitsPerPixel));
    put32(out, 30, kBiRgb);
    put32(out, 34, static_cast<std::uint32_t>(stride * static_cast<std::uint64_t>(h)));
    put32(out, 38, 3780);  // 96 dots per inch, in dots per metre
    put32(out, 42, 3780);
    // Colours used is 0 for 24 and 32 bits, where palette stays empty.
    put32(out, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Writing the 0x00RRGGBB value little-endian gives the entry order blue, green, red,
        // reserved.
        put32(out, kFileHeaderSize + kInfoHeaderSize + 4 * i, palette[i]);  // B, G, R, 0
    }
    std::optional<Pixel> last;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < h; ++y) {
        const Pixel* src = picture.row(y);
        // Picture row y goes to file row h - 1 - y, so the top row comes last in the file.
        std::uint8_t* dst = out.data() + dataOffset + stride * static_cast<std::uint64_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const Pixel p = src[x] & 0x00FFFFFFu;
            if (bitsPerPixel == 8) {
                // A run of equal pixels reuses the last index, which saves a map look-up per pixel
                // in flat areas.
                if (p != last) {
                    last = p;
                    lastIndex = indexOf.at(p);
                }
                dst[x] = lastIndex;
            } else {
                std::uint8_t* q = dst + x * (bitsPerPixel / 8);
                // Blue comes first; the fourth byte of a 32-bit pixel keeps the 0 from the zeroed
                // buffer.
                q[0] = static_cast<std::uint8_t>(p);
                q[1] = static_cast<std::uint8_t>(p >> 8);
                q[2] = static_cast<std::uint8_t>(p >> 16);
            }
        }
    }
    return out;
}

// The picture is encoded in full before anything is written, so an encoding error leaves the file
// untouched.
void saveBmp(const Surface& picture, const std::filesystem::path& file, int bitsPerPixel) {
    const std::vector<std::uint8_t> bytes = encodeBmp(picture, bitsPerPixel);
    writeFile(file.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qf
