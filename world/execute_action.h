// The debug action window's executor: one of the object actions 1 to 14
// performed by hand, without an object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// Performs action `Action` with `Data` as its parameter, as an activated
// object whose ActionData is `Data` would, without the rest of an
// activation (no link, timed object, effect or take). Actions 0 and 15 and
// above do nothing. Its errors go to a message box unless "-NOERRHANDLE"
// is given, and play goes on.
void ExecuteAction(std::int32_t Action, const std::string& Data);

// The index in Objects of the object that typed-in debug data names: the
// ObjectID is the whole part (floor) of the number in `Data`. Raises an
// error that says what is wrong, never a fatal report: 13 when `Data` is no
// number, 6 when it lies outside the ObjectIDs' range, 5 when no object of
// the level has that ObjectID.
std::int32_t debugObjectIndex(std::string_view Data);

}  // namespace qf
