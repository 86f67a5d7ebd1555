// The media-package library: reads members of a package pair NAME.GRP (the
// members' bytes) and NAME.DAT (their directory). The engine holds one
// PackageLibrary for the whole run; there is no open or close, each call
// names the package files it needs, as paths the runtime resolves ("\" or
// "/", folders and names matched without regard to letter case).
//
// Members are found by name trimmed of blanks and without regard to letter
// case; indexes count from 0 in packing order. Every failure raises a
// RuntimeError with the source kPackageErrorSource: 53 for a package or a
// member that does not exist, 9 for an index out of range, and the numbers of
// parsePackageDirectory for a damaged directory.
//
// Not thread-safe: the engine calls it from its one thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/package/package_directory.h"

struct stat;

namespace qf {

class PackageLibrary {
public:
    // Index (from 0) of the first member named `fileName`; -1 when the
    // package has no such member.
    std::int32_t entryIndex(const std::string& datFile, const std::string& fileName);

    // Writes the member `fileName` into `targetFile`, creating or replacing
    // it; the file is complete and closed when the call returns. `blocks` is
    // the caller's hint of the member's size in millions of bytes; the copy
    // runs in the kernel whatever its value, so it is accepted and not used.
    // On failure no partly written target is left behind.
    void extractEntry(const std::string& grpFile, const std::string& datFile,
                      const std::string& fileName, const std::string& targetFile,
                      std::int32_t blocks);

    // The stored name (untrimmed, letter case as packed) of member `index`,
    // 0 to count - 1; 9 for any other index.
    std::string entryName(const std::string& datFile, std::int32_t index);

    // The size in bytes of member `index`; 9 for an index out of range.
    std::int32_t entrySize(const std::string& datFile, std::int32_t index);

    std::int32_t entryCount(const std::string& datFile);

    // The whole checked directory (what the calls above read).
    const PackageDirectory& directory(const std::string& datFile);

private:
    // Reads and checks the directory; `info` receives the file's status.
    const PackageDirectory& load(const std::string& datFile, struct stat& info);
    const PackageEntry& entryAt(const std::string& datFile, std::int32_t index);

    // Directories read before, by path: a call reads the file again (so a
    // rewritten package is always seen) but skips decoding and checking
    // when its bytes are those decoded last time.
    struct CachedDirectory {
        std::string bytes;
        PackageDirectory directory;
    };
    std::unordered_map<std::string, CachedDirectory> cache_;
};

}  // namespace qf
