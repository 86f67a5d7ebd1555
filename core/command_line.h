// The engine's command line and its switches.
//
// The engine keeps no parsed form of its command line: a switch is given
// when its text occurs anywhere in the upper-cased command line, so its
// position, repetitions and letter case make no difference, and a longer
// word that contains a switch's text also gives that switch. Every caller
// tests a switch at the moment it needs the answer.
#pragma once

#include <string>
#include <string_view>

namespace qf {

// The word the loader puts on the engine's command line. Start-up refuses
// to run without it ("No Loader has reported"). It is no secret: the
// sample game's registration script and scripts/play.sh pass it too.
inline constexpr std::string_view kLoaderSwitch = "-QFLOADER";

// The command line as the program received it (its arguments joined by
// single blanks, without the program's own name).
const std::string& CommandLine();
void SetCommandLine(std::string commandLine);

// True when the upper-cased command line contains `switchText`.
bool HasSwitch(std::string_view switchText);

// Armed error handlers: true unless "-NOERRHANDLE" is given.
inline bool ErrorHandlingOn() { return !HasSwitch("-NOERRHANDLE"); }

}  // namespace qf
