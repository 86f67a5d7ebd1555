/*
 * Wraps surfaces as shared immutable pictures and reads and writes them as bitmap files;
 * PackedPicture keeps a packed copy and unpacks a fresh picture on each request.
 */
#include "platform/ui/picture.h"

#include "platform/gfx/bmp.h"
#include "platform/runtime/error.h"

namespace qf::ui {

Picture makePicture(Surface s) { return std::make_shared<const Surface>(std::move(s)); }

Picture loadPicture(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    return makePicture(loadBmp(file));
}

void savePicture(const Picture& picture, const std::filesystem::path& file) {
    // A null handle and an empty surface are both refused before any file is written.
    if (!picture || picture->empty()) raiseError(kErrInvalidPicture);
    saveBmp(*picture, file, 24);
}

PackedPicture::PackedPicture(const Picture& picture)
    : packed_(picture ? std::make_shared<const PackedSurface>(*picture) : nullptr) {}

Picture PackedPicture::picture() const { return packed_ ? makePicture(packed_->unpack()) : nullptr; }

}  // namespace qf::ui
