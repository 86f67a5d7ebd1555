#include "platform/gfx/packed_surface.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/runtime/error.h"

#ifdef QF_HAVE_ZLIB
#include <zlib.h>
#endif

namespace qf {

namespace {

std::size_t pixelBytes(const Surface& s) {
    return static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height()) * sizeof(Pixel);
}

#ifdef QF_HAVE_ZLIB
// A deflate stream kept with its output buffer for the next picture: a
// part's strip pages are packed one after another, and the stream's tables
// and buffer, made anew for each, cost more than the packing.
class Deflater {
public:
    Deflater() = default;
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }

    // The bytes deflated; nothing when zlib fails.
    std::vector<std::uint8_t> deflate(const std::uint8_t* bytes, std::size_t size) {
        if (size > UINT_MAX) return {};
        if (!ready_) {
            if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) return {};
            ready_ = true;
        } else if (deflateReset(&stream_) != Z_OK) {
            return {};
        }
        const uLong bound = deflateBound(&stream_, static_cast<uLong>(size));
        if (bound > UINT_MAX) return {};
        if (out_.size() < bound) out_.resize(bound);
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(size);
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(bound);
        if (::deflate(&stream_, Z_FINISH) != Z_STREAM_END) return {};
        return {out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(stream_.total_out)};
    }

private:
    z_stream stream_{};
    bool ready_ = false;
    std::vector<std::uint8_t> out_;
};

// The pixels deflated; nothing when zlib fails (they are then kept as
// they are).
std::vector<std::uint8_t> deflated(const Surface& picture) {
    thread_local Deflater deflater;
    return deflater.deflate(reinterpret_cast<const std::uint8_t*>(picture.data()), pixelBytes(picture));
}
#endif

}  // namespace

PackedSurface::PackedSurface(const Surface& picture) : width_(picture.width()), height_(picture.height()) {
    indexed_ = IndexedSurface::of(picture);
    if (indexed_) return;
#ifdef QF_HAVE_ZLIB
    deflated_ = deflated(picture);
    if (!deflated_.empty()) return;
#endif
    plain_ = picture;
}

Surface PackedSurface::unpack() const {
    if (indexed_) return indexed_->toSurface();
    if (plain_) return *plain_;
    if (deflated_.empty()) return Surface(width_, height_);
    // Every pixel comes from the deflated bytes, whose size is checked.
    Surface picture = Surface::forOverwrite(width_, height_);
#ifdef QF_HAVE_ZLIB
    uLongf size = static_cast<uLongf>(pixelBytes(picture));
    if (uncompress(reinterpret_cast<Bytef*>(picture.data()), &size, deflated_.data(),
                   static_cast<uLong>(deflated_.size())) != Z_OK ||
        size != pixelBytes(picture)) {
        raiseError(kErrOutOfMemory);  // only memory can fail: the bytes are our own
    }
#endif
    return picture;
}

std::size_t PackedSurface::byteSize() const {
    if (indexed_) return indexed_->byteSize();
    if (plain_) return pixelBytes(*plain_);
    return deflated_.size();
}

}  // namespace qf
