/*
 * Copies the requested folders of the built game from QF_BINARY_DIR, links the built engine beside
 * them and registers them with an install folder. available checks the same folders so that a test
 * can skip instead of having fs::copy throw.
 */
#include "tests/support/sample_install.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/game_folder.h"
#include "tests/support/run_program.h"

namespace qf::test {

namespace fs = std::filesystem;

namespace {

fs::path builtGame() {
    const char* binary = std::getenv("QF_BINARY_DIR");
    return binary == nullptr ? fs::path() : fs::path(binary) / "game";
}

}  // namespace

bool SampleInstall::available(const std::vector<std::string>& folders) {
    if (builtGame().empty()) return false;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(builtGame() / folder)) return false;
    }
    return true;
}

SampleInstall::SampleInstall(const std::vector<std::string>& folders)
    : config_("XDG_CONFIG_HOME", dir.path("config")), runtime_("XDG_RUNTIME_DIR", dir.path("run")) {
    dir.makeFolder("config");
    dir.makeFolder("run");
    dir.makeFolder("game");
    for (const std::string& folder : folders) {
        fs::copy(builtGame() / folder, dir.path("game/" + folder), fs::copy_options::recursive);
    }
    fs::create_symlink(builtProgram("engine/QFEngine"), dir.path("game/QFEngine"));
    registerGame(dir.path("game"), dir.path("install"));
}

}  // namespace qf::test
