// The screen: the 800 x 600 virtual screen, its metrics, the display
// drivers (SDL's video displays) and the presentation of a frame on a real
// output: scaling with letterbox, and the colour depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace qf::ui {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kTwipsPerPixel = 15;
// Width of a vertical scroll bar (and height of a horizontal one), pixels.
inline constexpr int kScrollBarSize = 16;

// The screen's size in twips and its twips per pixel, as the game reads
// them (the virtual screen is always 800 x 600 pixels).
constexpr int screenWidthTwips() { return kScreenWidth * kTwipsPerPixel; }
constexpr int screenHeightTwips() { return kScreenHeight * kTwipsPerPixel; }
constexpr int twipsPerPixelX() { return kTwipsPerPixel; }
constexpr int twipsPerPixelY() { return kTwipsPerPixel; }

// A display driver: one video display of the machine. The description is
// what the setup program shows and stores; the id is stable for a display
// of the machine.
struct DisplayInfo {
    std::string description;
    std::string id;
    int width = 0;   // desktop mode
    int height = 0;
};

// How the virtual screen reaches the output.
struct DisplayMode {
    bool fullScreen = false;  // desktop full screen, scaled and letterboxed
    int display = 0;          // index into the display list (full screen)
    int depth = 32;           // 8, 16 or 32: RGB332, RGB565, XRGB8888
};

// Where the virtual screen lies on an output of the given size: a whole
// number scale where 800 x 600 fits at least once, else scaled down to fit;
// centred, the rest black.
struct Viewport {
    int x = 0;
    int y = 0;
    int w = kScreenWidth;
    int h = kScreenHeight;
    // The output pixel that shows virtual pixel (vx, vy)'s top-left corner.
    int toOutputX(int vx) const { return x + static_cast<int>(static_cast<std::int64_t>(vx) * w / kScreenWidth); }
    int toOutputY(int vy) const { return y + static_cast<int>(static_cast<std::int64_t>(vy) * h / kScreenHeight); }
    // The virtual pixel under an output pixel (clamped to the screen).
    int toVirtualX(int ox) const;
    int toVirtualY(int oy) const;
};

Viewport computeViewport(int outputWidth, int outputHeight);

// Converts a frame to the presentation format of a colour depth, by
// truncating each channel: 8 gives one byte per pixel (RRRGGGBB), 16 two
// bytes (RRRRRGGG GGGBBBBB, native order), 32 four bytes (0x00RRGGBB,
// native order). Other depths count as 32. `out` is resized to fit.
void convertForDepth(const Surface& frame, int depth, std::vector<std::uint8_t>& out);

// Converts one rectangle of a frame (clipped to it) into `out`, an image of
// the frame's size in the depth's format with `pitch` bytes a row.
void convertRectForDepth(const Surface& frame, const Rect& r, int depth, std::uint8_t* out, int pitch);

// The same into `out` holding that rectangle only (its top-left pixel
// first); the rectangle must lie inside the frame.
void convertRectForDepthInto(const Surface& frame, const Rect& r, int depth, std::uint8_t* out, int pitch);

// Bytes a pixel takes at a depth (1, 2 or 4).
constexpr int bytesPerPixel(int depth) { return depth == 8 ? 1 : depth == 16 ? 2 : 4; }

// The colour a pixel shows as at a depth (what the window shows in every
// way of presenting): each channel truncated to its bits, then widened to
// 8 bits as v * 255 / (2^bits - 1) rounded down; at 16 bits the six bits of
// green are widened in two halves of three bits that are added, as the
// window system has always shown RGB565 (63 shows as 254).
Pixel quantizeForDepth(Pixel p, int depth);

// Writes the colours that a rectangle of the frame (which must lie inside
// it) shows as at a depth into `out`, 32-bit pixels 0x00RRGGBB holding that
// rectangle only (its top-left pixel first), `pitch` bytes a row.
void quantizeRectForDepthInto(const Surface& frame, const Rect& r, int depth, std::uint32_t* out, int pitch);

// Drawing the virtual screen on an output of its own at a viewport: each
// output pixel shows the virtual pixel under its centre (nearest neighbour;
// at a whole-number scale every virtual pixel becomes a square of scale x
// scale output pixels).
//
// The output pixels whose centres lie in a rectangle of the virtual screen
// (empty for an empty viewport).
Rect outputRectOf(const Viewport& vp, const Rect& virtualRect);
// Draws the output pixels of `outputRect` (clipped to the viewport) from
// `screen` (800 x 600), in the colours they show as at `depth`, into `out`,
// an output image of 32-bit pixels with `pitch` bytes a row whose (0, 0) is
// the output's top-left pixel and which holds at least the viewport.
void scaleToOutput(const Surface& screen, int depth, const Viewport& vp, const Rect& outputRect, std::uint32_t* out,
                   int pitch);

// Raises RuntimeError 5 ("... cannot show 800 x 600", source "Display")
// when the display's desktop is smaller than the virtual screen.
void checkDisplayFits(const DisplayInfo& display);

}  // namespace qf::ui
