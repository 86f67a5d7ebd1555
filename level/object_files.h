// The files of the level's folder that loading an object compiles: the view
// screen, script or strip that its Action names in ActionData, and the view
// screen that its ViewObjectFile names. The level loaders compile them; the
// check of a saved game looks for them beforehand, in the same order and
// with the same names.
#pragma once

#include <cstdint>
#include <string>

namespace qf {

enum class ObjectFileKind { ViewScreen, Script, Strip };

struct ObjectFile {
    ObjectFileKind Kind;
    // The object's field that names the file: "ActionData" or
    // "ViewObjectFile", and the name it holds without its fill.
    const char* Field;
    std::string Name;
    // The file's name in the level's folder.
    std::string Path;
    // What the names of the files of its kind compiled before are compared
    // with (comparedFileName of each), and what its own name is listed as.
    std::string Wanted;
    std::string Listed;
};

// A name as the name lists compare it: trimmed of blanks, upper-cased.
std::string comparedFileName(const std::string& name);

// Whether one of the names from `first` to `last` compares as `wanted`.
template <class It>
bool fileListed(It first, It last, const std::string& wanted) {
    for (; first != last; ++first) {
        if (comparedFileName(*first) == wanted) return true;
    }
    return false;
}

// Whether an object's action names a file: a view screen for Action 1,
// and for 9 when ActionData is not blank; a script for 6; a strip for 10.
// `action` is the compiled object's (CompileObject's, -GODMODE applied).
bool actionNamesFile(std::uint8_t action, const std::string& actionData);
// That file.
ObjectFile actionFile(std::uint8_t action, const std::string& actionData);
// Whether ViewObjectFile names a view screen (is not blank), and which.
bool namesViewObjectFile(const std::string& viewObject);
ObjectFile viewObjectFile(const std::string& viewObject);

// Calls `compile` on the files loading an object compiles, in order: the
// file its action names, then, unless `compile` found that one compiled
// before (returned false), the view screen of its ViewObjectFile.
template <class Compile>
void forEachObjectFile(std::uint8_t action, const std::string& actionData, const std::string& viewObject,
                       Compile&& compile) {
    if (actionNamesFile(action, actionData) && !compile(actionFile(action, actionData))) return;
    if (namesViewObjectFile(viewObject)) compile(viewObjectFile(viewObject));
}

}  // namespace qf
