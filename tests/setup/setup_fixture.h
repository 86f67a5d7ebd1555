// The fixture of the setup program's tests: the window system on the
// virtual clock with the headless backend and two displays, the settings in
// a temporary folder, a program folder holding the sound test's samples,
// and a recording sound library for the sound test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/system/settings_store.h"
#include "platform/ui/test_harness.h"
#include "setup/frm_dsound.h"
#include "setup/setup_run.h"
#include "setup/stored_settings.h"
#include "tests/support/recording_sound_library.h"
#include "tests/support/temp_dir.h"

namespace qf::test {

// What a run of a statement came to: the program's exit code, or
// kStillRunning when the program did not end.
inline constexpr int kStillRunning = -1;

inline std::vector<ui::DisplayInfo> twoDisplays() {
    return {{"Primary Display", "display-0", 1920, 1080}, {"Second Display", "display-1", 1024, 768}};
}

class SetupTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", dir.path("config")};
    std::unique_ptr<ui::UiHarness> harness;
    std::shared_ptr<RecordingSoundLibrary> sound = std::make_shared<RecordingSoundLibrary>();

    SetupTest() {
        dir.makeFolder("config");
        dir.write("game/DSTEST1.WAV", std::string(1000, 'm'));
        dir.write("game/DSTEST2.WAV", std::string(700, 'v'));
        freshRun();
        setup::SetSoundLibraryFactory([this] { return sound; });
    }
    ~SetupTest() override { setup::SetSoundLibraryFactory(nullptr); }

    // A new window system, as a new run of the program has (every window
    // unloaded), with two displays.
    void freshRun(std::vector<ui::DisplayInfo> displays = twoDisplays()) {
        harness.reset();
        harness = std::make_unique<ui::UiHarness>("Quillory Fable Setup");
        harness->backend().setDisplays(std::move(displays));
    }
    ui::UiHarness& h() { return *harness; }

    // Starts QFSetup with a command line; its main window stays open unless
    // the program ended.
    int start(const std::string& commandLine = "") { return setup::SetupMain(commandLine, dir.path("game")); }

    // Runs a statement that may end the program.
    static int exitCodeOf(const std::function<void()>& statement) {
        try {
            statement();
        } catch (const ProgramEnd& end) {
            return end.exitCode();
        }
        return kStillRunning;
    }

    // A click in the middle of a control, handled at once.
    void clickOn(const ui::Control& control) {
        const Rect r = control.screenRect();
        h().click(r.x + r.w / 2, r.y + r.h / 2);
    }
    // The same, queued for the modal loop that runs next.
    void postClickOn(const ui::Control& control) {
        const Rect r = control.screenRect();
        h().postClick(r.x + r.w / 2, r.y + r.h / 2);
    }

    static SettingsStore settings() { return SettingsStore(setup::kSettingsApplication); }
    static std::optional<std::string> stored(const std::string& key) {
        return settings().find(setup::kSettingsSection, key);
    }
    static void store(const std::string& key, const std::string& value) {
        settings().save(setup::kSettingsSection, key, value);
    }
};

}  // namespace qf::test
