/*
 * PackageLibrary answers questions about media packages and reads their members. It keeps each
 * directory file's bytes and parsed form in cache_, under the path string it was asked for. load
 * re-reads the directory file on each call and parses again only when the bytes changed; while a
 * OneReading is alive, a directory already read in that span is served from the cache without
 * touching the disk. Index queries go through entryAt, which raises 9 outside 0..count-1. Member
 * reads go through openMember, which finds the member by key and accepts the data file only when
 * its size equals the directory's dataSize.
 */
#include "platform/package/package_library.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <span>

#include "platform/package/package_file.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

const PackageDirectory& PackageLibrary::directory(const std::string& datFile) { return load(datFile).directory; }

// Readings nest: the counter rises for each live OneReading. Only when the last one ends is the
// list of directories read in that span cleared, so the next load goes back to the disk.
PackageLibrary::OneReading::OneReading(PackageLibrary& library) : library_(library) { ++library_.readings_; }

PackageLibrary::OneReading::~OneReading() {
    if (--library_.readings_ == 0) library_.readThisTime_.clear();
}

const PackageLibrary::CachedDirectory& PackageLibrary::load(const std::string& datFile) {
    auto found = cache_.find(datFile);
    // The cache is used without reading only inside a reading, and only for a file already read in
    // it.
    if (readings_ > 0 && found != cache_.end() &&
        std::find(readThisTime_.begin(), readThisTime_.end(), datFile) != readThisTime_.end()) {
        return found->second;
    }
    const std::string what = "Media package directory";
    struct stat info {};
    FileDescriptor file = openPackageInput(datFile, what, info);
    std::string bytes = readRest(file, what + " " + datFile);
    // A parse failure throws before cache_ is touched, so the previously cached directory for this
    // path stays as it was.
    if (found == cache_.end() || found->second.bytes != bytes) {
        PackageDirectory directory = parsePackageDirectory(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), datFile);
        CachedDirectory& slot = cache_[datFile];
        slot.bytes = std::move(bytes);
        slot.directory = std::move(directory);
        // Looked up again because found may have been end() before the insert.
        found = cache_.find(datFile);
    }
    // The file's identity is refreshed on every disk read, even when the bytes were unchanged,
    // since the path may now name another file with the same content.
    found->second.device = static_cast<std::uint64_t>(info.st_dev);
    found->second.inode = static_cast<std::uint64_t>(info.st_ino);
    // A file already in the list returned early above, so each file is listed once per reading.
    if (readings_ > 0) readThisTime_.push_back(datFile);
    return found->second;
}

const PackageEntry& PackageLibrary::entryAt(const std::string& datFile, std::int32_t index) {
    const PackageDirectory& dir = directory(datFile);
    // Negative or too large indexes raise 9; for example, index 3 in a package of 3 members is out
    // of range.
    if (index < 0 || static_cast<std::size_t>(index) >= dir.entries.size()) {
        raiseError(kErrSubscript,
                   "Member index " + std::to_string(index) + " out of range: media package " +
                       datFile + " has " + std::to_string(dir.entries.size()) + " members",
                   kPackageErrorSource);
    }
    return dir.entries[static_cast<std::size_t>(index)];
}

std::int32_t PackageLibrary::entryIndex(const std::string& datFile, const std::string& fileName) {
    return findMember(directory(datFile), fileName);
}

std::string PackageLibrary::entryName(const std::string& datFile, std::int32_t index) {
    return entryAt(datFile, index).name;
}

std::int32_t PackageLibrary::entrySize(const std::string& datFile, std::int32_t index) {
    // The cast keeps the value, since parsing holds sizes at or below kMaxMemberSize.
    return static_cast<std::int32_t>(entryAt(datFile, index).size);
}

std::int32_t PackageLibrary::entryCount(const std::string& datFile) {
    return static_cast<std::int32_t>(directory(datFile).entries.size());
}

// Holds a copy of the entry, not a reference into the cache, so a later load that replaces the
// directory leaves it unchanged. datDevice and datInode identify the directory file as last read.
struct PackageLibrary::OpenMember {
    PackageEntry entry;
    FileDescriptor data;
    std::uint64_t datDevice = 0;
    std::uint64_t datInode = 0;
};

