// Raster operations: copying rectangles of pixels between surfaces while
// combining source, destination and a solid brush colour bit by bit.
//
// A raster-operation code is the classic 32-bit ternary code; its bits 16 to
// 23 are the truth table of the result over the three inputs: bit
// (pattern * 4 + source * 2 + destination) of that byte is the result for
// those input bits. Every one of the 256 operations works; copy, AND, OR,
// XOR and the inversions take fast paths.
//
// All operations clip to the destination surface, to the optional clip
// rectangle (destination coordinates) and, where they read a source, to the
// source surface: pixels whose source would lie outside it are left alone.
// No input, however large or negative, reads or writes out of bounds.
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"

namespace qf {

namespace rop {

inline constexpr std::uint32_t kSrcCopy = 0xCC0020;     // source
inline constexpr std::uint32_t kSrcPaint = 0xEE0086;    // source OR destination
inline constexpr std::uint32_t kSrcAnd = 0x8800C6;      // source AND destination
inline constexpr std::uint32_t kSrcInvert = 0x660046;   // source XOR destination
inline constexpr std::uint32_t kSrcErase = 0x440328;    // source AND NOT destination
inline constexpr std::uint32_t kNotSrcCopy = 0x330008;  // NOT source
inline constexpr std::uint32_t kNotSrcErase = 0x1100A6; // NOT (source OR destination)
inline constexpr std::uint32_t kMergeCopy = 0xC000CA;   // pattern AND source
inline constexpr std::uint32_t kMergePaint = 0xBB0226;  // NOT source OR destination
inline constexpr std::uint32_t kPatCopy = 0xF00021;     // pattern
inline constexpr std::uint32_t kPatPaint = 0xFB0A09;    // pattern OR NOT source OR destination
inline constexpr std::uint32_t kPatInvert = 0x5A0049;   // pattern XOR destination
inline constexpr std::uint32_t kDstInvert = 0x550009;   // NOT destination
inline constexpr std::uint32_t kBlackness = 0x000042;   // 0
inline constexpr std::uint32_t kWhiteness = 0xFF0062;   // all colour bits set

// The truth-table byte of a code.
constexpr std::uint8_t index(std::uint32_t code) { return static_cast<std::uint8_t>(code >> 16); }

// True when the operation's result depends on the source.
constexpr bool usesSource(std::uint32_t code) {
    const unsigned t = index(code);
    return ((t >> 2) & 0x33u) != (t & 0x33u);
}

}  // namespace rop

// One pixel of a raster operation: `code` applied to a brush (pattern),
// source and destination pixel. The result's top byte is always 0.
Pixel applyRop(std::uint32_t code, Pixel pattern, Pixel source, Pixel destination);

// Copies srcRect of src to (dx, dy) of dst with the raster operation.
// src and dst may be the same surface, also with overlapping rectangles.
// An operation that does not use the source ignores src and srcRect's
// position (only its size counts).
void blit(Surface& dst, int dx, int dy, const Surface& src, const Rect& srcRect,
          std::uint32_t rop = rop::kSrcCopy, const Rect* clip = nullptr, Pixel brush = 0);

// Copies srcRect of src into dstRect of dst, stretched or shrunk by nearest
// neighbour. A negative width or height in either rectangle mirrors that
// axis: a rectangle {x, y, -w, h} covers the columns x - w to x - 1 and is
// walked from right to left. Two negative widths cancel out. The
// rectangles may reach far beyond an int (WideRect): only the visible part
// is worked on, each of its pixels taking the source pixel that the whole
// rectangle puts there.
void stretchBlit(Surface& dst, const WideRect& dstRect, const Surface& src, const WideRect& srcRect,
                 std::uint32_t rop = rop::kSrcCopy, const Rect* clip = nullptr, Pixel brush = 0);

// Puts a figure onto a picture the usual way: the mask (black on the
// figure, white around it) ANDed in, then the sprite (the figure on black)
// ORed in. The result is exactly that of
//   blit(dst, dx, dy, mask, srcRect, rop::kSrcAnd, clip);
//   blit(dst, dx, dy, sprite, srcRect, rop::kSrcPaint, clip);
// but mask and sprite of the same size are combined in one pass over the
// destination, which is about twice as fast for large pictures.
void maskedBlit(Surface& dst, int dx, int dy, const Surface& mask, const Surface& sprite, const Rect& srcRect,
                const Rect* clip = nullptr);

// A figure composed over a part of a background straight into another
// picture: pixel (x, y) of `dst` (as far as dst and `under` reach) becomes
// pixel (under.x + x, under.y + y) of `background` (white outside it) with
// the figure put onto it as maskedBlit puts it: mask pixel (x, y) ANDed in,
// then sprite pixel (x, y) ORed in, each only as far as that picture reaches
// (no mask or no sprite: that step is left out). Where `cover` is given, the
// figure goes behind its black: with C the cover's pixel at the background's
// place (white outside the cover), the mask becomes (mask OR NOT C) and the
// sprite (sprite AND C). None of the pictures may be `dst`. Returns whether
// any pixel of `dst` changed.
bool composeFigure(Surface& dst, const Surface& background, const Rect& under, const Surface* mask,
                   const Surface* sprite, const Surface* cover = nullptr);

// Applies the raster operation to a rectangle of dst with the brush as the
// pattern; a source, where the code uses one, counts as black.
// ropRect(s, r, rop::kDstInvert) inverts a box.
void ropRect(Surface& dst, const Rect& r, std::uint32_t rop, Pixel brush = 0, const Rect* clip = nullptr);

}  // namespace qf
