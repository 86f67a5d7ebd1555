// QFSetup: the setup program's entry point.
//
// Runs in a window of its own on the desktop. With "-SETDEFAULTS" it shows
// nothing, so it also works where no window can open (from a terminal
// without a display): the display drivers are then unknown and "Display"
// is stored empty, which the engine reads as the first display.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/system/program_start.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "platform/ui/desktop.h"
#include "setup/setup_run.h"

int main(int argc, char** argv) {
    const std::string commandLine = qf::commandLineOf(argc, argv);
    std::unique_ptr<qf::ui::Application> app;
    try {
        app = qf::ui::makeDesktopApplication("Quillory Fable Setup");
    } catch (const std::exception& e) {
        if (!qf::setup::IsDefaultsMode(commandLine)) {
            std::fprintf(stderr, "QFSetup: cannot open its window: %s\n", e.what());
            return 1;
        }
        auto noDisplays = std::make_unique<qf::ui::HeadlessBackend>();
        noDisplays->setDisplays({});
        app = std::make_unique<qf::ui::Application>(std::make_unique<qf::ui::RealClock>(), std::move(noDisplays),
                                                    "Quillory Fable Setup");
    }
    return qf::setup::SetupMain(commandLine, qf::programFolderOf(argc > 0 ? argv[0] : nullptr));
}
