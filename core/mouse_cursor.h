// The screen-wide mouse cursor: one of the fourteen pictures that frmBack
// holds (frm_back.h), shown as the custom pointer.
#pragma once

#include <cstdint>

namespace qf {

// An object's MousePointer that keeps the cursor as it is; its others are
// cursor numbers.
inline constexpr std::uint8_t kCursorKeep = 255;

// The number of the cursor picture shown now; 0 until the first is set.
extern std::int32_t CurrentCursor;

// Shows cursor n (0 to 13) and records it; another number raises 340 and
// leaves everything as it was.
void SetMouseCursor(std::int32_t n);
// The same for a number that comes from an object's data or from
// GetMouseCursor.
void SetObjectCursor(double n);
std::int32_t GetMouseCursor();

// Puts the pointer in the middle of the screen: half the screen's width and
// height in twips, each turned into pixels.
void centreMousePointer();

}  // namespace qf
