// The lock that keeps a program from running twice for the same user.
//
//   InstanceLock lock("QFEngine");
//   if (!lock.tryAcquire()) return 0;   // another instance runs: end quietly
//
// The lock is an flock() on the file <folder>/<name>.lock, where <folder>
// is $XDG_RUNTIME_DIR (when set to an absolute path), else the temporary
// folder ($TMPDIR or /tmp) with the user id in the file name
// (<name>-<uid>.lock). The lock goes when the object is destroyed, when
// release() is called or when the process ends in any way, so a crashed
// instance never blocks the next one.
//
// When the lock file cannot be opened at all (no writable folder, a file of
// another user in its place) nobody can hold the lock: tryAcquire() then
// answers true, so that a broken lock never keeps the user from playing,
// and held() stays false (another instance may be running).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/file_descriptor.h"

namespace qf {

class InstanceLock {
public:
    // Error 5 for an empty name or one with "/" in it.
    explicit InstanceLock(std::string_view name);
    InstanceLock(std::string_view name, const std::filesystem::path& folder);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object holds the lock now (also when it already did);
    // false when another holder has it.
    bool tryAcquire();
    void release();
    bool held() const { return static_cast<bool>(fd_); }

    const std::filesystem::path& filePath() const { return file_; }

    // The default folder and file name for `name` (see above).
    static std::filesystem::path defaultPath(std::string_view name);

private:
    std::filesystem::path file_;
    FileDescriptor fd_;
};

}  // namespace qf
