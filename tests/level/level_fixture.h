// The fixture of the level code's tests: the engine core's fixture with a
// level folder "game/DEEL1", the level tables emptied before and after each
// test, and the fatal report read back from the log.
#pragma once

#include <string>

#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "tests/core/core_fixture.h"

namespace qf::test {

class LevelTest : public CoreTest {
protected:
    LevelTest() {
        dir.makeFolder("game/DEEL1");
        resetLevelTables();
        RootScreen = {};
    }
    ~LevelTest() override {
        resetLevelTables();
        RootScreen = {};
    }

    // Engine state as a level sees it: start-up's folders, LevelDir "DEEL1".
    void prepareLevel(const std::string& commandLine = "-QFLOADER") {
        prepare(commandLine);
        LevelDir = "DEEL1";
    }

    std::string levelPath(const std::string& name) const { return dir.path("game/DEEL1/" + name); }
};

}  // namespace qf::test
