// The fixture of the engine core's tests: a window system on the virtual
// clock with the headless backend, settings and the instance lock in a
// temporary folder, a recording sound library, and the engine's folders
// pointing into the temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine_main.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text_file.h"
#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "tests/support/recording_sound_library.h"
#include "tests/support/temp_dir.h"

namespace qf::test {

class CoreTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", dir.path("config")};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path("run")};
    ui::HeadlessBackend* backend = nullptr;
    std::unique_ptr<ui::Application> app;
    RecordingSoundLibrary* sound = nullptr;

    CoreTest() {
        dir.makeFolder("config");
        dir.makeFolder("run");
        dir.makeFolder("game");
        dir.makeFolder("install");
        freshApplication();
    }

    // A new window system, as a new run of the program has: every window
    // unloaded, the clock at 0, no message boxes yet.
    void freshApplication() {
        app.reset();
        auto headless = std::make_unique<ui::HeadlessBackend>();
        backend = headless.get();
        app = std::make_unique<ui::Application>(std::make_unique<ui::VirtualClock>(), std::move(headless),
                                                "QFEngine");
        app->setAutoAnswerMessageBoxes(true);
    }

    // A fresh engine state with `commandLine`, the recording sound library,
    // the folders set as start-up sets them, and the backdrop loaded.
    void prepare(const std::string& commandLine = "-QFLOADER") {
        PrepareEngineRun(commandLine, dir.path("game"));
        installRecordingSound();
        AppDir = EngineFolderPath(dir.path("game"));
        InstallDir = EngineFolderPath(dir.path("install"));
        frmBack.load();
    }

    void installRecordingSound() {
        auto lib = std::make_unique<RecordingSoundLibrary>();
        sound = lib.get();
        SetSoundLib(std::move(lib));
    }

    // Runs a statement that is to end the program; gives the exit code, or
    // -1 when the program did not end.
    static int exitCodeOf(const std::function<void()>& statement) {
        try {
            statement();
        } catch (const ProgramEnd& end) {
            return end.exitCode();
        }
        return -1;
    }

    std::string installPath(const std::string& name) const { return dir.path("install/" + name); }

    std::vector<std::string> logLines() const {
        const std::string path = installPath("Quillory.log");
        return fileExists(path) ? readLines(path) : std::vector<std::string>{};
    }

    // The items of TempFileList (the temporary files' names), in order.
    static std::vector<std::string> tempFileItems() {
        std::vector<std::string> out;
        for (long i = 1; i <= TempFileList.count(); ++i) out.push_back(TempFileList.item(i));
        return out;
    }

    // The fatal report's lines from the log ("" when there was none), from
    // its line `fromLine` on: the log of the program's runs in a test goes
    // on from one run to the next.
    struct Report {
        std::string description;
        std::string number;
        std::string source;
    };
    Report report(std::size_t fromLine = 0) const {
        Report r;
        const std::vector<std::string> lines = logLines();
        for (std::size_t i = fromLine; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.rfind("Error:         ", 0) == 0) r.description = line.substr(15);
            if (line.rfind("Error Number:  ", 0) == 0) r.number = line.substr(15);
            if (line.rfind("Source:        ", 0) == 0) r.source = line.substr(15);
        }
        return r;
    }

    std::vector<std::string> statusTexts() const {
        std::vector<std::string> out;
        for (const auto& line : frmBack.statusLines()) out.push_back(line.text);
        return out;
    }
};

}  // namespace qf::test
