// Reads a saved game as the game sequence, the loader and the title screen
// do: the magic, record 1 with its checks, the two screens, the objects and
// the thumbnail, and the references the load checks before it starts; then
// compiles the objects and screens (under
// "-NOERRHANDLE", so compile errors reach the caller). Whatever the bytes,
// every step either succeeds or raises a RuntimeError.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/command_line.h"
#include "level/formats/saved_game_format.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "level/screen_compiler.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace {

const std::string& scratchFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qf_fuzz_save_" + std::to_string(::getpid()) + ".qfs")).string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qf::SetCommandLine("-QFLOADER -NOERRHANDLE -NOLOG");
    const std::span<const std::uint8_t> input(data, size);
    qf::resetLevelTables();
    try {
        const qf::SavedGame game = qf::decodeSavedGame(input, "FUZZ.qfs");
        try {
            qf::checkSavedGameReferences(game, "FUZZ.qfs");
        } catch (const qf::RuntimeError&) {
        }
        for (std::size_t k = 0; k < game.Objects.size(); ++k) {
            try {
                qf::Objects.at(k) = qf::CompileObject(game.Objects[k], "");
                qf::ObjectsCollection.add("Obj" + std::to_string(k), "cID" + std::to_string(game.Objects[k].ObjectID));
            } catch (const qf::RuntimeError&) {
            }
        }
        qf::CurrentScreen = qf::CompileScreen(game.CurrentScreen, "");
        qf::RootScreen = qf::CompileScreen(game.RootScreen, "");
    } catch (const qf::RuntimeError&) {
    }
    qf::writeFile(scratchFile(), std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        (void)qf::readSaveShot(scratchFile());
    } catch (const qf::RuntimeError&) {
    }
    ::unlink(scratchFile().c_str());
    qf::resetLevelTables();
    qf::RootScreen = {};
    return 0;
}
