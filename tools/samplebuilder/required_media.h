// What a game folder must hold for the engine's start-up, its title screen,
// its own windows and the credits: one list, checked against the built
// folder by the sample's tests (and usable by the engine's end-to-end
// tests).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace qf::sample {

struct RequiredMedia {
    const char* package;  // "GRAPHICS", "SOUNDS" or "MUSIC" below DATA; nullptr for a plain file
    const char* name;     // the member, or the file's path below the game folder ("DATA\\NOVIEW.DAT")
    int width = 0;        // pictures: the size their window expects
    int height = 0;
    const char* usedBy = "";
};

std::span<const RequiredMedia> requiredSharedMedia();

struct GameFolderCheck {
    bool programs = true;  // the folder also holds QFEngine (the build's folder does)
};

// Checks a game folder against the list and the formats: every member and
// file present, pictures of their size, sounds and videos readable, remark
// tables naming SOUNDS members, the credits list naming CRDSLSTB pictures
// of the roller's sizes. Returns one line per problem; empty when sound.
std::vector<std::string> checkGameFolder(const std::string& gameFolder, GameFolderCheck options = {});

}  // namespace qf::sample
