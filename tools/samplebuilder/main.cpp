// qfsamplebuilder: builds the sample game's data into a game folder.
//
//   qfsamplebuilder <sample-folder> <game-folder> [--gallery <folder>]
//
// <sample-folder> is the repository's sample/: its shared/ sources make the
// shared media of DATA, each part's folder (deel1/) the part's folder of
// the game (DEEL1). The programs themselves are copied in by the build.
// With --gallery every picture is also written as a PNG file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"
#include "tools/samplebuilder/level_build.h"
#include "tools/samplebuilder/shared_media.h"

int main(int argc, char** argv) {
    std::string gallery;
    if (argc == 5 && std::string_view(argv[3]) == "--gallery") {
        gallery = argv[4];
    } else if (argc != 3) {
        std::fputs("usage: qfsamplebuilder <sample-folder> <game-folder> [--gallery <folder>]\n", stderr);
        return 2;
    }
    try {
        const qf::sample::SharedMediaResult shared =
            qf::sample::buildSharedMedia(std::string(argv[1]) + "/shared", argv[2], gallery);
        bool voiced = shared.voiced;
        for (const char* part : {"deel1"}) {  // the parts described so far
            const std::string source = std::string(argv[1]) + "/" + part;
            if (!std::filesystem::exists(source)) continue;
            const std::string partGallery = gallery.empty() ? std::string() : gallery + "/DEEL1";
            voiced = qf::sample::buildLevel(source, argv[2], shared, partGallery).voiced && voiced;
        }
        if (!voiced) std::fputs("qfsamplebuilder: espeak-ng could not speak; the lines are tones\n", stderr);
        return 0;
    } catch (const qf::RuntimeError& e) {
        std::fprintf(stderr, "qfsamplebuilder: error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    }
}
