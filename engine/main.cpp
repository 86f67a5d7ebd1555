// QFEngine: the game engine's entry point.
//
// The program folder, below which the game's data lie, is the folder the
// program was started from (argv[0] as given, so that a link to the
// program placed in a game folder runs that game); the command line is the
// arguments joined by single blanks. See core/engine_main.h.
#include <cstdio>
#include <exception>
#include <memory>

#include "core/engine_main.h"
#include "platform/system/program_start.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"

int main(int argc, char** argv) {
    std::unique_ptr<qf::ui::Application> app;
    try {
        app = qf::ui::makeDesktopApplication("Quillory Fable");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QFEngine: cannot open its window: %s\n", e.what());
        return 1;
    }
    return qf::EngineMain(qf::commandLineOf(argc, argv), qf::programFolderOf(argc > 0 ? argv[0] : nullptr));
}
