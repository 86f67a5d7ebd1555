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
ProgramResult runShellUnderXvfb(const std::string& script, const std::vector<std::string>& arguments,
                                const ProgramOptions& options = {});

// The start of the scripts that runShellUnderXvfb runs: "#!/bin/sh", "set
// -u" and the shell functions below. They use $pid (the program's process,
// which the script starts), $log (the engine's log file) and $shots (the
// folder for the screen dumps), which the script sets. Nothing waits a
// fixed time for the program: a script waits for the log line or the
// picture that marks what it needs.
//   fail MESSAGE                 dumps the screen as $shots/failure.xwd,
//                                ends the program, says MESSAGE, exits 3
//   lines                        how many lines the log has
//   seen TEXT [FROM]             how often the log holds TEXT, from its
//                                line FROM on (0 before the log is there)
//   wait_for TEXT TENTHS [TIMES [FROM]]
//                                waits at most TENTHS tenths of a second
//                                until the log holds TEXT more often than
//                                TIMES (0) times from line FROM on; fails
//                                when the program ends first
//   poke TEXT ARGUMENT...        runs "xdotool ARGUMENT..." and waits at
//                                most 1.5 s until the log holds TEXT once
//                                more; true when it did. The same input
//                                right after one that brought its line
//                                waits 0.6 s first: two clicks at one
//                                place within 500 ms make a double-click
//   act TEXT ARGUMENT...         pokes until TEXT comes, at most 15 times
//                                (a click while a line is spoken does not
//                                reach the game), and sets $acted to the
//                                first line of the log after those there
//                                before; fails when TEXT never comes
//   skip_intro [TIMES]           waits until the log holds $strip_line
//                                (the log's text of a strip's line, its
//                                voice) more often than TIMES (0) times,
//                                the intro's first line, and ends the
//                                strip with Esc
//   wait_shot NAME TENTHS TEST   dumps the X screen into $shots/NAME.xwd
//                                until the shell test TEST holds for it,
//                                at most TENTHS times 0.1 s apart; fails
//                                when it never does
//   steady                       for TEST: whether the dump is the one
//                                taken before it
//   shows X Y W H [RRGGBB [TOLERANCE [MORE]]]
//                                for TEST: whether more than MORE (0)
//                                pixels of the box (X, Y, W x H) of the
//                                program's screen (at kScreenLeft,
//                                kScreenTop) in that dump are not the
//                                colour (black): a channel more than
//                                TOLERANCE (0) off
//   paints X Y W H RRGGBB [TOLERANCE [MORE]]
//                                for TEST: whether more than MORE (0)
//                                pixels of the box are the colour
extern const char* const kScriptHead;

// The head of the scripts that drive the real engine under
// runShellUnderXvfb with $1 the game folder, $2 its install folder and $3
// the folder for the screen dumps: kScriptHead, $log and $shots, and the
// move into the game folder.
extern const char* const kEngineScriptHead;

// A script of kEngineScriptHead's that starts "./QFEngine -QFLOADER
// -NEWGAME", skips the intro strip with Esc, waits until the log says the
// level started, runs `then` (more shell lines, which take their screen
// dumps into $shots) and ends the program. Its exit status is 3 when the
// level did not start or `then` failed.
std::string newGameScript(const std::string& then);

// The shell test for wait_shot that the pixel (x, y) of the program's
// screen is the colour, each channel at most `tolerance` off.
std::string pixelTest(int x, int y, Pixel colour, int tolerance = 0);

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
