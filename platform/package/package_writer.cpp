/*
 * Builds a package pair in two steps. planDirectory turns the members' names and sizes into a
 * checked directory that gives each member an offset. writePlanned then writes the data file,
 * padding with zeros up to each planned offset and letting a callback supply each member's bytes,
 * and writes the serialized directory after it. writePackage feeds bytes held in memory;
 * writePackageFromFiles measures each source file first and copies it through the kernel later, so
 * the plan is fixed before any output is opened.
 */
#include "platform/package/package_writer.h"

#include <sys/stat.h>

#include <functional>
#include <string_view>
#include <utility>

#include "platform/package/package_directory.h"
#include "platform/package/package_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/paths.h"

namespace qf {

namespace {

// Large members start on a page boundary of the data file, which lets the
// kernel copy them out faster; small ones follow each other directly.
constexpr std::uint64_t kAlignment = 4096;
// Alignment applies when size >= kAlignFrom, so a member of exactly 65536 bytes is aligned and one
// of 65535 is not.
constexpr std::uint64_t kAlignFrom = 64 * 1024;

struct PlannedMember {
    std::string name;
    std::uint64_t size = 0;
};

// The checked directory of members of the given names and sizes, laid out
// one after another in the data file.
PackageDirectory planDirectory(const std::vector<PlannedMember>& members) {
    PackageDirectory directory;
    directory.entries.reserve(members.size());
    for (const PlannedMember& member : members) {
        const std::string_view problem = memberNameProblem(member.name);
        if (!problem.empty()) {
            raiseError(kErrBadFileName,
                       "Refused member name \"" + member.name + "\": " + std::string(problem),
                       kPackageErrorSource);
        }
        if (member.size > kMaxMemberSize) {
            raiseError(kErrOverflow,
                       "Member \"" + member.name + "\" is larger than the largest member size",
                       kPackageErrorSource);
        }
        // Offsets follow the previous member's end: after a 100-byte member dataSize is 100, so a
        // following 70000-byte member starts at 4096 and dataSize becomes 74096, while a 10-byte
        // member would start at 100.
        std::uint64_t offset = directory.dataSize;
        if (member.size >= kAlignFrom) {
            offset = (offset + kAlignment - 1) / kAlignment * kAlignment;
        }
        directory.entries.push_back({member.name, offset, static_cast<std::uint32_t>(member.size)});
        directory.dataSize = offset + member.size;
    }
    return directory;
}

void writePlanned(const std::string& grpFile, const std::string& datFile,
                  const std::vector<PlannedMember>& members,
                  const std::function<void(std::size_t, PackageOutput&)>& writeMember) {
    if (isSamePlace(grpFile, datFile)) {
        raiseError(kErrPathFileAccess, "The data file and the directory file are one file: " + grpFile,
                   kPackageErrorSource);
    }
    // The directory is planned and serialized before any output is opened, so a refused name or
    // size raises before a byte is written.
    const PackageDirectory directory = planDirectory(members);
    const std::vector<std::uint8_t> dirBytes = serializePackageDirectory(directory);
    PackageOutput grp(grpFile, "Writing the package data file");
    // Padding before a member is always below kAlignment, because rounding moves an offset up by
    // at most 4095, so one zero buffer of that size covers it; position tracks the end of the last
    // member written.
    const std::vector<std::uint8_t> zeros(kAlignment, 0);
    std::uint64_t position = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const PackageEntry& entry = directory.entries[i];
        grp.write(zeros.data(), static_cast<std::size_t>(entry.offset - position));
        writeMember(i, grp);
        position = entry.offset + entry.size;
    }
    grp.finish();
    PackageOutput dat(datFile, "Writing the package directory file");
    dat.write(dirBytes.data(), dirBytes.size());
    dat.finish();
    // Both outputs are finished before either is replaced, so a failure while writing the
    // directory comes before the data file's replace().
    grp.replace();
    dat.replace();
}

}  // namespace

void writePackage(const std::string& grpFile, const std::string& datFile,
                  const std::vector<PackageMember>& members) {
    std::vector<PlannedMember> planned;
    planned.reserve(members.size());
    for (const PackageMember& member : members) {
        planned.push_back({member.name, member.data.size()});
    }
    writePlanned(grpFile, datFile, planned, [&](std::size_t i, PackageOutput& out) {
        out.write(members[i].data.data(), members[i].data.size());
    });
}

void writePackageFromFiles(const std::string& grpFile, const std::string& datFile,
                           const std::vector<PackageSourceFile>& files) {
    std::vector<PlannedMember> planned;
    planned.reserve(files.size());
    for (const PackageSourceFile& source : files) {
        // This first pass opens each source only for its status: its size goes into the plan, and
        // a source that is one of the outputs is refused before anything is written.
        struct stat info {};
        openPackageInput(source.path, "Source file", info);
        for (const std::string* output : {&grpFile, &datFile}) {
            if (isSameFile(*output, info)) {
                raiseError(kErrPathFileAccess, "Source file " + source.path + " is also an output: " + *output,
                           kPackageErrorSource);
            }
        }
        planned.push_back({source.name, static_cast<std::uint64_t>(info.st_size)});
    }
    writePlanned(grpFile, datFile, planned, [&](std::size_t i, PackageOutput& out) {
        const std::string& path = files[i].path;
        struct stat info {};
        const FileDescriptor in = openPackageInput(path, "Source file", info);
        // The directory already holds the size measured in the first pass, so a source whose size
        // differs now would not match it; such a source is refused instead.
        if (static_cast<std::uint64_t>(info.st_size) != planned[i].size) {
            raiseError(kErrPathFileAccess, "Source file " + path + " changed while packing",
                       kPackageErrorSource);
        }
        copyFileRange(in, 0, out.file(), planned[i].size, "packing " + path);
    });
}

}  // namespace qf
