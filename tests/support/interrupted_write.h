// A whole-file write killed between writing its new file and renaming it
// into place, as a kill or a power cut would stop the program there.
//
//   const std::string leftover = test::killedAtomicWrite(dir.path("a.qfs"), "new");
//   // dir holds ".a.qfs.XXXXXX" (the name returned); a.qfs is unchanged
#pragma once

#include <string>

namespace qf::test {

// Runs writeFileAtomic(path, bytes) in a child process that ends at once
// when the new file is written and synced, before its rename. Gives the
// file name (without folder) of the new file it left behind.
std::string killedAtomicWrite(const std::string& path, const std::string& bytes);

}  // namespace qf::test
