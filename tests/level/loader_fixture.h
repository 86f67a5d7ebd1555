// The fixture of the game sequence's and the level loaders' tests: the
// engine started in-process up to its title screen on the small game
// folder with a small part DEEL1 (tests/support/level_folder.h), under the
// test harness on the virtual clock.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/frm_back.h"
#include "core/menu_services.h"
#include "core/temp_files.h"
#include "level/sequence_state.h"
#include "platform/ui/application.h"
#include "platform/ui/test_harness.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/level_folder.h"

namespace qf::test {

class LoaderTest : public EngineTest {
protected:
    std::unique_ptr<ui::UiHarness> ui;
    LevelFolder level = LevelFolder::small();

    LoaderTest() {
        game.sounds.insert(game.sounds.end(), kLevelSharedSounds.begin(), kLevelSharedSounds.end());
        app.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
    }
    ~LoaderTest() override { ui.reset(); }

    // Writes the game folder with `level` as DEEL1 and runs start-up to the
    // title screen; kStillRunning when it got there.
    int startEngine(const std::string& commandLine = "-QFLOADER -NOKALYLOGO") {
        install();
        level.write(dir.path("game/DEEL1"));
        return runStartup(commandLine);
    }

    // Start-up on the sample game with its part DEEL1 (both as the build
    // made them); false when the build made no sample part.
    bool startSample(const std::string& commandLine, int& exitCode) {
        if (!installSample() || !installSamplePart()) return false;
        exitCode = runStartup(commandLine);
        return true;
    }

    // The log lines with this prefix (padded as the log writes it), without
    // the prefix.
    std::vector<std::string> logOf(const std::string& prefix) const {
        std::vector<std::string> out;
        const std::string padded = prefix + std::string(prefix.size() < 25 ? 25 - prefix.size() : 0, ' ');
        for (const std::string& line : logLines()) {
            if (line.rfind(padded, 0) == 0) out.push_back(line.substr(padded.size()));
        }
        return out;
    }

    // The temporary files in the install folder ("*.TMP" and "*.MCI").
    std::vector<std::string> tempFilesLeft() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 4 && (name.ends_with(".TMP") || name.ends_with(".MCI"))) out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace qf::test
