// CompileObject: an ObjectSource record (of OBJECTS.DAT or a saved game)
// into the runtime ObjectRecord.
#pragma once

#include <cstdint>
#include <string>

#include "level/formats/object_source.h"
#include "level/object_record.h"

namespace qf {

// Copies the fields in the game's order: names trimmed, ActionData,
// EffectData, ViewObjectFile and ViewObjectText at full width, ImageFile
// 0 to Images - 1 trimmed, ImageCount 0 replaced by ImageDelay, Action 9
// turned to 0 under "-GODMODE"; logs a warning for NoLogPrint 1. The
// pictures stay empty. `PackagePath` is accepted and not used.
//
// Unless "-NOERRHANDLE" is given an error is fatal: "Error while compiling
// Object Structure: " + the error's description, source "proQuillory:
// Property <field>, Object: <the 30-character name>". In practice that is
// Images above 20.
ObjectRecord CompileObject(const ObjectSource& Source, const std::string& PackagePath);

// The Action that CompileObject gives an object of this stored Action: 9
// (the end of the game) is no action under "-GODMODE".
std::uint8_t CompiledAction(std::uint8_t action);

}  // namespace qf
