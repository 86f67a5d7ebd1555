#include "level/object_pictures.h"

namespace qf {

// Filled in with the object pictures of the level records.
void InitObjectAnimation(ObjectRecord& Obj) { Obj.GraphicsLoaded = -1; }

}  // namespace qf
