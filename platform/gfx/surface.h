// A software drawing surface: 32-bit pixels, 0x00RRGGBB, rows top-down.
//
// Every picture, picture box, form and the virtual screen itself is a
// Surface. Colours of the game's data (0x00BBGGRR) are turned into pixels
// with fromBgr().
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qf {

using Pixel = std::uint32_t;

// 0x00BBGGRR (the game's colour values) to a pixel 0x00RRGGBB.
constexpr Pixel fromBgr(std::uint32_t bgr) {
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// A pixel 0x00RRGGBB to the game's colour value 0x00BBGGRR.
constexpr std::uint32_t toBgr(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

constexpr Pixel rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    Rect intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// A rectangle in 64-bit coordinates: one worked out from numbers that an
// int may not hold (a scaled place far off, a size of 2^31), which the
// drawing that takes it clips in 64 bits. Its values lie within +-2^62, so
// that a place and a size add up without overflow. Every Rect is one.
struct WideRect {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t w = 0;
    std::int64_t h = 0;

    constexpr WideRect() = default;
    constexpr WideRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
        : x(left), y(top), w(width), h(height) {}
    constexpr WideRect(const Rect& r) : x(r.x), y(r.y), w(r.w), h(r.h) {}  // NOLINT(google-explicit-constructor)
};

// An allocator whose new elements are left as they are (default-
// initialised) unless a value is given, so that pixels which are all about
// to be written are not filled first.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = 0);
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    // A picture whose pixels are not set: for a decoder that writes every
    // one of them before anything reads it.
    static Surface forOverwrite(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Pixel* data() { return pixels_.data(); }
    const Pixel* data() const { return pixels_.data(); }

    // Out-of-range reads give 0; out-of-range writes do nothing.
    Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel p);

    void fill(Pixel p);
    void fillRect(const Rect& r, Pixel p);  // clipped to the surface

    void resize(int width, int height, Pixel fill = 0);  // contents are lost
    // Contents are lost and the pixels not set (see forOverwrite).
    void resizeForOverwrite(int width, int height);
    // The pixels that lie within both sizes keep their place; the new area
    // gets `fill`. Memory that must grow grows by half again as much, so
    // that a surface widened step by step (a row of slots that grows one
    // slot at a time) is copied a few times, not at every step.
    void resizeKeeping(int width, int height, Pixel fill = 0);

    bool operator==(const Surface& o) const = default;

private:
    using Pixels = std::vector<Pixel, DefaultInitAllocator<Pixel>>;

    int width_ = 0;
    int height_ = 0;
    Pixels pixels_;
};

}  // namespace qf
