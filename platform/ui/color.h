// Colours as the game's windows give them: 0x00BBGGRR values, or a system
// colour 0x800000nn that stands for entry nn of the system colour table
// (as a control's default "button face" background does).
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"

namespace qf::ui {

// A colour property value: 0x00BBGGRR, or 0x80000000 | system colour index.
using Color = std::uint32_t;

// System colour indexes (the classic numbering).
enum SysColor : int {
    kColorScrollBar = 0,
    kColorDesktop = 1,
    kColorActiveCaption = 2,
    kColorInactiveCaption = 3,
    kColorMenu = 4,
    kColorWindow = 5,
    kColorWindowFrame = 6,
    kColorMenuText = 7,
    kColorWindowText = 8,
    kColorCaptionText = 9,
    kColorActiveBorder = 10,
    kColorInactiveBorder = 11,
    kColorAppWorkspace = 12,
    kColorHighlight = 13,
    kColorHighlightText = 14,
    kColorButtonFace = 15,
    kColorButtonShadow = 16,
    kColorGrayText = 17,
    kColorButtonText = 18,
    kColorInactiveCaptionText = 19,
    kColorButtonHighlight = 20,
    kColor3dDarkShadow = 21,
    kColor3dLight = 22,
    kColorInfoText = 23,
    kColorInfoBackground = 24,
};

// The property value that names a system colour (0x8000000F for the
// button face).
constexpr Color sysColorValue(int index) { return 0x80000000u | static_cast<Color>(index); }

// The colour of a system colour entry as 0x00BBGGRR; 0 for unknown indexes.
std::uint32_t getSysColor(int index);

// A colour property value as a pixel (0x00RRGGBB); system colours resolved.
Pixel toPixel(Color c);

// The colour property value of red, green and blue amounts (0x00BBGGRR;
// qf::rgb gives a pixel, 0x00RRGGBB).
constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}

// Common colour values (0x00BBGGRR).
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

}  // namespace qf::ui
