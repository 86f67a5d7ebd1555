#include "platform/package/package_library.h"

#include <sys/stat.h>

#include <span>

#include "platform/package/package_file.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

const PackageDirectory& PackageLibrary::directory(const std::string& datFile) {
    struct stat info {};
    return load(datFile, info);
}

const PackageDirectory& PackageLibrary::load(const std::string& datFile, struct stat& info) {
    const std::string what = "Media package directory";
    FileDescriptor file = openPackageInput(datFile, what, info);
    std::string bytes = readRest(file, what + " " + datFile);
    auto found = cache_.find(datFile);
    if (found != cache_.end() && found->second.bytes == bytes) {
        return found->second.directory;
    }
    PackageDirectory directory = parsePackageDirectory(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), datFile);
    CachedDirectory& slot = cache_[datFile];
    slot.bytes = std::move(bytes);
    slot.directory = std::move(directory);
    return slot.directory;
}

const PackageEntry& PackageLibrary::entryAt(const std::string& datFile, std::int32_t index) {
    const PackageDirectory& dir = directory(datFile);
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
    return static_cast<std::int32_t>(entryAt(datFile, index).size);
}

std::int32_t PackageLibrary::entryCount(const std::string& datFile) {
    return static_cast<std::int32_t>(directory(datFile).entries.size());
}

void PackageLibrary::extractEntry(const std::string& grpFile, const std::string& datFile,
                                  const std::string& fileName, const std::string& targetFile,
                                  std::int32_t /*blocks*/) {
    struct stat datInfo {};
    const PackageDirectory& dir = load(datFile, datInfo);
    const std::int32_t index = findMember(dir, fileName);
    if (index < 0) {
        raiseError(kErrFileNotFound,
                   "Member " + quoted(fileName) + " not found in media package " + datFile,
                   kPackageErrorSource);
    }
    const PackageEntry entry = dir.entries[static_cast<std::size_t>(index)];
    const std::uint64_t dataSize = dir.dataSize;

    struct stat dataInfo {};
    const FileDescriptor data = openPackageInput(grpFile, "Media package data file", dataInfo);
    const auto actual = static_cast<std::uint64_t>(dataInfo.st_size);
    if (actual != dataSize) {
        raiseError(kErrPackageFormat,
                   "Media package data file " + grpFile + " has " + std::to_string(actual) +
                       " bytes; its directory " + datFile + " expects " + std::to_string(dataSize),
                   kPackageErrorSource);
    }
    if (isSameFile(targetFile, dataInfo) || isSameFile(targetFile, datInfo)) {
        raiseError(kErrPathFileAccess,
                   "Cannot extract " + quoted(fileName) + " over its own package: " + targetFile,
                   kPackageErrorSource);
    }

    const std::string what = "Extracting " + quoted(fileName) + " to " + targetFile;
    FileDescriptor target = createPackageOutput(targetFile, "Extraction target");
    try {
        copyFileRange(data, entry.offset, target, entry.size, what);
        closeOutput(target, what);
    } catch (...) {
        target = FileDescriptor();
        removeFileQuietly(targetFile);
        throw;
    }
}

}  // namespace qf
