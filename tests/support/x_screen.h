// Helpers for the smoke tests that run a program on a real X server (Xvfb):
// finding the X tools on PATH and reading the screenshots that xwd takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf::test {

// The full path of an executable on PATH, or nullopt.
std::optional<std::string> findOnPath(const std::string& name);

// True when xvfb-run, Xvfb and xwd are all installed.
bool xvfbAvailable();

// Where the program's 800 x 600 screen stands on the X screen of 1024 x 768
// that runShellUnderXvfb gives it.
constexpr int kScreenLeft = 112;
constexpr int kScreenTop = 84;

// Runs "/bin/sh script arguments..." on a fresh Xvfb screen of 1024 x 768
// at 24 bits, with SDL's X11 video and dummy sound drivers. Leak checks of
// a sanitizer build are off: the X11 and D-Bus libraries that SDL loads
// keep a few allocations to the end.
ProgramResult runShellUnderXvfb(const std::string& script, const std::vector<std::string>& arguments);

// A shell script for runShellUnderXvfb with the arguments $1 the game
// folder, $2 its install folder (the log) and $3 the screenshot's file: it
// starts "./QFEngine -QFLOADER -NEWGAME" in the game folder, skips the intro
// strip with Esc, waits until the log says the level started, runs `then`
// (more shell lines, which may call `fail <message>` and use $pid and
// $log), takes the X screen with xwd into $3 and ends the program. Its exit
// status is 3 when the level did not start or `then` failed, else xwd's.
std::string newGameScreenshotScript(const std::string& then);

// The head of the scripts that drive the real engine under
// runShellUnderXvfb with $1 the game folder, $2 its install folder and $3
// the folder for the screen dumps: "set -u", $log (the engine's log file)
// and $shots, the move into the game folder, and these functions, which
// use $pid (the engine's process, which the script starts):
//   fail MESSAGE                 dumps the screen as $shots/failure.xwd,
//                                ends the engine, says MESSAGE, exits 3
//   seen TEXT                    how often the log holds TEXT (0 before
//                                the log is there)
//   wait_for TEXT TENTHS [TIMES] waits at most TENTHS tenths of a second
//                                until the log holds TEXT more often than
//                                TIMES (0) times; fails when the engine
//                                ends first
extern const char* const kEngineScriptHead;

// Whether a pixel shown at 16 bits a pixel (the sample installation's
// depth) is the colour: each channel within the 8 steps that 5 or 6 bits
// leave.
bool sameAt16Bits(Pixel shown, Pixel colour);

// An X window dump (xwd's "ZPixmap" of 24 or 32 bits a pixel) as a picture;
// nullopt when the file is missing or not such a dump.
std::optional<Surface> readXwd(const std::string& file);

// Whether a box of a screenshot shows any colour but `c` (black by
// default) somewhere.
bool showsOtherThan(const Surface& screen, int x, int y, int w, int h, Pixel c = 0);

// Writes `script` into `dir` as <name>.sh and runs it with
// runShellUnderXvfb, $1 the folder "game" of `dir`, $2 "install" and $3
// "shots" (made here); when it fails, its dump shots/failure.xwd is kept as
// <name>-failure.png.
ProgramResult runEngineScript(const TempDir& dir, const std::string& name, const std::string& script);

// Reads an xwd dump and keeps it as $QF_BINARY_DIR/screenshots/<pngName>
// (made when missing); nullopt, and nothing kept, when it cannot be read.
std::optional<Surface> keepScreenshot(const std::string& xwdFile, const std::string& pngName);

}  // namespace qf::test