PackageLibrary::OpenMember PackageLibrary::openMember(const std::string& grpFile, const std::string& datFile,
                                                      const std::string& fileName, struct stat& dataInfo) {
    const CachedDirectory& cached = load(datFile);
    const PackageDirectory& dir = cached.directory;
    const std::int32_t index = findMember(dir, fileName);
    if (index < 0) {
        raiseError(kErrFileNotFound,
                   "Member " + quoted(fileName) + " not found in media package " + datFile,
                   kPackageErrorSource);
    }
    OpenMember member{dir.entries[static_cast<std::size_t>(index)], FileDescriptor(), cached.device, cached.inode};
    const std::uint64_t dataSize = dir.dataSize;
    // dataInfo receives the data file's stat, which extractEntry uses to recognise the data file
    // as a target.
    member.data = openPackageInput(grpFile, "Media package data file", dataInfo);
    const auto actual = static_cast<std::uint64_t>(dataInfo.st_size);
    // Requiring the exact recorded size means every member range, already checked against
    // dataSize, lies inside the data file as opened.
    if (actual != dataSize) {
        raiseError(kErrPackageFormat,
                   "Media package data file " + grpFile + " has " + std::to_string(actual) +
                       " bytes; its directory " + datFile + " expects " + std::to_string(dataSize),
                   kPackageErrorSource);
    }
    return member;
}

void PackageLibrary::extractEntry(const std::string& grpFile, const std::string& datFile,
                                  const std::string& fileName, const std::string& targetFile,
                                  std::int32_t /*blocks*/) {
    struct stat dataInfo {};
    const OpenMember member = openMember(grpFile, datFile, fileName, dataInfo);
    // The path is resolved once, so the identity check below and the output use the same real
    // path.
    const std::string target = resolvePackagePath(targetFile, "Extraction target");
    struct stat targetInfo {};
    // A target that does not exist cannot be either package file, so it is not checked. stat
    // follows links, so a link to the data or directory file is refused too.
    if (::stat(target.c_str(), &targetInfo) == 0) {
        const auto device = static_cast<std::uint64_t>(targetInfo.st_dev);
        const auto inode = static_cast<std::uint64_t>(targetInfo.st_ino);
        if ((targetInfo.st_dev == dataInfo.st_dev && targetInfo.st_ino == dataInfo.st_ino) ||
            (device == member.datDevice && inode == member.datInode)) {
            raiseError(kErrPathFileAccess,
                       "Cannot extract " + quoted(fileName) + " over its own package: " + targetFile,
                       kPackageErrorSource);
        }
    }

    // The member goes into a new file that then takes the target's place:
    // a link there is replaced, never written through, and a failed
    // extraction leaves whatever was there before.
    PackageOutput out(targetFile, target, "Extraction target");
    copyFileRange(member.data, member.entry.offset, out.file(), member.entry.size,
                  "Extracting " + quoted(fileName) + " to " + targetFile);
    // finish comes before replace, so a late write error raises before the old target is replaced.
    out.finish();
    out.replace();
}

std::vector<std::uint8_t> PackageLibrary::readEntry(const std::string& grpFile, const std::string& datFile,
                                                    const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    readEntryInto(grpFile, datFile, fileName, bytes);
    return bytes;
}

void PackageLibrary::readEntryInto(const std::string& grpFile, const std::string& datFile,
                                   const std::string& fileName, std::vector<std::uint8_t>& bytes) {
    struct stat dataInfo {};
    const OpenMember member = openMember(grpFile, datFile, fileName, dataInfo);
    // Emptied first, so that a larger buffer copies nothing over.
    bytes.clear();
    // A size of 0 leaves the vector empty, and readRange then reads nothing.
    bytes.resize(member.entry.size);
    // Raises 321 if the data file yields fewer bytes than this range holds.
    readRange(member.data, member.entry.offset, bytes, "Reading " + quoted(fileName) + " from " + grpFile);
}

}  // namespace qf
