// Bitmap files from the game's packages and saved games are outside data:
// any bytes must either decode or raise "Invalid picture".
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gfx/bmp.h"
#include "platform/runtime/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const qf::Surface s = qf::decodeBmp(std::span<const std::uint8_t>(data, size));
        // A decoded picture survives a round trip through the writer.
        if (s.width() * static_cast<std::int64_t>(s.height()) <= 4096 && qf::decodeBmp(qf::encodeBmp(s)) != s) {
            __builtin_trap();
        }
    } catch (const qf::RuntimeError& e) {
        if (e.number() != qf::kErrInvalidPicture) {
            __builtin_trap();
        }
    }
    return 0;
}
