/*
 * File operations on real paths. Names are resolved by resolvePath, or by resolveFileName, which
 * also refuses wildcards. A failing system call becomes a runtime error through fileErrorNumber,
 * which picks the classic number from errno, and raiseErrorForFile adds the path to the
 * description. Folder listings go through namesIn, which filters names and sorts them ignoring
 * case, and deleting several files goes through unlinkAll. Whole-file writes go through
 * ReplacingFile in the order write, finish, replace.
 */
#include "platform/runtime/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/replacing_file.h"
#include "platform/runtime/wildcard.h"

namespace qf {

namespace {

// Set only by setAtomicWriteHookForTesting; when not null, writeFileAtomic calls it with the
// temporary path after the synced finish and before replace().
void (*atomicWriteHook)(const std::string&) = nullptr;

std::string parentFolder(const std::string& realPath) {
    std::string path = realPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

bool isFolder(const std::string& realPath) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(realPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names in a real folder that `wanted(name, fullPath)` accepts, sorted
// as a file list box shows them.
template <class Wanted>
std::vector<std::string> namesIn(const std::string& realFolder, Wanted&& wanted) {
    DIR* dir = ::opendir(realFolder.c_str());
    if (dir == nullptr) {
        const int err = errno;
        // A missing folder, or a path part that is not a folder, gives 76; any other failure, such
        // as a denied read, gives 75.
        raiseErrorForFile(err == ENOENT || err == ENOTDIR ? kErrPathNotFound : kErrPathFileAccess, realFolder, err);
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        // Empty names are dropped here, so the filters can read name.front().
        if (!name.empty() && wanted(name, joinPath(realFolder, name))) names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return asciiLessNoCase(a, b); });
    return names;
}

// The regular files (or links to one) of a real folder whose names match
// `pattern`; hidden files are left out.
std::vector<std::string> listRealFolder(const std::string& realFolder, std::string_view pattern) {
    return namesIn(realFolder, [&](std::string_view name, const std::string& full) {
        struct stat info {};
        // A leading '.' leaves out hidden files and also "." and "..". stat follows links, so a
        // link to a regular file is listed, while a link to a folder or a dangling link is not.
        return name.front() != '.' && wildcardMatch(name, pattern) && ::stat(full.c_str(), &info) == 0 &&
               S_ISREG(info.st_mode);
    });
}

// Deletes the named files of a real folder; the first failure raises after
// the others are gone. Returns how many were deleted.
int unlinkAll(const std::string& realFolder, const std::vector<std::string>& names) {
    int deleted = 0;
    int firstError = 0;
    std::string firstFailed;
    for (const std::string& name : names) {
        const std::string full = joinPath(realFolder, name);
        if (::unlink(full.c_str()) == 0) {
            ++deleted;
        } else if (firstError == 0) {
            firstError = errno;
            firstFailed = full;
        }
    }
    if (firstError != 0) raiseFileError(firstError, firstFailed);
    return deleted;
}

std::string realFolderOf(std::string_view folder) {
    // An empty folder part, as in a bare "*.sav", means the current folder.
    if (folder.empty()) return ".";
    return resolvePath(folder);
}

int fileErrorNumber(int systemError, const std::string& realPath) {
    switch (systemError) {
        case ENOENT:
            // ENOENT can mean that the file is missing or that a folder above it is. Whether the
            // parent exists decides: "saves/a.sav" gives 53 when saves is a folder and 76 when it
            // is not.
            return isFolder(parentFolder(realPath)) ? kErrFileNotFound : kErrPathNotFound;
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
        case ELOOP:
        case EXDEV:
        case ENXIO:
            return kErrPathFileAccess;
        case EEXIST:
            return kErrFileExists;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrDiskFull;
        case ENAMETOOLONG:
        case EBADF:
        case EINVAL:
        case EILSEQ:
            return kErrBadFileName;
        case EMFILE:
        case ENFILE:
            return kErrTooManyFiles;
        case ENOMEM:
            return kErrOutOfMemory;
        default:
            return kErrDeviceIo;
    }
}

}  // namespace

void raiseErrorForFile(int number, const std::string& path, int systemError) {
    RuntimeError error(number);
    // The path is added after ": " and goes through setDescription, so control bytes in it are
    // escaped; an empty path leaves the standard text alone.
    if (!path.empty()) error.setDescription(error.description() + ": " + path);
    error.info().lastSystemError = systemError;
    throw error;
}

void raiseFileError(int systemError, const std::string& realPath) {
    raiseErrorForFile(fileErrorNumber(systemError, realPath), realPath, systemError);
}

std::string resolveFileName(std::string_view path) {
    // A name with wildcards names no single file, so it raises 52 with the path.
    if (hasWildcards(path)) raiseErrorForFile(kErrBadFileName, std::string(path));
    return resolvePath(path);
}

bool fileExists(std::string_view path) {
    // These checks answer false instead of raising for an empty name, a wildcard or an embedded
    // NUL byte, which the C calls would read as the end of the name.
    if (path.empty() || path.find('\0') != std::string_view::npos || hasWildcards(path)) return false;
    struct stat info {};
    // stat follows links, so a link to a regular file counts and a folder does not.
    return ::stat(resolvePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool folderExists(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || hasWildcards(path)) return false;
    return isFolder(resolvePath(path));
}

bool pathExists(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || hasWildcards(path)) return false;
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as existing.
    return ::lstat(resolvePath(path).c_str(), &info) == 0;
}

std::int64_t fileLength(std::string_view path) {
    const std::string real = resolveFileName(path);
    struct stat info {};
    if (::stat(real.c_str(), &info) != 0) raiseFileError(errno, real);
    // A folder or device raises 53, so only regular files have a length.
    if (!S_ISREG(info.st_mode)) raiseErrorForFile(kErrFileNotFound, real);
    return static_cast<std::int64_t>(info.st_size);
}

void copyFile(std::string_view source, std::string_view target) {
    const std::string from = resolveFileName(source);
    const std::string to = resolveFileName(target);
    struct stat fromInfo {};
    // openFile refuses anything but a regular file and fills fromInfo with its device and inode
    // for the check below.
    FileDescriptor in = FileDescriptor::openFile(from, O_RDONLY, &fromInfo);
    struct stat toInfo {};
    // stat follows links, so a target that is a link to the source is caught as well.
    if (::stat(to.c_str(), &toInfo) == 0 && toInfo.st_dev == fromInfo.st_dev && toInfo.st_ino == fromInfo.st_ino) {
        raiseErrorForFile(kErrPathFileAccess, to);  // the copy would replace its own source
    }
    // The target is replaced only after the last read; a read error raises before replace() is
    // reached.
    ReplacingFile out(to);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, from);
        }
        if (n == 0) break;
        out.write(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    out.finish();
    out.replace();
}

int deleteFiles(std::string_view pathOrPattern) {
    if (pathOrPattern.empty()) raiseError(kErrBadFileName);
    auto [folder, pattern] = splitFolderAndName(pathOrPattern);
    // A wildcard in the folder part, or an empty name as in "saves/", is 52.
    if (hasWildcards(folder) || pattern.empty()) raiseError(kErrBadFileName);
    if (!hasWildcards(pattern)) {
        const std::string real = resolvePath(pathOrPattern);
        struct stat info {};
        // lstat: a symbolic link is deleted itself rather than the file it points to, and a
        // dangling link can still be deleted.
        if (::lstat(real.c_str(), &info) != 0) raiseFileError(errno, real);
        // A folder is refused with 75 before unlink is tried.
        if (S_ISDIR(info.st_mode)) raiseErrorForFile(kErrPathFileAccess, real);
        if (::unlink(real.c_str()) != 0) raiseFileError(errno, real);
        return 1;
    }
    const std::string realFolder = realFolderOf(folder);
    const std::vector<std::string> names = listRealFolder(realFolder, pattern);
    if (names.empty()) raiseErrorForFile(kErrFileNotFound, joinPath(realFolder, pattern));
    return unlinkAll(realFolder, names);
}

// Deletes the regular files whose names isReplacingFileTemp matches against targetPattern and
// whose last change is earlier than changedBefore, and returns how many were deleted.
int deleteInterruptedWrites(std::string_view folder, std::string_view targetPattern,
                            std::chrono::system_clock::time_point changedBefore) {
    const std::string realFolder = realFolderOf(folder);
    // lstat: a link, even one named like a leftover, was not made by a write.
    return unlinkAll(realFolder, namesIn(realFolder, [&](std::string_view name, const std::string& full) {
                         struct stat info {};
                         if (!isReplacingFileTemp(name, targetPattern) || ::lstat(full.c_str(), &info) != 0 ||
                             !S_ISREG(info.st_mode)) {
                             return false;
                         }
                         // st_mtim's seconds and nanoseconds are added and converted to the
                         // clock's tick; system_clock counts from the Unix epoch, so the result
                         // compares directly with changedBefore.
                         const std::chrono::system_clock::time_point changed{
                             std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::seconds(info.st_mtim.tv_sec) +
                                 std::chrono::nanoseconds(info.st_mtim.tv_nsec))};
                         // Strictly earlier: a file changed at changedBefore itself is kept.
                         return changed < changedBefore;
                     }));
}

