/*
 * Builds the files of a test game folder: silent WAV bytes, one-colour bitmap bytes, the DATA
 * packages and remark files that GameFolder::write lays out from its name lists, and the stored
 * settings of registerGame. write makes DATA first and then writes each package as a .GRP and .DAT
 * pair through writePackage. It then writes the two remark lists as line files. registerGame is
 * independent of write and only stores two folder paths.
 */
#include "tests/support/game_folder.h"

#include <filesystem>

#include "platform/gfx/bmp.h"
#include "platform/gfx/surface.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text_file.h"
#include "platform/system/settings_store.h"
#include "tests/platform/sound_fixtures.h"

namespace qf::test {

std::vector<std::uint8_t> silentWav(int frames) {
    // One zero sample per frame gives silence, so 256 frames give 256 zeros.
    return makeWav(16, 1, 22050, std::vector<int>(static_cast<std::size_t>(frames), 0));
}

std::vector<std::uint8_t> plainBitmap(int width, int height, std::uint32_t color) {
    return encodeBmp(Surface(width, height, color), 8);
}

void writeSmallClip(const std::string& path) {
    const std::vector<std::uint8_t>& clip = smallClip();
    writeFile(path, std::string_view(reinterpret_cast<const char*>(clip.data()), clip.size()));
}

void GameFolder::write(const std::string& root) const {
    const std::filesystem::path data = std::filesystem::path(root) / "DATA";
    std::filesystem::create_directories(data);

    std::vector<PackageMember> soundMembers;
    // Each sound name gets the default 64 silent frames, and the names' order is the package's
    // member order.
    for (const std::string& name : sounds) soundMembers.push_back({name, silentWav()});
    writePackage((data / "SOUNDS.GRP").string(), (data / "SOUNDS.DAT").string(), soundMembers);

    writePackage((data / "MUSIC.GRP").string(), (data / "MUSIC.DAT").string(),
                 {{"TITLE.WAV", silentWav(256)}, {"COMPLETE.WAV", silentWav(128)}});

    std::vector<PackageMember> pictureMembers;
    // Each picture gets its own colour, stepping by 0x101010: the first is 0x203040, the second
    // 0x304050 and the third 0x405060.
    std::uint32_t color = 0x203040;
    for (const std::string& name : pictures) {
        pictureMembers.push_back({name, plainBitmap(40, 30, color)});
        color += 0x101010;
    }
    // The videos follow the pictures, logo first and then trailer, and each is added only when its
    // flag is set.
    if (logoVideo) pictureMembers.push_back({"KALYLOGO.AVI", smallClip()});
    if (trailerVideo) pictureMembers.push_back({"TRAILER.AVI", smallClip()});
    writePackage((data / "GRAPHICS.GRP").string(), (data / "GRAPHICS.DAT").string(), pictureMembers);

    writeLines((data / "IMPOSSIBLE.DAT").string(), impossibleRemarks);
    writeLines((data / "NOVIEW.DAT").string(), noViewRemarks);
}

void registerGame(const std::string& programFolder, const std::string& installFolder) {
    // The install folder is made before its path is stored.
    std::filesystem::create_directories(installFolder);
    SettingsStore settings("Quillory Fable");
    settings.save("CDROM Version", "CDProgLoc", programFolder);
    settings.save("CDROM Version", "HDInstallLoc", installFolder);
}

}  // namespace qf::test
