/*
 * Builds a throwaway game setup for fuzz targets that drive menu windows: a fresh temporary folder
 * holding game/DATA and install, the engine prepared with the given command line, a sound library
 * that plays nothing, and the app and install folders pointed into it. Targets then write picture
 * packages and register extracted sounds before running windows, and holdsPicture lets them check
 * a package up front. The last stage built is kept in kept_.
 */
#include "fuzz/stage/menu_stage.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "core/engine_main.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/media_package.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "platform/gfx/bmp.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"

namespace qf::fuzz {

namespace {

// Plays nothing, and every call succeeds.
class SilentSoundLibrary final : public SoundLibrary {
public:
    SoundDevices devices() override { return SoundDevices({"Silent"}); }
    void initialize(std::uintptr_t, const std::string&, int) override {}
    void terminate() override {}
    void setFrequency(int, int) override {}
    void setVolume(int, int) override {}
    void setPan(int, int) override {}
    void stopChannel(int) override {}
    void playChannel(int, int) override {}
    void freeChannel(int) override {}
    void loadChannel(int, std::int64_t, int, const std::string&) override {}
    bool isPlaying(int) override { return false; }
    std::string takeNotice() override { return {}; }
};

// Removes the folder at the end of the program.
struct FolderRemoval {
    std::filesystem::path root;
    ~FolderRemoval() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

std::filesystem::path makeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf_fuzz_XXXXXX").string();
    // mkdtemp fills in the six X's in place and creates the folder; without it no stage can work,
    // so failure aborts.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path root(pattern);
    // Static, so removal is registered once, for the first root made, and runs at program exit.
    static const FolderRemoval removal{root};
    std::filesystem::create_directories(root / "game" / "DATA");
    std::filesystem::create_directories(root / "install");
    return root;
}

}  // namespace

MenuStage* MenuStage::kept_ = nullptr;

MenuStage::MenuStage(const std::string& commandLine) : root_(makeRoot()), ui_("QFEngine") {
    kept_ = this;
    PrepareEngineRun(commandLine, (root_ / "game").string());
    SetSoundLib(std::make_unique<SilentSoundLibrary>());
    AppDir = EngineFolderPath((root_ / "game").string());
    InstallDir = EngineFolderPath((root_ / "install").string());
    frmBack.load();
}

void MenuStage::writePicturePackage(const std::string& name,
                                    const std::vector<std::pair<std::string, Surface>>& pictures) {
    std::vector<PackageMember> members;
    for (const auto& [member, picture] : pictures) members.push_back({member, encodeBmp(picture)});
    std::string relative = name;
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    const std::filesystem::path base = root_ / "game" / relative;
    writePackage(base.string() + ".GRP", base.string() + ".DAT", members);
}

bool MenuStage::holdsPicture(const std::string& grpFile, const std::string& name) {
    // The member table is the .DAT beside the package, so DATA\CRDSLSTB.GRP gives
    // DATA\CRDSLSTB.DAT; an unreadable table counts as lacking the picture.
    const std::string datFile = grpFile.substr(0, grpFile.size() - 3) + "DAT";
    try {
        return PackageLib().entryIndex(datFile, name) >= 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

void MenuStage::extractedSound(const std::string& name) {
    // The counter gives each sound its own temporary name, F_QFZ0.TMP, F_QFZ1.TMP and on.
    const std::string temp = "F_QFZ" + std::to_string(sounds_++) + ".TMP";
    writeFile((root_ / "install" / temp).string(), "RIFF");
    TempFileList.add(temp, ansiUpperCase(name));
}

}  // namespace qf::fuzz
