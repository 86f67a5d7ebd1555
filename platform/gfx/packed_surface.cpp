#include "platform/gfx/packed_surface.h"

#include <climits>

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
// The pixels deflated; nothing when zlib fails (they are then kept as
// they are).
std::vector<std::uint8_t> deflated(const Surface& picture) {
    const std::size_t size = pixelBytes(picture);
    if (size > ULONG_MAX) return {};
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(picture.data()), static_cast<uLong>(size),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);
    packed.shrink_to_fit();
    return packed;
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
