// Runs the engine's start-up in-process on a small game folder
// (tests/support/game_folder.h), on the virtual clock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/engine_main.h"
#include "core/menu_services.h"
#include "core/startup.h"
#include "level/game_sequence.h"
#include "level/sequence_state.h"
#include "tests/core/core_fixture.h"
#include "tests/support/game_folder.h"

namespace qf::test {

// The exit code of a start-up that returned with the title screen up.
inline constexpr int kStillRunning = -1;

class EngineTest : public CoreTest {
protected:
    GameFolder game;

    // Copies the sample game that the build made ($QF_BINARY_DIR/game) into
    // the test's folder and registers its installation; false when there is
    // no sample game (the test is then skipped).
    bool installSample() {
        const char* binary = std::getenv("QF_BINARY_DIR");
        if (binary == nullptr) return false;
        const std::filesystem::path data = std::filesystem::path(binary) / "game" / "DATA";
        if (!std::filesystem::is_directory(data)) return false;
        std::filesystem::copy(data, dir.path("game/DATA"), std::filesystem::copy_options::recursive);
        registerGame(dir.path("game"), dir.path("install"));
        return true;
    }

    // Copies the sample game's part DEEL1 ($QF_BINARY_DIR/game/DEEL1) into
    // the test's game folder, in place of any there; false when the build
    // made none.
    bool installSamplePart() {
        const char* binary = std::getenv("QF_BINARY_DIR");
        if (binary == nullptr) return false;
        const std::filesystem::path part = std::filesystem::path(binary) / "game" / "DEEL1";
        if (!std::filesystem::is_directory(part)) return false;
        std::filesystem::remove_all(dir.path("game/DEEL1"));
        std::filesystem::copy(part, dir.path("game/DEEL1"), std::filesystem::copy_options::recursive);
        return true;
    }

    // Writes the small game folder and the settings of its installation.
    void install() {
        game.write(dir.path("game"));
        registerGame(dir.path("game"), dir.path("install"));
    }

    // Runs EngineStartup with a command line in a fresh window system; gives
    // kStillRunning when it returned, else the exit code of the program's end.
    int start(const std::string& commandLine) {
        freshApplication();
        return runStartup(commandLine);
    }

    // The same in the window system that runs now (a test harness's, say).
    int runStartup(const std::string& commandLine) {
        PrepareEngineRun(commandLine, dir.path("game"));
        installRecordingSound();
        return exitCodeOf([] { ui::app().guarded([] { EngineStartup(); }); });
    }

    // Runs the game sequence from `step` as the title screen hands over
    // (the backdrop enabled, the title hidden); kStillRunning when it
    // returned, else the program's exit code.
    int runSequence(std::int16_t step) {
        frmBack.setEnabled(true);
        titleWindow().hide();
        GameSequence = step;
        return exitCodeOf([] { ui::app().guarded([] { RunSequence(); }); });
    }

    std::vector<std::string> printed() const {
        std::vector<std::string> out;
        for (const auto& line : frmBack.printedLines()) out.push_back(line.text);
        return out;
    }

    // The samples played (by their media names), in order, from the log
    // line `fromLine` on.
    std::vector<std::string> samplesPlayed(std::size_t fromLine = 0) const {
        static const std::string kMarker = "Playing packed sample '";
        std::vector<std::string> out;
        const std::vector<std::string> lines = logLines();
        for (std::size_t i = fromLine; i < lines.size(); ++i) {
            const std::size_t at = lines[i].find(kMarker);
            if (at == std::string::npos) continue;
            const std::size_t begin = at + kMarker.size();
            out.push_back(lines[i].substr(begin, lines[i].find('\'', begin) - begin));
        }
        return out;
    }
    std::size_t logSize() const { return logLines().size(); }

    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Whether `wanted` occur in `lines` in this order (others may lie between).
    static bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
        auto at = lines.begin();
        for (const std::string& w : wanted) {
            at = std::find(at, lines.end(), w);
            if (at == lines.end()) return false;
            ++at;
        }
        return true;
    }
};

}  // namespace qf::test
