// The built sample game installed in a temporary folder for the real
// program: "game" holds the folders of $QF_BINARY_DIR/game that are asked
// for and a link to the built QFEngine, "install" is its install folder,
// the settings are registered, and XDG_CONFIG_HOME and XDG_RUNTIME_DIR
// point into the folder while the object lives.
//
//   if (!SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP();
//   SampleInstall sample({"DATA", "DEEL1"});
//   sample.dir.path("game")
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace qf::test {

class SampleInstall {
public:
    // Whether the build made these folders of the sample game.
    static bool available(const std::vector<std::string>& folders);

    explicit SampleInstall(const std::vector<std::string>& folders);

    TempDir dir;

private:
    ScopedEnv config_;
    ScopedEnv runtime_;
};

}  // namespace qf::test
