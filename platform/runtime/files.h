// File and folder operations of the classic runtime on game paths (see
// paths.h: both separators, case-insensitive components).
//
// Errors carry the classic numbers, a description that names the file, and
// the system's errno as lastSystemError: 53 file not found, 76 path not found (a folder on the way
// is missing), 75 path/file access error (no permission, a folder where a
// file is wanted, copying a file onto itself), 58 file already exists,
// 61 disk full, 52 bad file name (empty, NUL byte, or a wildcard where none
// is allowed), 67 too many files, 57 other device errors.
//
// Listings and pattern deletions skip hidden files (names that begin with
// "."), as a file list would; among them are the temporary files of
// atomic writes in progress.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// True when the path names an existing regular file (a folder is not one).
// Never raises: a bad name is simply not there.
bool fileExists(std::string_view path);
bool folderExists(std::string_view path);
// True when anything exists under the path: a file, a folder, a link (also
// one that leads nowhere), a device or a pipe. Never raises.
bool pathExists(std::string_view path);

// FileLen: the size in bytes. 53 when there is no such file.
std::int64_t fileLength(std::string_view path);

// FileCopy: copies a file, replacing the target (a new file put in its
// place; 75 when the target is the source itself).
void copyFile(std::string_view source, std::string_view target);

// Kill: deletes one file, or with "*" or "?" in the name every matching
// file of the folder (53 when none matches). Returns how many went.
int deleteFiles(std::string_view pathOrPattern);

// Name ... As: renames or moves a file. 58 when the new name exists
// (a change of letter case alone is allowed).
void renameFile(std::string_view from, std::string_view to);

// MkDir. 75 when the folder exists, 76 when its parent does not.
void makeFolder(std::string_view path);

// The regular files of a folder whose names match a pattern (wildcard.h),
// sorted as a file list box shows them (case-insensitive alphabetical).
// 76 when the folder does not exist. An empty folder means the current one.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern);

// Dir-style: the folder and the pattern in one path ("DATA\*.WAV").
std::vector<std::string> findFiles(std::string_view pathPattern);

// Deletes what whole-file writes killed before their rename left in
// `folder`: the hidden temporary files (replacing_file.h) of targets whose
// names match `targetPattern`, last changed before `changedBefore` (a file
// changed since may be a write that still goes on). Only regular files of
// exactly that form go; anything else, a link among them, stays. Returns
// how many were deleted; the first failure raises after the others are
// gone.
int deleteInterruptedWrites(std::string_view folder, std::string_view targetPattern,
                            std::chrono::system_clock::time_point changedBefore);

// Reads and writes whole files as bytes. writeFile creates or replaces:
// like copyFile, it writes a new file beside the target and renames it into
// place (replacing_file.h), so a link at the target is replaced, never
// written through, and a failure leaves the old file.
std::string readFile(std::string_view path);
void writeFile(std::string_view path, std::string_view bytes);

// writeFile that also survives a crash at any point: the new file is
// flushed to disk before the rename and the rename after it, so the old
// file or the new one is there, never a mix.
void writeFileAtomic(std::string_view path, std::string_view bytes);

// The real path of a game path that names one file: 52 when it holds a
// wildcard, otherwise as resolvePath.
std::string resolveFileName(std::string_view path);

// Raises the classic error for an errno that a system call on the real
// path `realPath` gave (53 or 76 for ENOENT, depending on the folder).
[[noreturn]] void raiseFileError(int systemError, const std::string& realPath);

// Raises `number` about the file `path`: the standard description followed
// by ": " and the path (nothing added for an empty path), `systemError` as
// lastSystemError. Every file error of the runtime names its file this way.
[[noreturn]] void raiseErrorForFile(int number, const std::string& path, int systemError = 0);

// Test seam: runs after writeFileAtomic has written and synced its
// temporary file and before the rename; an exception thrown from it makes
// the write fail there. Pass nullptr to remove.
void setAtomicWriteHookForTesting(void (*beforeRename)(const std::string& tempPath));

}  // namespace qf
