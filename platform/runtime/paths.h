// Game paths on a case-sensitive file system.
//
// The game names its files the way its own system did: "\" or "/" between
// folders and letter case that need not match the disk ("DATA\GRAPHICS.GRP"
// for data/graphics.grp). resolvePath turns such a path into the real one:
// each component that does not exist under its exact name is looked up in
// its folder without regard to A-Z case (the exact name wins; among several
// case variants the first in byte order). Components that do not exist at
// all are kept as given, so a new file gets the name the game gave it, in
// the real folder. A trailing separator is kept.
//
// Paths are plain bytes: no shell, no "~", no globbing. File names are
// compared with A-Z folded only; other bytes must match exactly.
//
// A folder is looked up once: resolvePath remembers the real folder of each
// absolute game folder it resolved, and the entry that stood for a name of
// another letter case. A file is still looked up under its exact name
// every time, and what is remembered is checked as it is used: a variant
// that has gone, or a folder that has gone (renamed or removed), is looked
// up afresh. So a look-up costs one lstat where the name is exact.
//
// Every function of the runtime that takes a path (files.h, binary_file.h,
// record_file.h, text_file.h) resolves it this way first.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace qf {

// The real path of a game path. Raises 52 for an empty path or one that
// holds a NUL byte.
std::string resolvePath(std::string_view gamePath);

// Splits at the last "\" or "/": ("DATA\MUSIC", "TITLE.WAV"). The folder
// part keeps no trailing separator except for the root ("/"); a path
// without a separator has an empty folder part.
std::pair<std::string, std::string> splitFolderAndName(std::string_view path);

// `name` inside `folder` with one "/" between them; an empty folder gives
// the name alone.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace qf
