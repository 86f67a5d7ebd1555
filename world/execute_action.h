// The debug action window's executor: one of the object actions 1 to 14
// performed by hand, without an object.
#pragma once

#include <cstdint>
#include <string>

namespace qf {

// Performs action `Action` with `Data` as its parameter; its errors go to
// a message box unless "-NOERRHANDLE" is given, and play goes on.
void ExecuteAction(std::int32_t Action, const std::string& Data);

}  // namespace qf
