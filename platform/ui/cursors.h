// The built-in pointers (arrow and hourglass), painted by code as 32 x 32
// pictures on the transparent key colour.
#pragma once

#include "platform/ui/picture.h"

namespace qf::ui {

struct BuiltInCursor {
    Picture picture;
    int hotX = 0;
    int hotY = 0;
};

const BuiltInCursor& arrowCursor();
const BuiltInCursor& hourglassCursor();

// True when no pixel of the picture is opaque (or there is no picture).
bool isBlankCursor(const Picture& p);

// Draws a pointer picture with its hot spot at (x, y), leaving its
// transparent pixels out.
void drawCursor(Surface& target, const Surface& image, int x, int y, int hotX, int hotY);

}  // namespace qf::ui
