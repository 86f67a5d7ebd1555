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

// True when Xvfb and xwd are both installed.
bool xvfbAvailable();

// A fresh X server (Xvfb) of its own while it lives, with one screen of
// width x height at 24 bits. The server picks its display among those no
// server listens on yet, and binding the display's socket decides it, so
// the servers of tests started together never share one. It lets in only
// the clients that hold its cookie, which is kept in a file of its own, and
// it keeps its state and takes clients all along, also when its last client
// leaves (an X server resets then by default, and turns away whoever
// connects meanwhile). It ends with this object, or with the thread that
// made it.
class XvfbServer {
public:
    explicit XvfbServer(int width = 1024, int height = 768);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N".
    const std::string& display() const { return display_; }
    // The file with the cookie, for XAUTHORITY.
    std::string authority() const { return dir_.path("Xauthority"); }
    // "DISPLAY=..." and "XAUTHORITY=...", for a client's environment.
    std::vector<std::string> environment() const;

private:
    TempDir dir_;
    int pid_ = -1;
    std::string display_;
};

// Runs argv on a fresh XvfbServer of width x height, with the test's
// environment, the server's and `environment` ("NAME=value" each). Leak
// checks of a sanitizer build are off: the X11 and D-Bus libraries that
// SDL loads keep a few allocations to the end.
ProgramResult runUnderXvfb(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const ProgramOptions& options = {}, int width = 1024, int height = 768);

// Where the program's 800 x 600 screen stands on the X screen of 1024 x 768
// that runShellUnderXvfb gives it.
constexpr int kScreenLeft = 112;
constexpr int kScreenTop = 84;

// Runs "/bin/sh script arguments..." with runUnderXvfb on a screen of
// 1024 x 768, with SDL's X11 video and dummy sound drivers.
ProgramResult runShellUnderXvfb(const std::string& script, const std::vector<std::string>& arguments,
                                const ProgramOptions& options = {});

// The start of the scripts that runShellUnderXvfb runs: "#!/bin/sh", "set
// -u" and the shell functions below. They use $pid (the program's process,
// which the script starts), $log (the program's log file) and $shots (the
// folder for the screen dumps), which the script sets. Nothing waits a
// fixed time for the program: a script waits for the log line or the
// picture that marks what it needs.
//
// Every input a script sends is of one of two kinds:
//  - Sent once (act; xdotool itself where nothing is logged): an input that
//    would act twice if it came twice. It toggles (an inventory slot),
//    goes somewhere (a door, a menu button, a strip's Esc, which in the game
//    opens its menu) or takes something (an item, a choice). Its log line
//    is waited for long rather than the input sent again, since a line that
//    is only late is no sign that the input was lost; and so that it is not
//    lost, it goes only once the program shows that it takes it (see
//    kEngineScriptHead for the engine's signs).
//  - Sent again (again): an input that, taken twice, does no more than
//    taken once, so that sending it again is safe whether or not the first
//    was taken: a click on the title's background opens its menu and then
//    falls on the open menu's background, where it does nothing; a click on
//    the floor sets where the player walks to, the same place again.
//
//   fail MESSAGE                 dumps the screen as $shots/failure.xwd,
//                                ends the program at once (SIGKILL: a
//                                SIGTERM would take the engine's own exit,
//                                which deletes the log the report shows),
//                                says MESSAGE, exits 3
//   still_running MESSAGE        returns while the program runs; once it
//                                has ended, fails with MESSAGE and how it
//                                ended: "(exit status N)", or "(killed by
//                                signal S)" (the shell's status 128 + S)
//   wait_end MESSAGE             waits (at most 30 s) until the program
//                                ends by itself and gives its exit
//                                status; fails with MESSAGE when it does
//                                not end
//   lines                        how many lines the log has
//   seen TEXT [FROM]             how often the log holds TEXT, from its
//                                line FROM on (0 before the log is there)
//   wait_for TEXT TENTHS [TIMES [FROM]]
//                                waits at most TENTHS tenths of a second
//                                until the log holds TEXT more often than
//                                TIMES (0) times from line FROM on; fails
//                                when the program ends first, saying how
//                                (still_running)
//   act TEXT ARGUMENT...         runs "xdotool ARGUMENT..." once, sets
//                                $acted to the first line of the log after
//                                those there before, and waits at most
//                                $act_limit (600) tenths of a second until
//                                the log holds TEXT from there on; fails
//                                when it does not
//   again TEST ARGUMENT...       runs "xdotool ARGUMENT..." and checks the
//                                shell test TEST on fresh dumps ($shot,
//                                the one before it $shot_before) for about
//                                1.5 s; sends the input again until TEST
//                                holds, at most 15 times; fails when the
//                                program ends first (still_running)
//   logged TEXT                  for again's TEST: whether the log holds
//                                TEXT from the first input on
//   wait_shot NAME TENTHS TEST   dumps the X screen into $shots/NAME.xwd
//                                until the shell test TEST holds for it,
//                                at most TENTHS times 0.1 s apart; fails
//                                when it never does or the program ends
//                                first (still_running)
//   steady                       for TEST: whether the dump is the one
//                                taken before it ($shot_before)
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
//   differs X Y W H DUMP [MORE]  for TEST: whether more than MORE (0)
//                                pixels of the box differ between that
//                                dump and the dump DUMP
//   alike X Y W H DUMP           for TEST: whether the box is the same in
//                                both (false when DUMP is missing)
// Two clicks at one place within 500 ms make a double-click: act and again
// send an input at least 0.6 s after the one before.
extern const char* const kScriptHead;

