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
#include <vector>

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

    // The bytes of the member `fileName`, checked as extractEntry checks
    // them, in memory instead of a file.
    std::vector<std::uint8_t> readEntry(const std::string& grpFile, const std::string& datFile,
                                        const std::string& fileName);
    // The same into `bytes`, which keeps its memory where it is large
    // enough: a caller that reads member after member reuses one buffer.
    void readEntryInto(const std::string& grpFile, const std::string& datFile, const std::string& fileName,
                       std::vector<std::uint8_t>& bytes);

    // The stored name (untrimmed, letter case as packed) of member `index`,
    // 0 to count - 1; 9 for any other index.
    std::string entryName(const std::string& datFile, std::int32_t index);

    // The size in bytes of member `index`; 9 for an index out of range.
    std::int32_t entrySize(const std::string& datFile, std::int32_t index);

    std::int32_t entryCount(const std::string& datFile);

    // The whole checked directory (what the calls above read).
    const PackageDirectory& directory(const std::string& datFile);

    // While a OneReading lives, each directory is read at most once: the
    // calls answer from what the first call read. One operation of several
    // calls (the member's index, then its size, then its bytes) thus sees
    // one state of the package and reads its directory once.
    class OneReading {
    public:
        explicit OneReading(PackageLibrary& library);
        ~OneReading();
        OneReading(const OneReading&) = delete;
        OneReading& operator=(const OneReading&) = delete;

    private:
        PackageLibrary& library_;
    };

private:
    // Directories read before, by path: a call reads the file again (so a
    // rewritten package is always seen) but skips decoding and checking
    // when its bytes are those decoded last time.
    struct CachedDirectory {
        std::string bytes;
        PackageDirectory directory;
        // The directory file that was read (device and inode).
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    // Reads (unless read within the current OneReading) and checks the
    // directory.
    const CachedDirectory& load(const std::string& datFile);
    const PackageEntry& entryAt(const std::string& datFile, std::int32_t index);
    // The member `fileName` (53 when absent) and its data file, opened and
    // checked against the directory; `dataInfo` gets the data file's status.
    struct OpenMember;
    OpenMember openMember(const std::string& grpFile, const std::string& datFile, const std::string& fileName,
                          struct stat& dataInfo);

    std::unordered_map<std::string, CachedDirectory> cache_;
    int readings_ = 0;
    std::vector<std::string> readThisTime_;
};

}  // namespace qf
