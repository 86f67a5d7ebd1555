#include "platform/system/program_start.h"

#include <filesystem>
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
    if (argv0 != nullptr && std::string(argv0).find('/') != std::string::npos) {
        program = fs::absolute(argv0, ec);
    } else {
        program = fs::read_symlink("/proc/self/exe", ec);
    }
    if (ec || program.empty()) return fs::current_path(ec).string();
    return program.parent_path().lexically_normal().string();
}

}  // namespace qf
