/*
 * Runs the built qfsettings tool against SettingsStore in a temporary XDG_CONFIG_HOME, checking
 * that what the tool sets the store reads and what the store saves the tool gets. It also checks
 * the exit codes: 1 for a missing key without a default, 2 for too few arguments, and 3 for an
 * application name that would leave the folder.
 */
#include <gtest/gtest.h>

#include "platform/system/settings_store.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

TEST(QfSettingsToolTest, GetAndSetThroughTheStore) {
    test::TempDir dir;
    // Both this process's SettingsStore and the tool it starts inherit this variable, so both read
    // and write inside the temporary folder.
    test::ScopedEnv xdg("XDG_CONFIG_HOME", dir.path());
    const std::string tool = test::builtProgram("tools/qfsettings");
    const std::string app = "Quillory Fable";
    const std::string section = "CDROM Version";

    const auto run = [&](const std::vector<std::string>& args) {
        std::vector<std::string> argv{tool};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::runProgram(argv);
    };
    EXPECT_EQ(run({"get", app, section, "CDProgLoc"}).exitCode, 1);
    const auto withDefault = run({"get", app, section, "CDProgLoc", "[not found]"});
    EXPECT_EQ(withDefault.exitCode, 0);
    EXPECT_EQ(withDefault.out, "[not found]\n");

    // Arguments are taken as they are: no shell, no expansion.
    const std::string value = " $HOME/*; rm -rf \"x\" \xE9 ";
    EXPECT_EQ(run({"set", app, section, "CDProgLoc", value}).exitCode, 0);
    EXPECT_EQ(SettingsStore(app).get(section, "CDProgLoc"), value);
    // The key is asked for in lower case and still found, so key lookup ignores case.
    const auto got = run({"get", app, section, "cdprogloc"});
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.out, value + "\n");

    SettingsStore(app).save(section, "HDInstallLoc", "/games/quillory");
    EXPECT_EQ(run({"get", app, section, "HDInstallLoc", "x"}).out, "/games/quillory\n");

    EXPECT_EQ(run({"get", app, section}).exitCode, 2);
    EXPECT_EQ(run({"set", app, section, "key"}).exitCode, 2);
    EXPECT_EQ(run({"remove", app, section, "key"}).exitCode, 2);
    // An application name with "../" is refused with 3, and no folder is made beside the temporary
    // one.
    EXPECT_EQ(run({"set", "../escape", section, "key", "v"}).exitCode, 3);
    EXPECT_FALSE(dir.exists("../escape"));
}

}  // namespace
}  // namespace qf