// The head of the scripts that drive the real engine under
// runShellUnderXvfb with $1 the game folder, $2 its install folder and $3
// the folder for the screen dumps: kScriptHead, $log and $shots, the move
// into the game folder and the functions below.
//
// The engine's signs that it takes an input sent once:
//  - It takes input in the order it comes, between its handlers (it reads
//    none inside them but where they wait on purpose, as loading does): an
//    input sent after a log line is taken after the handler that wrote it
//    has ended. The title, its menu and load panel, the in-game menu and
//    its save panel and the strips take input as soon as the line of what
//    showed them is there (the act or wait_for before).
//  - The game takes no click while someone speaks or a conversation runs,
//    and logs the end of neither: hover waits until the game names on its
//    info line what lies under the pointer, which it does only while the
//    panel there is enabled. The game must be idle by then (no walk or
//    timer about to make someone speak), as the tests make it by waiting
//    for what came of the input before.
//  - A choice: the log names the conversation's item that the box follows
//    in the same handler ("ActivateScriptItem:") and the box has slid in.
//
//   $strip_line                  the log's text of a strip's line (its
//                                voice)
//   skip_intro [TIMES]           waits until the log holds $strip_line
//                                more often than TIMES (0) times, the
//                                intro's first line, and ends the strip
//                                with Esc (once)
//   title_menu                   opens the title's menu with a click on
//                                its background (again until it opened)
//   $info_line                   the box of the game's info line, for
//                                shows and the like
//   hover X Y                    moves the pointer to the game's side bar,
//                                where the game clears its info line, until
//                                the line is clear, then to the point
//                                (X, Y) of the X screen until the line
//                                names what lies there
//   click_game TEXT X Y [BUTTON] hover X Y, then act TEXT with a click of
//                                BUTTON (1) at (X, Y)
//   $choice_box                  for TEST: the game's choice box has slid
//                                in (its list's colour right of its first
//                                line and below four lines)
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

// The first and the last column of a box in which two screenshots differ
// (in any of its rows); nullopt where the box is the same in both.
struct ColumnSpan {
    int first;
    int last;
};
std::optional<ColumnSpan> differingColumns(const Surface& a, const Surface& b, int x, int y, int w, int h);

// Writes `script` into `dir` as <name>.sh and runs it with
// runShellUnderXvfb, $1 the folder "game" of `dir`, $2 "install" and $3
// "shots" (made here); the result's output holds what the script and its
// programs write to standard error too. When it fails, its dump
// shots/failure.xwd is kept as <name>-failure.png.
ProgramResult runEngineScript(const TempDir& dir, const std::string& name, const std::string& script);

// Reads an xwd dump and keeps it as $QF_BINARY_DIR/screenshots/<pngName>
// (made when missing); nullopt, and nothing kept, when it cannot be read.
std::optional<Surface> keepScreenshot(const std::string& xwdFile, const std::string& pngName);

}  // namespace qf::test
