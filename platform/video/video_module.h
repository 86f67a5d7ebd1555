// Clips as the program opens them: through the video module libqfvideo.so.
//
// The video libraries map well over a hundred shared libraries (some 20 MB
// resident) into a process; the program needs them only while a clip
// plays (the logo, the trailer). So the decoder lives in a module of its
// own, loaded when the first clip opens and unloaded when the last one
// closes, and the program itself links none of them.
//
// The module is taken from the folder of the running program only (the
// absolute path of /proc/self/exe's folder), never from a search path or
// the current folder: a game folder cannot bring in code of its own. A
// missing, broken or mismatched module makes every clip unplayable: opening
// raises 321 whose description says why, as for a file that is no clip.
#pragma once

#include <memory>
#include <string>

#include "platform/video/clip_source.h"

namespace qf {

// The module's file name, and where the program looks for it.
inline constexpr const char* kVideoModuleName = "libqfvideo.so";
std::string videoModulePath();

// Opens a clip file (a game path) through the module: 53, 75 or 76 for the
// file as every reader raises them, 321 for a file that is no clip or when
// the module cannot be loaded. The module stays loaded while a clip from
// it lives.
std::unique_ptr<ClipSource> openClip(const std::string& path, SoundFormat sound = {}, ClipLimits limits = {});

// Whether the module is loaded now.
bool videoModuleLoaded();

}  // namespace qf
