// CompileScreen and CompileViewScreen: the records of .SCN and .VFL files
// (and a saved game's two screens) into the runtime screen records.
#pragma once

#include <string>

#include "level/formats/screen_source.h"
#include "level/screen_record.h"

namespace qf {

// Background = "#" & the trimmed picture name; slots 0 to Objects - 1 copied
// (each slot's ObjectID looked up with GetObjectIDIndex, which reports an
// unknown ID itself), the rest 0; ObjectReserved 0; the step sounds at full
// width. `PackagePath` is accepted and not used. Unless "-NOERRHANDLE" is
// given an error is fatal with the source "proQuillory:Property <field>";
// Objects above 50 fails at "ObjectID".
ScreenRecord CompileScreen(const ScreenSource& Source, const std::string& PackagePath);
// The same for a record whose values are named where `origin` says they
// came from (a saved game's screen over the part's own), which the
// compiled record keeps.
ScreenRecord CompileScreen(const ScreenSource& Source, const std::string& PackagePath, const RecordOrigin& origin);

// The Background that a saved game's screen gets when the saved level
// loads it: the stored name carries the "#" of the running screen already,
// so the one CompileScreen puts before it is not doubled.
std::string SavedScreenBackground(const std::string& stored);

// The same for a view screen, without look-ups; Objects above 16 fails at
// "ObjectHeight", with the description "Error while compiling View Screen
// Structure: " + the error's description.
ViewScreenRecord CompileViewScreen(const ViewScreenSource& Source, const std::string& PackagePath);

// The same compile, its failures raised to the caller (nothing is reported
// and nothing kept): whether the record compiles as the load compiles it.
void CheckViewScreenCompiles(const ViewScreenSource& Source);

}  // namespace qf
