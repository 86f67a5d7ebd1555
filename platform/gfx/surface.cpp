#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/clip_box.h"

namespace qf {

namespace {

// Sets n pixels to v. A loop of single stores is several times slower than
// the C library's block copies: black is cleared with memset, another
// colour set in a short run that is then copied over the rest block by
// block (the run stays in the cache).
void fillPixels(Pixel* p, std::size_t n, Pixel v) {
    if (n == 0) return;
    if (v == 0) {
        std::memset(p, 0, n * sizeof(Pixel));
        return;
    }
    constexpr std::size_t kRun = 16;
    constexpr std::size_t kBlock = 4096;
    std::size_t done = std::min(n, kRun);
    std::fill_n(p, done, v);
    while (done < n) {
        const std::size_t k = std::min({done, n - done, kBlock});
        std::memcpy(p + done, p, k * sizeof(Pixel));
        done += k;
    }
}

}  // namespace

Rect Rect::intersect(const Rect& o) const {
    // In 64 bits: x + w may overflow an int for far-off rectangles.
    const Box b = Box::of(*this).intersect(Box::of(o));
    if (b.empty()) {
        return {std::max(x, o.x), std::max(y, o.y), 0, 0};
    }
    return b.toRect();
}

Surface::Surface(int width, int height, Pixel fill) { resize(width, height, fill); }

Surface::Surface(const Surface& other) { *this = other; }

// Copied as bytes: the allocator would copy pixel by pixel.
Surface& Surface::operator=(const Surface& other) {
    if (this != &other) {
        resizeForOverwrite(other.width_, other.height_);
        std::copy(other.pixels_.begin(), other.pixels_.end(), pixels_.begin());
    }
    return *this;
}

Surface Surface::forOverwrite(int width, int height) {
    Surface s;
    s.resizeForOverwrite(width, height);
    return s;
}

void Surface::resize(int width, int height, Pixel fill) {
    resizeForOverwrite(width, height);
    fillPixels(pixels_.data(), pixels_.size(), fill);
}

void Surface::resizeForOverwrite(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    if (count > pixels_.capacity()) {
        // Exactly the size asked for: growing the vector would leave room
        // for up to twice as many.
        Pixels fresh;
        fresh.reserve(count);
        pixels_ = std::move(fresh);
    }
    pixels_.resize(count);
}

void Surface::resizeKeeping(int width, int height, Pixel fill) {
    width = std::max(0, width);
    height = std::max(0, height);
    const int oldW = width_, oldH = height_;
    const int keptW = std::min(oldW, width), keptH = std::min(oldH, height);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const auto at = [](Pixels& p, int w, int x, int y) { return p.data() + static_cast<std::size_t>(y) * w + x; };
    if (count > pixels_.capacity()) {
        Pixels fresh;
        fresh.reserve(std::max(count, pixels_.capacity() + pixels_.capacity() / 2));
        fresh.resize(count);
        for (int y = 0; y < keptH; ++y) {
            std::copy_n(at(pixels_, oldW, 0, y), keptW, at(fresh, width, 0, y));
        }
        pixels_ = std::move(fresh);
    } else if (width > oldW) {
        // Wider rows: moved from the last up, each to a place at or after
        // its own, so that no row is overwritten before it has moved.
        pixels_.resize(count);
        for (int y = keptH - 1; y > 0; --y) {
            std::memmove(at(pixels_, width, 0, y), at(pixels_, oldW, 0, y), static_cast<std::size_t>(keptW) * sizeof(Pixel));
        }
    } else {
        // Narrower (or as wide) rows: moved from the first down.
        for (int y = 1; y < keptH; ++y) {
            std::memmove(at(pixels_, width, 0, y), at(pixels_, oldW, 0, y), static_cast<std::size_t>(keptW) * sizeof(Pixel));
        }
        pixels_.resize(count);
    }
    width_ = width;
    height_ = height;
    fillRect({keptW, 0, width - keptW, keptH}, fill);
    fillRect({0, keptH, width, height - keptH}, fill);
}

Pixel Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::setPixel(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
}

void Surface::fill(Pixel p) { fillPixels(pixels_.data(), pixels_.size(), p); }

void Surface::fillRect(const Rect& r, Pixel p) {
    const Rect c = r.intersect(bounds());
    if (c.w == width_) {
        fillPixels(row(c.y), static_cast<std::size_t>(c.w) * c.h, p);
        return;
    }
    for (int y = c.y; y < c.y + c.h; ++y) {
        fillPixels(row(y) + c.x, static_cast<std::size_t>(c.w), p);
    }
}

}  // namespace qf
