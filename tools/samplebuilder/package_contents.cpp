/*
 * Reads a media package whole: the directory file (.DAT) through PackageLibrary and the data file
 * (.GRP) as one string. It then copies each member's byte range into a map keyed by the
 * upper-cased name, so find works without regard to letter case. Faults are added to the caller's
 * problem list instead of being thrown.
 */
#include "tools/samplebuilder/package_contents.h"

#include <filesystem>

#include "platform/package/package_library.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace qf::sample {

PackageContents::PackageContents(const std::string& folder, const std::string& name,
                                 std::vector<std::string>& problems)
    : displayName_(std::filesystem::path(folder).filename().string() + "\\" + name) {
    try {
        PackageLibrary library;
        const PackageDirectory& dir = library.directory(folder + "/" + name + ".DAT");
        const std::string data = readFile(folder + "/" + name + ".GRP");
        for (const PackageEntry& e : dir.entries) {
            names_.push_back(e.name);
            // A member that runs past the data is still kept in names_ but gets no bytes, so find
            // returns null for it.
            if (e.offset + e.size > data.size()) {
                problems.push_back(name + ": " + e.name + " lies beyond the data file");
                continue;
            }
            // try_emplace keeps the first of two members whose names differ only in letter case.
            members_.try_emplace(ansiUpperCase(e.name),
                                 data.begin() + static_cast<std::ptrdiff_t>(e.offset),
                                 data.begin() + static_cast<std::ptrdiff_t>(e.offset + e.size));
        }
    } catch (const RuntimeError& e) {
        // The failure is reported and not rethrown, so the checker goes on with whatever was
        // gathered.
        problems.push_back(displayName_ + ": cannot be read (error " + std::to_string(e.number()) + ")");
    }
}

const std::vector<std::uint8_t>* PackageContents::find(const std::string& name) const {
    const auto it = members_.find(ansiUpperCase(name));
    return it == members_.end() ? nullptr : &it->second;
}

}  // namespace qf::sample
