// CompileScript and CompileStrip: the records of .SCP and .STR files into
// a conversation item and a strip page.
#pragma once

#include <string>

#include "level/formats/script_source.h"
#include "level/script_record.h"

namespace qf {

// Copies the item, its texts at full width; list entries from a count on
// stay 0. `PackagePath` is accepted and not used. Unless "-NOERRHANDLE" is
// given an error is fatal: "Error while compiling Script Structure: " + the
// error's description, source "proQuillory:Property " + "ObjectNot",
// "ObjectReq" or "ShowItem" for ObjectNots or ObjectReqs above 8 and
// ShowItems above 100.
ScriptItem CompileScript(const ScriptLineSource& Source, const std::string& PackagePath);

// Loads the page's picture from the package `PackagePath` (a ".GRP" path;
// its directory is the same path ending in "DAT") through ExtractPicture,
// and copies all 30 texts trimmed, heights, voices and music names, and
// Texts as stored. Unless "-NOERRHANDLE" is given an error is fatal:
// "Error while compiling Strip Structure: " + the error's description,
// source "proQuillory:Property <field>" (a picture that cannot be loaded is
// reported by ExtractPicture itself).
StripFrame CompileStrip(const StripFrameSource& Source, const std::string& PackagePath);

// The same compiles, their failures raised to the caller (nothing is
// reported and nothing kept): whether the record compiles as the load
// compiles it.
void CheckScriptCompiles(const ScriptLineSource& Source);
void CheckStripCompiles(const StripFrameSource& Source, const std::string& PackagePath);

}  // namespace qf
