/*
 * Extracts package members into files and loads pictures from them, preferring a loose file of the
 * member's name beside the data file. ExtractFile and ExtractPicture run under the fatal handler
 * and set the report's source; TemporaryExtraction calls ExtractFile in its constructor and
 * deletes the target at most once. LoadPackedPicture and CheckPackedPicture read their bytes
 * through packedPictureBytes. The package library is created on first use and lives until
 * ReleasePackageLib.
 */
#include "core/media_package.h"

#include <filesystem>
#include <memory>
#include <span>
#include <system_error>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/log.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"

namespace qf {

namespace {

// Null until PackageLib first runs and again after ReleasePackageLib; the next PackageLib then
// creates a new library.
std::unique_ptr<PackageLibrary> packageLib;

// The data file's name as the file system has it, or "" when it is missing.
std::string packageFileName(const std::string& GrpFile) {
    // A runtime error while resolving the path counts as a missing file, so building a report's
    // source never raises a second error.
    try {
        const std::string real = resolvePath(GrpFile);
        if (!fileExists(real)) return {};
        return splitFolderAndName(real).second;
    } catch (const RuntimeError&) {
        return {};
    }
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the resolved paths by file identity; a comparison error, such as a path that does
    // not exist, answers false instead of throwing.
    return std::filesystem::equivalent(resolvePath(a), resolvePath(b), ec) && !ec;
}

// The member's size in millions of bytes, at least 1.
std::int32_t blocksFor(std::int64_t size) {
    // Sizes of 1,000,000 bytes or more give whole millions rounded down, e.g. 2,500,000 gives 2;
    // anything smaller, 0 included, gives 1.
    return size + 1 > 1'000'000 ? static_cast<std::int32_t>(size / 1'000'000) : 1;
}

}  // namespace

PackageLibrary& PackageLib() {
    if (!packageLib) packageLib = std::make_unique<PackageLibrary>();
    return *packageLib;
}

void ReleasePackageLib() { packageLib.reset(); }

std::string LooseFile(const std::string& GrpFile, const std::string& FileName) {
    // Without the data file no loose file is looked for, even when one lies in that folder.
    if (!fileExists(GrpFile)) return {};
    const std::string candidate = splitFolderAndName(resolvePath(GrpFile)).first + "/" + FileName;
    return fileExists(candidate) ? resolvePath(candidate) : std::string{};
}

bool TargetIsLooseFile(const std::string& GrpFile, const std::string& FileName, const std::string& TargetFile) {
    const std::string loose = LooseFile(GrpFile, FileName);
    return !loose.empty() && sameFile(loose, TargetFile);
}

void ExtractFile(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName,
                 const std::string& TargetFile, bool AllowLoose) {
    WithFatalHandlerAlways(
        [&] {
            if (DetailLog) WriteLog("ExtractFile:", "Loading " + FileName + " from " + GrpFile);
            const std::string loose = AllowLoose ? LooseFile(GrpFile, FileName) : std::string{};
            if (!loose.empty()) {
                // A loose file that is the target itself (the install folder
                // is the package's folder) is already in place.
                if (!sameFile(loose, TargetFile)) copyFile(loose, TargetFile);
            } else {
                PackageLibrary& lib = PackageLib();
                const PackageLibrary::OneReading oneReading(lib);
                const std::int32_t index = lib.entryIndex(DatFile, FileName);
                // The entry's size sets the block count passed to extractEntry, e.g. a
                // 3,400,000-byte member gives 3.
                const std::int32_t size = lib.entrySize(DatFile, index);
                lib.extractEntry(GrpFile, DatFile, FileName, TargetFile, blocksFor(size));
            }
            if (DetailLog) WriteLog("ExtractFile:", "Successfully loaded " + FileName);
        },
        [&](ErrorRecord& error) {
            // The data file's real name comes from packageFileName, so a missing package leaves an
            // empty name between the commas.
            error.Source = "proQuillory:VQRFEV32.dll:ExtractFile, " + packageFileName(GrpFile) + ", " + FileName;
        });
}

TemporaryExtraction::TemporaryExtraction(const std::string& GrpFile, const std::string& DatFile,
                                         const std::string& FileName, std::string TargetFile)
    : target_(std::move(TargetFile)), done_(TargetIsLooseFile(GrpFile, FileName, target_)) {
    ExtractFile(GrpFile, DatFile, FileName, target_, true);
}

TemporaryExtraction::~TemporaryExtraction() {
    try {
        remove();
    } catch (...) {
    }
}

void TemporaryExtraction::remove() {
    if (done_) return;
    // Marking done before deleting means a delete that fails is not tried again by the destructor.
    done_ = true;
    if (fileExists(target_)) deleteFiles(target_);
}

namespace {

// The bytes of the picture LoadPackedPicture loads: a loose file beside the
// package, else a kept copy in InstallDir, else the member (read into memory,
// since a scratch file would be deleted right after). A level loads its
// pictures one after another, so their bytes share one buffer: memory the
// system hands out anew costs more than the read.
std::span<const std::uint8_t> packedPictureBytes(const std::string& GrpFile, const std::string& DatFile,
                                                 const std::string& FileName) {
    // Each call overwrites this static buffer and returns a span over it, so the span stays valid
    // only until the next call.
    static std::vector<std::uint8_t> bytes;
    std::string file = LooseFile(GrpFile, FileName);
    if (file.empty() && fileExists(InstallFolder() + FileName)) file = resolvePath(InstallFolder() + FileName);
    if (file.empty()) {
        PackageLib().readEntryInto(GrpFile, DatFile, FileName, bytes);
    } else {
        const std::string read = readFile(file);
        bytes.assign(read.begin(), read.end());
    }
    return bytes;
}

}  // namespace

ui::Picture LoadPackedPicture(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName) {
    return ui::makePicture(decodeBmp(packedPictureBytes(GrpFile, DatFile, FileName)));
}

void CheckPackedPicture(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName) {
    checkBmp(packedPictureBytes(GrpFile, DatFile, FileName));
}

ui::Picture ExtractPicture(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName,
                           bool KeepCopy) {
    ui::Picture picture;
    WithFatalHandlerAlways(
        [&] {
            if (DetailLog) WriteLog("ExtractPicture:", "Loading " + FileName + " from " + GrpFile);
            const std::string kept = InstallFolder() + FileName;
            const std::string loose = LooseFile(GrpFile, FileName);
            // Without KeepCopy the in-memory loader is used, so neither a kept copy nor the
            // scratch file is written.
            if (!KeepCopy) {
                picture = LoadPackedPicture(GrpFile, DatFile, FileName);
            } else if (!loose.empty()) {
                picture = ui::loadPicture(loose);
                // The copy is skipped when the loose file already is the kept copy, which is the
                // case when InstallDir is the package's folder.
                if (!sameFile(loose, kept)) copyFile(loose, kept);
            } else if (fileExists(kept)) {
                picture = ui::loadPicture(resolvePath(kept));
            } else {
                const std::string scratch = InstallFolder() + kPictureScratchTemp;
                // The scratch file is extracted with a block count of 1, loaded from its resolved
                // path, then copied to the kept name.
                PackageLib().extractEntry(GrpFile, DatFile, FileName, scratch, 1);
                picture = ui::loadPicture(resolvePath(scratch));
                copyFile(scratch, kept);
            }
            if (DetailLog) WriteLog("ExtractPicture:", "Successfully loaded " + FileName);
        },
        [&](ErrorRecord& error) {
            error.Source =
                "proQuillory:VQRFEV32.dll:ExtractPicture, " + packageFileName(GrpFile) + ", " + FileName;
        });
    return picture;
}

}  // namespace qf
