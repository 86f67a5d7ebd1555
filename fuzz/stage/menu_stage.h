// The stage of the fuzz targets that run the engine's windows: the window
// system on the virtual clock with the headless backend, the engine
// prepared as for a run with its game and install folders in a temporary
// folder, a sound library that plays nothing, and the media the windows
// read: picture packages and extracted sounds. A target builds one stage,
// once, runs every input on it and never destroys it: the engine's windows
// outlive it. Its folder is removed when the program ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/ui/test_harness.h"

namespace qf::fuzz {

class MenuStage {
public:
    // The engine prepared with `commandLine`, AppDir and InstallDir set.
    explicit MenuStage(const std::string& commandLine);
    MenuStage(const MenuStage&) = delete;
    MenuStage& operator=(const MenuStage&) = delete;

    ui::UiHarness& ui() { return ui_; }

    // Writes a package of the game folder ("DATA\\CRDSLSTB" gives
    // AppDir & "DATA\\CRDSLSTB.GRP" and ".DAT") holding each picture as a
    // bitmap file under its name.
    void writePicturePackage(const std::string& name, const std::vector<std::pair<std::string, Surface>>& pictures);
    // Whether ExtractPicture finds the picture in the package named by its
    // data file: a name it does not find ends the program with the fatal
    // report, so a target stops there as the program does.
    static bool holdsPicture(const std::string& grpFile, const std::string& name);

    // Registers a sound as extracted into the install folder, as a level's
    // or strip's sounds are, so that LoadPackedSound plays it.
    void extractedSound(const std::string& name);

private:
    // The stage built last. It lives until the program ends; this pointer
    // keeps it reachable, so that the leak check at exit does not count it
    // as lost.
    static MenuStage* kept_;

    std::filesystem::path root_;
    ui::UiHarness ui_;
    int sounds_ = 0;
};

}  // namespace qf::fuzz
