#include "tests/support/x_screen.h"

#include "platform/gfx/png.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qf::test {

std::optional<std::string> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string all = path;
    std::size_t start = 0;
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

bool xvfbAvailable() { return findOnPath("xvfb-run") && findOnPath("Xvfb") && findOnPath("xwd"); }

const char* const kEngineScriptHead = R"sh(#!/bin/sh
set -u
log="$2/Quillory.log"
shots="$3"
cd "$1"
fail() {
    xwd -root -silent -out "$shots/failure.xwd"
    kill $pid 2>/dev/null
    echo "$1"
    exit 3
}
seen() {
    c=$(grep -c "$1" "$log" 2>/dev/null)
    echo "${c:-0}"
}
wait_for() {
    n=0
    until [ "$(seen "$1")" -gt "${3:-0}" ]; do
        n=$((n + 1))
        [ $n -gt "$2" ] && fail "the log never showed: $1"
        kill -0 $pid 2>/dev/null || fail "the engine ended before: $1"
        sleep 0.1
    done
}
)sh";

std::string newGameScreenshotScript(const std::string& then) {
    return R"(#!/bin/sh
cd "$1"
log="$2/Quillory.log"
rm -f "$log"
./QFEngine -QFLOADER -NEWGAME &
pid=$!
fail() {
    kill $pid 2>/dev/null
    echo "$1"
    exit 3
}
n=0
until grep -q "Level started at" "$log" 2>/dev/null; do
    n=$((n + 1))
    [ $n -gt 600 ] && fail "the level did not start"
    kill -0 $pid 2>/dev/null || fail "the engine ended before the level started"
    # The intro strip ends on Esc; the loading screen ignores it.
    if ! grep -q "Level loaded in" "$log" 2>/dev/null; then
        xdotool key Escape 2>/dev/null
    fi
    sleep 0.2
done
)" + then + R"(
xwd -root -silent -out "$3"
status=$?
kill $pid
wait $pid
exit $status
)";
}

bool sameAt16Bits(Pixel shown, Pixel colour) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((shown >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
        if (a - b > 8 || b - a > 8) return false;
    }
    return true;
}

ProgramResult runShellUnderXvfb(const std::string& script, const std::vector<std::string>& arguments) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    std::vector<std::string> argv{*findOnPath("xvfb-run"), "-a", "-s", "-screen 0 1024x768x24", "/usr/bin/env",
                                  "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", asanOptions, "/bin/sh", script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv);
}

std::optional<Surface> readXwd(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&](std::size_t at) -> std::uint32_t {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    };
    if (b.size() < 100) return std::nullopt;
    const std::uint32_t headerSize = be32(0), format = be32(8), width = be32(16), height = be32(20);
    const std::uint32_t byteOrder = be32(28), bitsPerPixel = be32(44), bytesPerLine = be32(48);
    const std::uint32_t redMask = be32(56), greenMask = be32(60), blueMask = be32(64), ncolors = be32(76);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 || width > 8192 ||
        height > 8192)
        return std::nullopt;
    const std::size_t data = std::size_t{headerSize} + std::size_t{ncolors} * 12;
    if (data + std::size_t{bytesPerLine} * height > b.size()) return std::nullopt;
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

std::optional<Surface> keepScreenshot(const std::string& xwdFile, const std::string& pngName) {
    std::optional<Surface> shot = readXwd(xwdFile);
    const char* binary = std::getenv("QF_BINARY_DIR");
    if (!shot || binary == nullptr) return shot;
    const std::filesystem::path folder = std::filesystem::path(binary) / "screenshots";
    std::filesystem::create_directories(folder);
    savePng(*shot, (folder / pngName).string());
    return shot;
}

bool showsOtherThan(const Surface& screen, int x, int y, int w, int h, Pixel c) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            if (screen.pixel(px, py) != c) return true;
        }
    }
    return false;
}

ProgramResult runEngineScript(const TempDir& dir, const std::string& name, const std::string& script) {
    dir.makeFolder("shots");
    dir.write(name + ".sh", script);
    ProgramResult result =
        runShellUnderXvfb(dir.path(name + ".sh"), {dir.path("game"), dir.path("install"), dir.path("shots")});
    if (result.exitCode != 0) keepScreenshot(dir.path("shots/failure.xwd"), name + "-failure.png");
    return result;
}

}  // namespace qf::test
