// The fixture of the tests that play the sample part DEEL1 that the build
// made: the whole sample game copied into the test's folder and the engine
// run in-process from "-NEWGAME" on the virtual clock (the intro strip,
// then the part), under the test harness.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/test_harness.h"
#include "tests/engine/engine_fixture.h"
#include "world/world_state.h"

namespace qf::test {

class SamplePartFixture : public EngineTest {
protected:
    std::unique_ptr<ui::UiHarness> ui;

    ~SamplePartFixture() override { ui.reset(); }

    // The sample game copied whole and started with "-NEWGAME" and any
    // `switches` more; false when the build made no sample part (the test is
    // then skipped).
    bool startSamplePart(const std::string& switches = "") {
        namespace fs = std::filesystem;
        const char* binary = std::getenv("QF_BINARY_DIR");
        if (binary == nullptr || !fs::is_directory(fs::path(binary) / "game" / "DEEL1")) return false;
        fs::copy(fs::path(binary) / "game", dir.path("game"), fs::copy_options::recursive);
        for (const char* program : {"QFEngine", "QFSetup"}) fs::remove(dir.path(std::string("game/") + program));
        registerGame(dir.path("game"), dir.path("install"));
        app.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
        EXPECT_EQ(runStartup("-QFLOADER -NEWGAME" + switches), kStillRunning);
        EXPECT_NE(GameRunning, 0);
        return GameRunning != 0;
    }
};

}  // namespace qf::test
