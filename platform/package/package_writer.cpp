#include "platform/package/package_writer.h"

#include <functional>

#include "platform/package/package_directory.h"
#include "platform/package/package_file.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// Large members start on a page boundary of the data file, which lets the
// kernel copy them out faster; small ones follow each other directly.
constexpr std::uint64_t kAlignment = 4096;
constexpr std::uint64_t kAlignFrom = 64 * 1024;

struct PlannedMember {
    std::string name;
    std::uint64_t size = 0;
};

// Writes one file under a temporary name; `rename()` moves it into place.
class PendingFile {
public:
    explicit PendingFile(std::string path)
        : path_(std::move(path)), temp_(path_ + ".partial"),
          file_(PackageFile::createForWriting(temp_, "Package file")) {}
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (!done_) {
            file_ = PackageFile();
            removeFileQuietly(temp_);
        }
    }

    const PackageFile& file() const { return file_; }
    void finish() { file_.close("Writing " + path_); }
    void rename() {
        movePackageFile(temp_, path_, "Writing " + path_);
        done_ = true;
    }

private:
    std::string path_;
    std::string temp_;
    PackageFile file_;
    bool done_ = false;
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
                  const std::function<void(std::size_t, const PackageFile&)>& writeMember) {
    const PackageDirectory directory = planDirectory(members);
    const std::vector<std::uint8_t> dirBytes = serializePackageDirectory(directory);
    PendingFile grp(grpFile);
    const std::vector<std::uint8_t> zeros(kAlignment, 0);
    std::uint64_t position = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const PackageEntry& entry = directory.entries[i];
        grp.file().writeAll(zeros.data(), static_cast<std::size_t>(entry.offset - position),
                            "Writing " + grpFile);
        writeMember(i, grp.file());
        position = entry.offset + entry.size;
    }
    grp.finish();
    PendingFile dat(datFile);
    dat.file().writeAll(dirBytes.data(), dirBytes.size(), "Writing " + datFile);
    dat.finish();
    grp.rename();
    dat.rename();
}

}  // namespace

void writePackage(const std::string& grpFile, const std::string& datFile,
                  const std::vector<PackageMember>& members) {
    std::vector<PlannedMember> planned;
    planned.reserve(members.size());
    for (const PackageMember& member : members) {
        planned.push_back({member.name, member.data.size()});
    }
    writePlanned(grpFile, datFile, planned, [&](std::size_t i, const PackageFile& out) {
        out.writeAll(members[i].data.data(), members[i].data.size(), "Writing " + grpFile);
    });
}

void writePackageFromFiles(const std::string& grpFile, const std::string& datFile,
                           const std::vector<PackageSourceFile>& files) {
    std::vector<PlannedMember> planned;
    planned.reserve(files.size());
    for (const PackageSourceFile& source : files) {
        const PackageFile in = PackageFile::openForReading(source.path, "Source file");
        planned.push_back({source.name, in.size("Source file " + source.path)});
    }
    writePlanned(grpFile, datFile, planned, [&](std::size_t i, const PackageFile& out) {
        const std::string& path = files[i].path;
        const PackageFile in = PackageFile::openForReading(path, "Source file");
        if (in.size(path) != planned[i].size) {
            raiseError(kErrPathFileAccess, "Source file " + path + " changed while packing",
                       kPackageErrorSource);
        }
        copyFileRange(in, 0, out, planned[i].size, "Packing " + path);
    });
}

}  // namespace qf
