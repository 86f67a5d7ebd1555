// A whole-file write killed between writing its new file and renaming it
// into place, as a kill or a power cut would stop the program there.
//
//   const std::string leftover = test::killedAtomicWrite(dir.path("a.qfs"), "new");
//   // dir holds the new file of a.qfs (the name returned); a.qfs is unchanged
//   test::setModifiedTime(dir.path(leftover), std::chrono::system_clock::now() - std::chrono::hours(1));
//   // now it is what a write killed in an earlier run of the program left
#pragma once

#include <chrono>
#include <string>

namespace qf::test {

// Runs writeFileAtomic(path, bytes) in a child process that ends at once
// when the new file is written and synced, before its rename. Gives the
// file name (without folder) of the new file it left behind.
std::string killedAtomicWrite(const std::string& path, const std::string& bytes);

// Sets the time of the last change of a file (of a link itself, not of what
// it points to).
void setModifiedTime(const std::string& path, std::chrono::system_clock::time_point when);

}  // namespace qf::test
