// QFEngine: the game engine's entry point.
//
// The program folder, below which the game's data lie, is the folder the
// program was started from (argv[0] as given, so that a link to the
// program placed in a game folder runs that game); the command line is the
// arguments joined by single blanks. See core/engine_main.h.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/engine_main.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"

namespace {

std::string programFolder(const char* argv0) {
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

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    std::unique_ptr<qf::ui::Application> app;
    try {
        app = qf::ui::makeDesktopApplication("Quillory Fable");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QFEngine: cannot open its window: %s\n", e.what());
        return 1;
    }
    return qf::EngineMain(commandLine, programFolder(argc > 0 ? argv[0] : nullptr));
}
