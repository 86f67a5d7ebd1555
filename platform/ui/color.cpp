#include "platform/ui/color.h"

#include <array>

namespace qf::ui {

namespace {

// The system colour table, 0x00BBGGRR, in the classic grey scheme.
constexpr std::array<std::uint32_t, 25> kSysColors = {
    0xC0C0C0,  // scroll bar
    0x000000,  // desktop
    0x800000,  // active caption (navy)
    0x808080,  // inactive caption
    0xC0C0C0,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xC0C0C0,  // active border
    0xC0C0C0,  // inactive border
    0x808080,  // application workspace
    0x800000,  // highlight (navy)
    0xFFFFFF,  // highlight text
    0xC0C0C0,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC0C0C0,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x000000,  // 3D dark shadow
    0xDFDFDF,  // 3D light
    0x000000,  // tooltip text
    0xE1FFFF,  // tooltip background
};

}  // namespace

std::uint32_t getSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSysColors.size())) return 0;
    return kSysColors[static_cast<std::size_t>(index)];
}

Pixel toPixel(Color c) {
    if (c & 0x80000000u) return fromBgr(getSysColor(static_cast<int>(c & 0xFFu)));
    return fromBgr(c & 0x00FFFFFFu);
}

}  // namespace qf::ui
