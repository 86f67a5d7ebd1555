// A file written as a new one beside its target and then put in its place.
//
// The bytes go into a hidden temporary file in the target's folder
// ("." + name + ".qfw-" + six random letters or digits, created
// exclusively, so no link or other file of that name is ever opened; the
// mark "qfw-" tells it from a user's hidden file); replace() renames it over
// the target. A symbolic link at the target is therefore replaced, never
// written through, and a failure at any point leaves the target as it was
// and no temporary file behind. A replaced regular file keeps its mode; a
// new one gets the usual mode of a new file (0666 less the umask).
//
//   ReplacingFile out(realPath);
//   out.write(bytes);
//   out.finish();
//   out.replace();
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/file_descriptor.h"

namespace qf {

// Whether `name` (a file name without its folder) is a temporary name that a
// ReplacingFile makes beside a target whose name matches `targetPattern`
// (wildcard.h): "." & the target & ".qfw-" & six letters or digits, where
// the target is not hidden itself. Such a file outlives its write when the
// program was killed before the rename, or while the write goes on.
bool isReplacingFileTemp(std::string_view name, std::string_view targetPattern);

class ReplacingFile {
public:
    // Creates the temporary file beside `realPath` (a real path, resolved
    // already). Raises the file error of the folder (76 when it is missing).
    explicit ReplacingFile(std::string realPath);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless replace() has put it in place.
    ~ReplacingFile();

    const std::string& path() const { return path_; }
    FileDescriptor& file() { return file_; }
    void write(std::string_view bytes);

    enum class Durability { Plain, Synced };
    // Closes the temporary file; Synced flushes it to disk first. A late
    // write error raises here.
    void finish(Durability durability = Durability::Plain);
    // Renames the finished file over the target (after a Synced finish the
    // rename is flushed too, so that a crash leaves the old file or the new
    // one).
    void replace();
    const std::string& tempPath() const { return temp_; }

private:
    std::string path_;
    std::string temp_;
    FileDescriptor file_;
    bool synced_ = false;
    bool replaced_ = false;
};

}  // namespace qf
