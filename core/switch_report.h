// The lines that start-up prints on the backdrop for the switches it was
// given: each is the switch's own text followed by what it does.
#pragma once

#include <string>
#include <vector>

namespace qf {

inline constexpr const char* kNoLogLine = "-NOLOG   Log writing OFF";
inline constexpr const char* kNoLogWarningLine =
    "WARNING: Engine doesn't create a log file, you will not be able to debug !";
inline constexpr const char* kDetailLogLine = "-DETAILLOG   Detailed logging ON";

// The lines printed before the log restarts, in order: "-REPORT" (when
// `reportMode`), "-NOERRHANDLE", "-PROGRAMMER", "-NOSOUND", then exactly one
// frame-rate line ("-LOWRATE" wins over "-HIGHRATE"; neither gives the
// normal rate).
std::vector<std::string> SwitchReportLines(bool reportMode);

}  // namespace qf
