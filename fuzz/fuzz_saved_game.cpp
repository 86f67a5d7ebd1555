// Reads a saved game as the game sequence, the loader and the title screen
// do: the magic, record 1 with its checks, the two screens, the objects and
// the thumbnail, and the references the load checks before it starts; then
// compiles the objects and screens (under "-NOERRHANDLE", so compile errors
// reach the caller). Whatever the bytes, every step either succeeds or
// raises a RuntimeError.
//
// Everything is read from memory through the readers that read the file
// from disk; only the object slots an input filled are emptied again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/command_line.h"
#include "level/formats/saved_game_format.h"
#include "level/saved_game_check.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "level/screen_compiler.h"
#include "platform/runtime/binary_file.h"
#include "platform/runtime/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        qf::SetCommandLine("-QFLOADER -NOERRHANDLE -NOLOG");
        qf::resetLevelTables();
        return true;
    }();
    (void)once;
    const std::span<const std::uint8_t> input(data, size);
    std::size_t objects = 0;
    try {
        const qf::SavedGame game = qf::decodeSavedGame(input, "FUZZ.qfs");
        try {
            qf::checkSavedGameReferences(game, "FUZZ.qfs");
        } catch (const qf::RuntimeError&) {
        }
        objects = game.Objects.size();
        for (std::size_t k = 0; k < objects; ++k) {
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
    try {
        (void)qf::readSaveShot(qf::BinaryFile("FUZZ.qfs", input));
    } catch (const qf::RuntimeError&) {
    }
    for (std::size_t k = 0; k < objects && k < qf::Objects.size(); ++k) qf::Objects[k] = {};
    qf::ObjectsCollection.clear();
    qf::CurrentScreen = {};
    qf::RootScreen = {};
    return 0;
}
