/*
 * Starts a private Xvfb server for each use, authorised by a random cookie kept in a temporary
 * folder, and learns its display number from the server itself. Programs then run under it through
 * /usr/bin/env with DISPLAY and XAUTHORITY set. The file also holds a shell prelude that test
 * scripts are appended to: kHead, and kEngineHead, which adds engine helpers. Those scripts send
 * input with xdotool, watch the program's log and check xwd dumps with embedded Perl. On the C++
 * side, dumps are read into Surfaces, kept as PNGs after a failure and compared region by region.
 * runEngineScript ties these steps together.
 */
#include "tests/support/x_screen.h"

#include "platform/gfx/png.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

// Declared so the child can hand the caller's whole environment to execve.
extern char** environ;

namespace qf::test {

// Tries each colon-separated PATH entry in order and returns the first executable match. Empty
// entries are skipped. For example, "/a::/b:" tries /a/name, then /b/name, then stops.
std::optional<std::string> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string all = path;
    std::size_t start = 0;
    // The <= lets a trailing colon produce one last, empty entry, which the empty check then
    // skips.
    while (start <= all.size()) {
        const std::size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// Both are needed: the server for the display and xwd for screen dumps.
bool xvfbAvailable() { return findOnPath("Xvfb") && findOnPath("xwd"); }

namespace {

// An X authority file with one entry that holds for every display of every
// host: its family is "wild" and its address and display number are empty.
// The server is told its display only once it runs, and it reads the file
// before that.
std::string wildCookieEntry(const std::array<unsigned char, 16>& cookie) {
    // Each field is its length as two bytes, high byte first, followed by its bytes.
    // "MIT-MAGIC-COOKIE-1" has 18 bytes, so it is preceded by 0x00 0x12.
    std::string entry;
    auto field = [&](const std::string& bytes) {
        entry += static_cast<char>(bytes.size() >> 8);
        entry += static_cast<char>(bytes.size() & 0xFF);
        entry += bytes;
    };
    entry += "\xFF\xFF";  // FamilyWild
    field("");              // the address
    field("");              // the display number
    field("MIT-MAGIC-COOKIE-1");
    field(std::string(cookie.begin(), cookie.end()));
    return entry;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    // 16 fresh bytes per server. Each random() value is cut down to its low byte.
    std::array<unsigned char, 16> cookie{};
    std::random_device random;
    for (unsigned char& c : cookie) c = static_cast<unsigned char>(random());
    dir_.write("Xauthority", wildCookieEntry(cookie));

    // execve does not search PATH, so the bare-name fallback is looked up relative to the current
    // folder. If that fails, the child exits with 127 and the display read below gets nothing.
    const std::string xvfb = findOnPath("Xvfb").value_or("Xvfb");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string auth = authority();
    // Xvfb writes its display number to descriptor 3 once it takes clients.
    // Without -noreset it would reset whenever its last client leaves, and
    // turn away whoever connects meanwhile: an xdotool that a test runs is
    // such a last client while the program it plays is still starting.
    std::vector<std::string> argv{xvfb, "-displayfd", "3", "-auth", auth, "-screen", "0", screen, "-nolisten", "tcp",
                                  "-noreset"};
    // These pointers point into argv's strings. The list is built before fork so that the child
    // only calls functions that are allowed between fork and exec.
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    int fds[2];
    // Both ends are close-on-exec. The server gets only the copy of the write end that is placed
    // on descriptor 3.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string logPath = dir_.path("Xvfb.log");
    // If the log cannot be opened, log is -1 and the child keeps the caller's standard output and
    // error.
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Taken before fork so the child can tell whether its parent had already ended before
    // PR_SET_PDEATHSIG took effect.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only what may be called between fork and exec: the server ends
        // with the thread that started it, also when the test is killed.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
        if (log >= 0 && (::dup2(log, STDOUT_FILENO) < 0 || ::dup2(log, STDERR_FILENO) < 0)) ::_exit(127);
        // If the pipe's write end already is descriptor 3, dup2 would do nothing and leave
        // close-on-exec set, so the flag is cleared with fcntl instead. Otherwise dup2 makes a
        // copy without the flag.
        if (fds[1] == 3 ? ::fcntl(3, F_SETFD, 0) != 0 : ::dup2(fds[1], 3) < 0) ::_exit(127);
        ::execve(args[0], args.data(), environ);
        ::_exit(127);
    }
    ::close(fds[1]);
    // Closing the parent's write end lets read see end-of-file when the server ends without
    // writing a number.
    if (log >= 0) ::close(log);
    std::string number;
    if (pid_ > 0) {
        char c = 0;
        for (;;) {
            // Reads one byte at a time up to the newline, retrying after a signal. End-of-file or
            // an error stops the loop, keeping whatever digits were read.
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n != 1 || c == '\n') break;
            number += c;
        }
    }
    ::close(fds[0]);
    // No number means fork failed, exec failed, or the server ended before it took clients. A
    // started child is reaped before the error, which carries the server's log.
    if (number.empty()) {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        throw std::runtime_error("Xvfb did not start: " + dir_.read("Xvfb.log"));
    }
    // For example, "1\n" on descriptor 3 gives ":1".
    display_ = ":" + number;
}

// Only reached for a server that started, because the constructor throws otherwise. The server is
// reaped, with the wait retried after a signal, so no zombie is left.
XvfbServer::~XvfbServer() {
    ::kill(pid_, SIGTERM);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// NAME=VALUE entries, ready to pass as env arguments.
std::vector<std::string> XvfbServer::environment() const {
    return {"DISPLAY=" + display_, "XAUTHORITY=" + authority()};
}

ProgramResult runUnderXvfb(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const ProgramOptions& options, int width, int height) {
    // One server per call; it is ended as this function returns.
    const XvfbServer server(width, height);
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> all{"/usr/bin/env"};
    for (const std::string& e : server.environment()) all.push_back(e);
    // The caller's ASAN_OPTIONS are kept and detect_leaks=0 is appended. For example,
    // "halt_on_error=1" becomes "halt_on_error=1:detect_leaks=0".
    all.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    // The caller's entries come after the server's, and env applies assignments in order, so they
    // can override DISPLAY or XAUTHORITY.
    all.insert(all.end(), environment.begin(), environment.end());
    all.insert(all.end(), argv.begin(), argv.end());
    return runProgram(all, options);
}

namespace {

// Shell helpers that expect $pid, $log and $shots to be set by the script. fail dumps the screen,
// kills the program and exits 3. still_running turns an exit above 128 into a signal number. seen
// counts matching log lines, optionally from a given line on. wait_for polls every 0.1 s up to a
// limit, checking that the program still runs. act waits for text logged after the input it sends.
// again repeats input up to 15 times with 15 dumps each until its test passes, keeping the dump
// before for steady. shows succeeds when more than N box pixels differ from the colour, paints
// when they match it.
constexpr char kHead[] = R"sh(#!/bin/sh
set -u
fail() {
    xwd -root -silent -out "$shots/failure.xwd"
    kill -KILL $pid 2>/dev/null
    echo "$1"
    exit 3
}
still_running() {
    kill -0 $pid 2>/dev/null && return 0
    wait $pid
    ran=$?
    [ $ran -gt 128 ] && fail "$1 (killed by signal $((ran - 128)))"
    fail "$1 (exit status $ran)"
}
wait_end() {
    n=0
    while kill -0 $pid 2>/dev/null; do
        n=$((n + 1))
        [ $n -gt 300 ] && fail "$1"
        sleep 0.1
    done
    wait $pid
}
lines() {
    c=$(grep -c "" "$log" 2>/dev/null)
    echo "${c:-0}"
}
seen() {
    if [ "${2:-1}" -gt 1 ]; then
        c=$(tail -n +"$2" "$log" 2>/dev/null | grep -c "$1")
    else
        c=$(grep -c "$1" "$log" 2>/dev/null)
    fi
    echo "${c:-0}"
}
wait_for() {
    waited=0
    until [ "$(seen "$1" "${4:-1}")" -gt "${3:-0}" ]; do
        waited=$((waited + 1))
        [ $waited -gt "$2" ] && fail "the log never showed: $1"
        still_running "the program ended before: $1"
        sleep 0.1
    done
}
input_at=0
send() {
    # Two clicks at one place within 500 ms make a double-click: an input
    # goes at least 0.6 s after the one before.
    send_wait=$((600 - ($(date +%s%N) - input_at) / 1000000))
    [ $send_wait -gt 0 ] && sleep "$(printf '0.%03d' $send_wait)"
    xdotool "$@"
    input_at=$(date +%s%N)
}
act_limit=600
act() {
    act_text=$1
    shift
    acted=$(($(lines) + 1))
    send "$@"
    wait_for "$act_text" "$act_limit" 0 $acted
}
again() {
    again_test=$1
    shift
    again_from=$(($(lines) + 1))
    again_tries=0
    shot="$shots/again.xwd"
    shot_before="$shots/again-before.xwd"
    rm -f "$shot" "$shot_before"
    while [ $again_tries -lt 15 ]; do
        again_tries=$((again_tries + 1))
        send "$@"
        again_polls=0
        while [ $again_polls -lt 15 ]; do
            again_polls=$((again_polls + 1))
            [ -f "$shot" ] && mv "$shot" "$shot_before"
            xwd -root -silent -out "$shot"
            eval "$again_test" && return 0
            still_running "the program ended before: $again_test"
            sleep 0.1
        done
    done
    fail "never $again_test after: xdotool $*"
}
logged() { [ "$(seen "$1" "$again_from")" -gt 0 ]; }
# Perl: dump_of(FILE) reads an xwd dump (bytes, then the header's 25
# numbers; exits 2 when it is none) and box_row(BYTES, HEADER, X, Y, W) the
# bytes of W pixels from (X, Y) of the program's screen in it.
xwd_perl='
    sub dump_of {
        open(my $in, "<:raw", $_[0]) or exit 2;
        my $b = do { local $/; <$in> };
        exit 2 if length($b) < 100;
        my @head = unpack("N25", $b);
        exit 2 if $head[2] != 2;
        return ($b, @head);
    }
    sub box_row {
        my ($b, $head, $x, $y, $w) = @_;
        my $step = $head->[11] / 8;
        return substr($b, $head->[0] + 12 * $head->[19] + ($y + 84) * $head->[12] + ($x + 112) * $step, $w * $step);
    }
'
pixels() {
    pixels_of=$1
    shift
    perl -e "$xwd_perl"'
        my ($of, $file, $x, $y, $w, $h, $colour, $tolerance, $more) = @ARGV;
        $tolerance //= 0;
        $more //= 0;
        my @want = map { hex(substr($colour // "000000", $_, 2)) } (0, 2, 4);
        my ($b, @head) = dump_of($file);
        my $step = $head[11] / 8;
        exit 2 if $step != 3 && $step != 4;
        my @shift = map { my $s = 0; $s++ until ($_ >> $s) & 1; $s } @head[14, 15, 16];
        my $mask = $head[14] | $head[15] | $head[16];
        my $exact = ($want[0] << $shift[0]) | ($want[1] << $shift[1]) | ($want[2] << $shift[2]);
        my $n = 0;
        for my $row ($y .. $y + $h - 1) {
            my $bytes = box_row($b, \@head, $x, $row, $w);
            my @c = $step == 3 ? unpack("C*", $bytes) : ();
            my @row = $step == 4 ? unpack($head[7] ? "N*" : "V*", $bytes)
                    : map { my @p = @c[3 * $_ .. 3 * $_ + 2]; @p = reverse @p unless $head[7];
                            ($p[0] << 16) | ($p[1] << 8) | $p[2] } 0 .. $w - 1;
            for my $p (@row) {
                my $near = ($p & $mask) == $exact;
                $near ||= !grep { abs((($p >> $shift[$_]) & 255) - $want[$_]) > $tolerance } 0 .. 2;
                exit 0 if ($near ? 1 : 0) == $of && ++$n > $more;
            }
        }
        exit 1;
    ' "$pixels_of" "$shot" "$@"
}
shows() { pixels 0 "$@"; }
paints() { pixels 1 "$@"; }
steady() { cmp -s "$shot" "$shot_before"; }
compare() {
    compare_how=$1
    shift
    perl -e "$xwd_perl"'
        my ($how, $file, $x, $y, $w, $h, $other, $more) = @ARGV;
        $more //= 0;
        my ($b, @head) = dump_of($file);
        my ($c) = dump_of($other);
        exit 2 if substr($b, 0, $head[0]) ne substr($c, 0, $head[0]);
        my $step = $head[11] / 8;
        my $n = 0;
        for my $row ($y .. $y + $h - 1) {
            my ($p, $q) = map { box_row($_, \@head, $x, $row, $w) } $b, $c;
            next if $p eq $q;
            for my $i (0 .. $w - 1) {
                $n++ if substr($p, $i * $step, $step) ne substr($q, $i * $step, $step);
            }
        }
        exit(($how eq "differs" ? $n > $more : $n == 0) ? 0 : 1);
    ' "$compare_how" "$shot" "$@"
}
differs() { compare differs "$@"; }
alike() { compare alike "$@"; }
wait_shot() {
    shot="$shots/$1.xwd"
    shot_before="$shots/$1-before.xwd"
    rm -f "$shot" "$shot_before"
    shot_polls=0
    until xwd -root -silent -out "$shot" && eval "$3"; do
        shot_polls=$((shot_polls + 1))
        [ $shot_polls -gt "$2" ] && fail "the screen never showed the $1"
        still_running "the program ended before the $1 showed"
        sleep 0.1
        mv "$shot" "$shot_before"
    done
}
)sh";

// Engine helpers. $1 is the game folder the script works in, $2 the install folder that holds the
// log, and $3 the shots folder. skip_intro waits until the strip line has appeared more than the
// given number of times, then presses Escape. hover first waits for the info line to clear at a
// neutral point, then for it to fill at the target. click_game hovers, clicks and waits for the
// given log text. choice_box is a test string for wait_shot or again.
constexpr char kEngineLines[] = R"sh(log="$2/Quillory.log"
shots="$3"
cd "$1"
strip_line="Volume -1, Balance 0 on Channel 3"
skip_intro() {
    wait_for "$strip_line" 600 "${1:-0}"
    act "'SILENT.WAV' using Volume 0, Balance 0 on Channel 4" key Escape
}
title_menu() {
    again "logged \"'MENU.WAV'\"" mousemove 512 384 click 1
}
info_line="110 565 570 22"
hover() {
    # The pointer is moved again before each dump: the program may have
    # put it elsewhere (a strip centres it).
    wait_shot cleared-info-line 600 "xdotool mousemove 137 284 && ! shows $info_line"
    wait_shot named-info-line 600 "xdotool mousemove $1 $2 && shows $info_line"
}
click_game() {
    hover "$2" "$3"
    act "$1" mousemove "$2" "$3" click "${4:-1}"
}
choice_box='! shows 262 440 1 1 E3D1C6 8 && ! shows 162 562 1 1 E3D1C6 8'
)sh";

// Both heads are whole at compile time: the tests put their scripts
// together at start-up.
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B - 1> joined(const char (&a)[A], const char (&b)[B]) {
    // A and B both count a terminating NUL. The first one is dropped and the second kept, so "ab"
    // (3) and "cd" (3) give the 5 chars "abcd\0".
    std::array<char, A + B - 1> out{};
    for (std::size_t i = 0; i + 1 < A; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) out[A - 1 + i] = b[i];
    return out;
}

constexpr std::array kEngineHead = joined(kHead, kEngineLines);

}  // namespace

const char* const kScriptHead = kHead;
const char* const kEngineScriptHead = kEngineHead.data();

std::string newGameScript(const std::string& then) {
    // Removing the old log makes wait_for count only this run's lines. The engine runs in the
    // background as $pid, and the level start may take up to 1200 polls of 0.1 s. Any failing step
    // exits with 3 before the closing kill.
    return std::string(kEngineScriptHead) + R"sh(rm -f "$log"
./QFEngine -QFLOADER -NEWGAME &
pid=$!
skip_intro
wait_for "Level started at" 1200
)sh" + then + R"sh(
kill $pid
wait $pid
exit 0
)sh";
}

std::string pixelTest(int x, int y, Pixel colour, int tolerance) {
    char hex[8];
    // The low 24 bits as six hex digits: 0x12FF8040 gives "FF8040". Eight bytes hold the six
    // digits plus the NUL.
    std::snprintf(hex, sizeof hex, "%06X", colour & 0xFFFFFFU);
    // The negated shows succeeds when the single pixel is within the tolerance of the colour in
    // every channel. It is meant as a test string for wait_shot or again.
    return "! shows " + std::to_string(x) + ' ' + std::to_string(y) + " 1 1 " + hex + ' ' + std::to_string(tolerance);
}

// True when the blue, green and red bytes each differ by at most 8. 0x102030 against 0x182838
// passes, and any channel off by 9 fails.
bool sameAt16Bits(Pixel shown, Pixel colour) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((shown >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
        if (a - b > 8 || b - a > 8) return false;
    }
    return true;
}

ProgramResult runShellUnderXvfb(const std::string& script, const std::vector<std::string>& arguments,
                                const ProgramOptions& options) {
    // The script runs under /bin/sh, and the arguments become its $1, $2 and so on.
    std::vector<std::string> argv{"/bin/sh", script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // SDL is pointed at the X server for video and at its dummy driver for sound.
    return runUnderXvfb(argv, {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, options);
}

std::optional<Surface> readXwd(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file gives an empty buffer, which the size check below turns into nullopt.
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&](std::size_t at) -> std::uint32_t {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    };
    if (b.size() < 100) return std::nullopt;
    // Header fields are big-endian 32-bit words at fixed offsets, matching the Perl dump_of's
    // unpack("N25").
    const std::uint32_t headerSize = be32(0), format = be32(8), width = be32(16), height = be32(20);
    const std::uint32_t byteOrder = be32(28), bitsPerPixel = be32(44), bytesPerLine = be32(48);
    const std::uint32_t redMask = be32(56), greenMask = be32(60), blueMask = be32(64), ncolors = be32(76);
    // Only format 2 with 3 or 4 bytes per pixel is read. The 8192 bound keeps the sizes and
    // offsets below small.
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 || width > 8192 ||
        height > 8192)
        return std::nullopt;
    // Pixels start after the header and ncolors colour entries of 12 bytes each.
    const std::size_t data = std::size_t{headerSize} + std::size_t{ncolors} * 12;
    // The whole pixel area must lie within the file before any pixel is read.
    if (data + std::size_t{bytesPerLine} * height > b.size()) return std::nullopt;
    // Scales a masked channel to 0..255. For mask 0xF800, the shift is 11 and bits is 31, so 31
    // gives 255 and 16 gives 131.
    auto channel = [](std::uint32_t v, std::uint32_t mask) {
        if (!mask) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const std::uint32_t bits = mask >> shift;
        return static_cast<unsigned>(((v & mask) >> shift) * 255 / bits);
    };
    Surface img(static_cast<int>(width), static_cast<int>(height));
    const std::size_t step = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + std::size_t{y} * bytesPerLine + x * step;
            std::uint32_t v = 0;
            for (std::size_t k = 0; k < step; ++k)
                v |= std::uint32_t{b[at + k]} << (8 * (byteOrder == 0 ? k : step - 1 - k));
            img.setPixel(static_cast<int>(x), static_cast<int>(y),
                         (channel(v, redMask) << 16) | (channel(v, greenMask) << 8) | channel(v, blueMask));
        }
    return img;
}

// The dump is returned even when it is not kept. A PNG is written to the screenshots folder only
// when the dump reads and QF_BINARY_DIR is set.
std::optional<Surface> keepScreenshot(const std::string& xwdFile, const std::string& pngName) {
    std::optional<Surface> shot = readXwd(xwdFile);
    const char* binary = std::getenv("QF_BINARY_DIR");
    if (!shot || binary == nullptr) return shot;
    const std::filesystem::path folder = std::filesystem::path(binary) / "screenshots";
    std::filesystem::create_directories(folder);
    savePng(*shot, (folder / pngName).string());
    return shot;
}

// Exact comparison, with no tolerance: it stops at the first other pixel. An empty box gives
// false.
bool showsOtherThan(const Surface& screen, int x, int y, int w, int h, Pixel c) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            if (screen.pixel(px, py) != c) return true;
        }
    }
    return false;
}