void renameFile(std::string_view from, std::string_view to) {
    const std::string source = resolveFileName(from);
    std::string target = resolveFileName(to);
    struct stat sourceInfo {};
    if (::lstat(source.c_str(), &sourceInfo) != 0) raiseFileError(errno, source);
    struct stat targetInfo {};
    if (::lstat(target.c_str(), &targetInfo) == 0) {
        // A different file that already has the target name is never overwritten; it raises 58.
        if (targetInfo.st_dev != sourceInfo.st_dev || targetInfo.st_ino != sourceInfo.st_ino) {
            raiseErrorForFile(kErrFileExists, target);
        }
        // The same file under another letter case: take the name as given.
        target = joinPath(parentFolder(target), splitFolderAndName(to).second);
    }
    // At this point the target either does not exist or is the source itself.
    if (::rename(source.c_str(), target.c_str()) != 0) raiseFileError(errno, target);
}

void makeFolder(std::string_view path) {
    const std::string real = resolveFileName(path);
    if (::mkdir(real.c_str(), 0777) != 0) {
        const int err = errno;
        // An existing name, whether a folder or not, raises 75 rather than 58. A missing parent
        // raises 76 directly, without the parent check that raiseFileError would make.
        if (err == EEXIST) raiseErrorForFile(kErrPathFileAccess, real, err);
        if (err == ENOENT) raiseErrorForFile(kErrPathNotFound, real, err);
        raiseFileError(err, real);
    }
}

