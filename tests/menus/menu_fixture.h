// The fixture of the menu windows' tests: the engine started in-process on a
// small game folder up to its title screen (no logo video), with the window
// system under the test harness, so that tests post clicks and keys at
// screen coordinates and let virtual time run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/test_harness.h"
#include "tests/engine/engine_fixture.h"

namespace qf::test {

class MenuTest : public EngineTest {
public:
    // A point of the screen.
    struct Point {
        int x, y;
    };

protected:
    std::unique_ptr<ui::UiHarness> ui;

    void click(Point p, int button = ui::kLeftButton) { ui->click(p.x, p.y, button); }

    MenuTest();
    ~MenuTest() override;

    // Installs the small game folder and runs start-up with `commandLine`;
    // gives kStillRunning when start-up returned, else the program's exit
    // code.
    int startEngine(const std::string& commandLine = "-QFLOADER -NOKALYLOGO");
    // The same on an installed game folder (the sample game, say).
    int startInstalled(const std::string& commandLine = "-QFLOADER -NOKALYLOGO");

    // A saved game in the install folder with a thumbnail of one colour
    // (0x00RRGGBB) where records 4 and 5 say.
    void writeSavedGame(const std::string& fileName, std::uint32_t colour);
    // One whose records 4 and 5 give another place.
    void writeSavedGame(const std::string& fileName, std::uint32_t colour, std::int32_t start, std::int32_t length);
};

}  // namespace qf::test
