// scripts/loader.sh registers the game the way its installation does and
// starts the engine with the loader switch. The test gives it a build
// folder whose "engine" only reports how it was started.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/settings_store.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf::sample {
namespace {

TEST(LoaderScript, RegistersTheGameAndStartsTheEngineWithTheLoaderSwitch) {
    test::TempDir dir;
    dir.write("build/game/QFEngine", "#!/bin/sh\necho \"$PWD\" \"$@\"\n");
    ::chmod(dir.path("build/game/QFEngine").c_str(), 0755);
    dir.makeFolder("build/tools");
    std::filesystem::create_symlink(test::builtProgram("tools/qfsettings"), dir.path("build/tools/qfsettings"));
    test::ScopedEnv build("QF_BUILD_DIR", dir.path("build"));
    test::ScopedEnv config("XDG_CONFIG_HOME", dir.path("config"));
    test::ScopedEnv data("XDG_DATA_HOME", dir.path("data"));

    const std::string script = std::string(std::getenv("QF_SOURCE_DIR")) + "/scripts/loader.sh";
    const test::ProgramResult run = test::runProgram({script, "-REPORT", "-NOKALYLOGO"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, dir.path("build/game") + " -QFLOADER -REPORT -NOKALYLOGO\n");

    EXPECT_TRUE(std::filesystem::is_directory(dir.path("data/QuilloryFable")));
    SettingsStore store("Quillory Fable");
    EXPECT_EQ(store.find("CDROM Version", "CDProgLoc"), dir.path("build/game/QFEngine"));
    EXPECT_EQ(store.find("CDROM Version", "HDInstallLoc"), dir.path("data/QuilloryFable") + "/");
}

TEST(LoaderScript, PassesOnTheSwitchesChosenInTheSetupProgram) {
    test::TempDir dir;
    dir.write("build/game/QFEngine", "#!/bin/sh\necho \"$@\"\n");
    ::chmod(dir.path("build/game/QFEngine").c_str(), 0755);
    dir.makeFolder("build/tools");
    std::filesystem::create_symlink(test::builtProgram("tools/qfsettings"), dir.path("build/tools/qfsettings"));
    test::ScopedEnv build("QF_BUILD_DIR", dir.path("build"));
    test::ScopedEnv config("XDG_CONFIG_HOME", dir.path("config"));
    test::ScopedEnv data("XDG_DATA_HOME", dir.path("data"));
    // A word that looks like a file pattern reaches the engine as it stands.
    SettingsStore("Quillory Fable").save("CDROM Version", "Command", " -NOLOG  -DEBUG * ");

    const std::string script = std::string(std::getenv("QF_SOURCE_DIR")) + "/scripts/loader.sh";
    const test::ProgramResult run = test::runProgram({script, "-REPORT"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "-QFLOADER -NOLOG -DEBUG * -REPORT\n");
}

}  // namespace
}  // namespace qf::sample
