/*
 * ReplacingFile creates a hidden file with a random suffix beside the target and opens it
 * exclusively, then takes the bytes through write, closes it with finish, and renames it over the
 * target with replace, in that order. The destructor removes the temporary file unless replace
 * succeeded. isReplacingFileTemp recognises names of the same form, so leftovers can be found by a
 * listing.
 */
#include "platform/runtime/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/wildcard.h"

namespace qf {

namespace {

std::string folderOf(const std::string& realPath) {
    const std::string folder = splitFolderAndName(realPath).first;
    // A bare file name has no folder part; "." lets replace open the current folder to sync it.
    return folder.empty() ? "." : folder;
}

// The temporary name's last part: the mark, then this many of these
// characters, which make the name unlikely to be taken.
constexpr std::string_view kMark = ".qfw-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomSuffix() {
    // One generator per thread, seeded once, so threads that create files at once share no
    // generator state.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixLetters.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) c = kSuffixLetters[pick(generator)];
    return suffix;
}

}  // namespace

bool isReplacingFileTemp(std::string_view name, std::string_view targetPattern) {
    // "." target mark suffix, with a target of one character at least.
    const std::size_t tail = kMark.size() + kSuffixLength;
    // The shortest name is "." + a one-character target + the 5-character mark + 6 suffix
    // characters, 13 = tail + 2.
    if (name.size() < tail + 2 || name.front() != '.') return false;
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    // For ".SAVE1.qfw-Ab3xY9" (17 characters, tail 11) the target is substr(1, 5), "SAVE1".
    const std::string_view target = name.substr(1, name.size() - tail - 1);
    return name.substr(name.size() - tail, kMark.size()) == kMark &&
           suffix.find_first_not_of(kSuffixLetters) == std::string_view::npos && target.front() != '.' &&
           wildcardMatch(target, targetPattern);
}

ReplacingFile::ReplacingFile(std::string realPath) : path_(std::move(realPath)) {
    const auto [folder, name] = splitFolderAndName(path_);
    if (name.empty()) raiseErrorForFile(kErrBadFileName, path_);
    // A taken name is retried with a new suffix; attempts 0 to 100 give 101 tries before the last
    // EEXIST is raised.
    for (int attempt = 0; !file_; ++attempt) {
        temp_ = joinPath(folder, "." + name + std::string(kMark) + randomSuffix());
        // O_EXCL fails with EEXIST on any existing name, link or not, so only a file created here
        // is written.
        file_ = FileDescriptor(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file_ && (errno != EEXIST || attempt == 100)) {
            const int err = errno;
            temp_.clear();
            raiseFileError(err, path_);
        }
    }
    // A replaced file keeps its mode (a link or anything else at the target
    // is not looked through).
    struct stat old {};
    // lstat does not follow a link at the target, and only the permission bits are copied onto the
    // new file.
    if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(file_.get(), old.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    if (!replaced_ && !temp_.empty()) {
        // The descriptor is closed before its file is removed.
        file_ = FileDescriptor();
        ::unlink(temp_.c_str());
    }
}

void ReplacingFile::write(std::string_view bytes) { file_.writeAll(bytes, path_); }

void ReplacingFile::finish(Durability durability) {
    if (durability == Durability::Synced) {
        // synced_ is set only after a successful fsync, so replace syncs the folder only for a
        // file that is on disk.
        if (::fsync(file_.get()) != 0) raiseFileError(errno, path_);
        synced_ = true;
    }
    // Errors from the close are raised against the target path, which is the name that callers
    // know.
    file_.close(path_);
}

void ReplacingFile::replace() {
    // The temporary file lies in the target's folder, so the rename stays within one file system
    // and swaps the name in one step.
    if (::rename(temp_.c_str(), path_.c_str()) != 0) raiseFileError(errno, path_);
    replaced_ = true;
    if (synced_) {
        // Syncing the folder makes the renamed entry itself durable, not only the file's bytes.
        const FileDescriptor dir(::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir) ::fsync(dir.get());
    }
}

}  // namespace qf
