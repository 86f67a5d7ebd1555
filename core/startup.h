// Start-up: EngineStartup, the engine's entry procedure, and the state it
// sets for the whole run.
//
// EngineStartup prepares the run (error handling, the program and install
// folders, the backdrop, the display mode, the log, the sound library),
// checks that the loader started the engine, extracts the media that the
// whole run shares, plays the logo video, reads the two remark tables and
// shows the title screen. It returns once the title screen is up (with
// "-NEWGAME" only after the first level has started); a refused start or a
// fatal error ends the program (ProgramEnd) instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qf {

void EngineStartup();

// -1 with "-REPORT": status lines readable, loaders print a line per step.
extern std::int16_t ReportMode;
// -1 with "-DETAILLOG" (and without "-NOLOG"): a log line per extracted file.
extern std::int16_t DetailLog;
// Milliseconds between the steps of the list-scrolling arrows.
extern std::int32_t ScrollDelay;

// The scroll delay for a system version: 20 ms from version 4.1 on, else
// 120 ms. The version is a 32-bit float compared with the 64-bit 4.1, so
// 4.1 itself (stored slightly below) still takes 120 ms.
std::int32_t ScrollDelayFor(float OSVersion);

// The player's name for each game step (index: GameSequence).
extern std::array<std::string, 20> CharacterNames;

// The remark tables: speech names, entry 0 first; entries from the count
// on stay empty.
extern std::array<std::string, 256> ImpossibleRemarks;
extern std::uint8_t ImpossibleRemarkCount;
extern std::array<std::string, 256> NoViewRemarks;
extern std::uint8_t NoViewRemarkCount;

// Reads a remark table (one speech name a line) into `remarks`, adding to
// `count`. More than 255 lines store the 256th at index 255 and then raise
// error 6; a missing file raises 53.
void ReadRemarkFile(const std::string& path, std::array<std::string, 256>& remarks, std::uint8_t& count);

}  // namespace qf
