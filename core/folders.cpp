/*
 * Holds the program folder and the two engine folders, and chooses which folder the log and the
 * temporary files use.
 */
#include "core/folders.h"

#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {
std::string programFolder;
}  // namespace

const std::string& ProgramFolder() { return programFolder; }
void SetProgramFolder(std::string folder) { programFolder = std::move(folder); }

std::string AppDir;
std::string InstallDir;

const std::string& InstallFolder() {
    if (InstallDir.empty() || InstallDir == kInstallDirNotFound) return AppDir;
    return InstallDir;
}

std::string EngineFolderPath(std::string_view path) {
    std::string out;
    out.reserve(path.size() + 1);
    for (char c : path) out.push_back(asciiToUpper(c));
    // For example, "c:\Games" becomes "C:\GAMES\", while "d:/x/" becomes "D:/X/" with no separator
    // added.
    if (out.empty() || (out.back() != '\\' && out.back() != '/')) out.push_back('\\');
    return out;
}

}  // namespace qf