// Columns are scanned left to right, and each column stops at its first difference. The span runs
// from the leftmost differing column to the rightmost, so differences in columns 5 and 9 give {5,
// 9}. Identical regions give nullopt.
std::optional<ColumnSpan> differingColumns(const Surface& a, const Surface& b, int x, int y, int w, int h) {
    std::optional<ColumnSpan> span;
    for (int px = x; px < x + w; ++px) {
        for (int py = y; py < y + h; ++py) {
            if (a.pixel(px, py) == b.pixel(px, py)) continue;
            if (!span) span = ColumnSpan{px, px};
            span->last = px;
            break;
        }
    }
    return span;
}

ProgramResult runEngineScript(const TempDir& dir, const std::string& name, const std::string& script) {
    // xwd writes its dumps here and does not make the folder itself.
    dir.makeFolder("shots");
    dir.write(name + ".sh", script);
    // With the standard error of the script and of the program it starts:
    // the engine says there why it could not start.
    ProgramResult result = runShellUnderXvfb(dir.path(name + ".sh"),
                                             {dir.path("game"), dir.path("install"), dir.path("shots")}, {"", true});
    // Only a failed script is looked at. fail() in the prelude writes failure.xwd, and if no dump
    // exists, readXwd gives nullopt and nothing is saved.
    if (result.exitCode != 0) keepScreenshot(dir.path("shots/failure.xwd"), name + "-failure.png");
    return result;
}

}  // namespace qf::test
