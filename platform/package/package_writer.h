// Building media packages: the pair NAME.GRP (data) and NAME.DAT
// (directory), members in the order given. Used by the packer tool and the
// sample-game builder.
//
// Names are checked before anything is written (memberNameProblem: a name
// with "\", "/", "..", control characters, or a blank one is refused with
// error 52), and so is the choice of files: the data and directory file
// being one file, or a source file being one of them, is refused with 75.
// Two members may share a name; lookups find the first. Each file is
// written under a temporary name and renamed into place, so a failure
// leaves an older package of the same name as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

struct PackageMember {
    std::string name;
    std::vector<std::uint8_t> data;
};

struct PackageSourceFile {
    std::string name;  // member name
    std::string path;  // file whose bytes become the member
};

void writePackage(const std::string& grpFile, const std::string& datFile,
                  const std::vector<PackageMember>& members);

// The same from files on disk (copied without loading them whole). A source
// that does not exist raises 53 before anything is written.
void writePackageFromFiles(const std::string& grpFile, const std::string& datFile,
                           const std::vector<PackageSourceFile>& files);

}  // namespace qf
