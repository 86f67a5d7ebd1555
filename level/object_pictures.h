// InitObjectAnimation: an object's pictures, loaded from the level's
// picture package (AppDir & LevelDir & "\GRAPHICS.GRP") the first time the
// object is needed.
//
// For every frame i: with a mask (the frame's name with "MSK" for its last
// three characters; black on the figure, white around it) MaskImage(i) is
// the mask and Image(i) the frame with everything outside the figure black;
// without one Image(i) is the frame as stored and the object's
// NoTransparency becomes 1 (for good). InvPicture is frame 0 scaled to
// 40 x 40. The pictures are made on surfaces directly, pixel for pixel what
// the game's two hidden work pictures give.
#pragma once

#include <cstdint>
#include <string>

#include "level/object_record.h"
#include "platform/runtime/collection.h"

namespace qf {

// The member names of the running level's picture package, trimmed and
// upper-cased (key and item alike), and how many members the package had
// when they were read; 0 means not read yet for this level. The level
// loaders set the count to 0 and empty the index before the start screen.
extern Collection<std::string> PackageNameIndex;
extern std::int16_t PackageNameCount;

// Reads the member names of the running level's picture package into the
// index when PackageNameCount is 0 (a name that stands twice is indexed
// once). Errors go to the caller.
void ensurePackageNameIndex();
// Whether the index holds the name (trimmed and upper-cased), the index
// built first when needed.
bool packageNameIndexHolds(const std::string& name);

// The running level's picture package (AppDir & LevelDir &
// "\GRAPHICS.GRP") and its directory file.
std::string LevelGraphicsGrp();
std::string LevelGraphicsDat();

// The icon's size in pixels.
inline constexpr int kInventoryIconSize = 40;

// Loads the object's pictures into it and sets GraphicsLoaded to True. A
// rectangle object (IsRect) gets none. Unless "-NOERRHANDLE" is given an
// error is fatal: "Error while initializing Object Animation: " + the
// error's description, source "proQuillory:Property <step>, Object: <name>";
// a frame or mask the package lacks is reported by ExtractPicture itself.
void InitObjectAnimation(ObjectRecord& Obj);

}  // namespace qf
