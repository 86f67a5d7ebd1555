/*
 * Helpers for main(): joining the arguments into one command line, finding the program's folder
 * from argv[0] or the running executable, and dating the process start from its stat line and the
 * system clocks.
 */
#include "platform/system/program_start.h"

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qf {

std::string commandLineOf(int argc, const char* const* argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return commandLine;
}

std::string programFolderOf(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program;
    // A name with a slash is a path, made absolute against the current folder; a bare name says
    // nothing about the folder, so the executable link is read instead.
    if (argv0 != nullptr && std::string(argv0).find('/') != std::string::npos) {
        program = fs::absolute(argv0, ec);
    } else {
        program = fs::read_symlink("/proc/self/exe", ec);
    }
    if (ec || program.empty()) return fs::current_path(ec).string();
    return program.parent_path().lexically_normal().string();
}

std::optional<std::chrono::system_clock::time_point> processStartTime(const std::string& statFile) {
    using namespace std::chrono;
    // The 22nd field of /proc/self/stat is the start in clock ticks after
    // the boot; the fields from the 3rd on follow the name in brackets,
    // which may hold blanks and brackets itself.
    std::ifstream file(statFile);
    std::string stat;
    std::getline(file, stat);
    // rfind, not find: the last ')' ends the name even when the name itself holds ')'.
    const std::size_t nameEnd = stat.rfind(')');
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (nameEnd == std::string::npos || ticksPerSecond <= 0) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long ticks = 0;
    timespec boot{}, now{};
    if (!(fields >> ticks) || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0) {
        return std::nullopt;
    }
    const auto perTick = static_cast<unsigned long long>(ticksPerSecond);
    // At 100 ticks a second, 12345 ticks are 123 s plus 450 ms after boot; the process began
    // sinceBoot - started ago, which is taken back from the wall clock's now.
    const nanoseconds started = seconds(ticks / perTick) + nanoseconds((ticks % perTick) * 1'000'000'000ULL / perTick);
    const nanoseconds sinceBoot = seconds(boot.tv_sec) + nanoseconds(boot.tv_nsec);
    const nanoseconds wallNow = seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
    return system_clock::time_point(duration_cast<system_clock::duration>(wallNow - (sinceBoot - started)));
}

}  // namespace qf
