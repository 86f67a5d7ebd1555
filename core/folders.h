// The engine's two folders.
//
// AppDir is the program folder, InstallDir the install folder from the
// setting "HDInstallLoc"; both in upper case (A-Z only, so that the file
// system still finds every other byte of a real path) and ending in "\".
// Game paths are built by appending to them ("DATA\SOUNDS.GRP"); the
// runtime resolves them on the disk.
#pragma once

#include <string>
#include <string_view>

namespace qf {

// The folder the program runs from, as the file system names it; the
// engine's entry sets it before start-up (engine_main.h).
const std::string& ProgramFolder();
void SetProgramFolder(std::string folder);

extern std::string AppDir;
extern std::string InstallDir;

// What InstallDir holds from the moment the setting was found missing until
// start-up puts AppDir in its place.
inline constexpr const char* kInstallDirNotFound = "[NOT FOUND]";

// The folder that the log and the temporary files use now: InstallDir, or
// AppDir while the install folder is not known ("[NOT FOUND]" or empty).
const std::string& InstallFolder();

// A folder path as the engine keeps it: A-Z upper-cased, ending in "\"
// (unless it ends in "\" or "/" already).
std::string EngineFolderPath(std::string_view path);

}  // namespace qf
