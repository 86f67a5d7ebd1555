// The pictures of a game object, loaded from the level's graphics package.
#pragma once

#include "level/object_record.h"

namespace qf {

// Loads the object's frames (composed with their masks) into Image, the
// masks into MaskImage, the first frame and the 40 x 40 inventory icon;
// NoTransparency 1 when a frame mask is missing; GraphicsLoaded -1 at the
// end. Fatal on error.
void InitObjectAnimation(ObjectRecord& Obj);

}  // namespace qf