std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern) {
    if (hasWildcards(folder)) raiseError(kErrBadFileName);
    // An empty pattern lists every regular file of the folder.
    return listRealFolder(realFolderOf(folder), pattern.empty() ? "*" : pattern);
}

std::vector<std::string> findFiles(std::string_view pathPattern) {
    if (pathPattern.empty()) raiseError(kErrBadFileName);
    const auto [folder, pattern] = splitFolderAndName(pathPattern);
    return listFiles(folder, pattern);
}

std::string readFile(std::string_view path) {
    const std::string real = resolveFileName(path);
    return FileDescriptor::openFile(real, O_RDONLY).readAll(real);
}

void writeFile(std::string_view path, std::string_view bytes) {
    ReplacingFile out(resolveFileName(path));
    out.write(bytes);
    // finish() with no argument takes ReplacingFile's default durability, unlike the Synced finish
    // in writeFileAtomic.
    out.finish();
    out.replace();
}

void writeFileAtomic(std::string_view path, std::string_view bytes) {
    ReplacingFile out(resolveFileName(path));
    out.write(bytes);
    out.finish(ReplacingFile::Durability::Synced);
    // The hook runs when the data is already synced but not yet in place, so a test can inspect or
    // disturb the temporary file at that point.
    if (atomicWriteHook != nullptr) atomicWriteHook(out.tempPath());
    out.replace();
}

void setAtomicWriteHookForTesting(void (*beforeRename)(const std::string& tempPath)) { atomicWriteHook = beforeRename; }

}  // namespace qf
