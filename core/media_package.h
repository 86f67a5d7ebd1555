// Members of media packages as files and as pictures.
//
// A package is the pair NAME.GRP (data) and NAME.DAT (directory), read
// through the one PackageLibrary of the run. A loose file of the member's
// name in the package's folder takes the member's place: always for
// pictures, for other files where the caller allows it. Both operations
// treat every failure as fatal, also with "-NOERRHANDLE"; the report's
// source names the operation, the package's data file and the member.
#pragma once

#include <string>

#include "platform/package/package_library.h"
#include "platform/ui/picture.h"

namespace qf {

// The library object, created on first use; the normal exit releases it.
PackageLibrary& PackageLib();
void ReleasePackageLib();

// The real path of the loose file `FileName` beside the package (in the
// folder of its data file), or "" when there is none or the data file
// itself is missing.
std::string LooseFile(const std::string& GrpFile, const std::string& FileName);

// Whether TargetFile is the loose file `FileName` beside the package itself
// (the install folder is the package's folder).
bool TargetIsLooseFile(const std::string& GrpFile, const std::string& FileName, const std::string& TargetFile);

// Writes the member (or, with AllowLoose, a loose file beside the package)
// to TargetFile, replacing it. A loose file that is the target itself is
// left as it is.
void ExtractFile(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName,
                 const std::string& TargetFile, bool AllowLoose);

// A member extracted into a file for the time a caller plays it (the logo
// video, the trailer: ExtractFile with loose files allowed), deleted again
// by remove(), or when the object goes where the caller is left otherwise
// (a quit from the desktop, a fatal report), so that no way out of the
// caller leaves it behind. A target that is the package's own loose file
// (the install folder is the package's folder) is played where it lies and
// never deleted.
class TemporaryExtraction {
public:
    TemporaryExtraction(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName,
                        std::string TargetFile);
    // Deletes the file unless remove() did; errors are ignored.
    ~TemporaryExtraction();
    TemporaryExtraction(const TemporaryExtraction&) = delete;
    TemporaryExtraction& operator=(const TemporaryExtraction&) = delete;

    // Deletes the file where it is still there; errors reach the caller.
    void remove();

private:
    std::string target_;
    bool done_;
};

// Loads a picture: a loose file beside the package, else a kept copy in
// InstallDir, else the member. With KeepCopy the picture is also copied to
// InstallDir & FileName (a member through the scratch file "QF_PICTM.TMP",
// which then stays); without it a member is decoded in memory, since the
// scratch file would be deleted right after loading.
ui::Picture ExtractPicture(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName,
                           bool KeepCopy);

// The picture as ExtractPicture loads it without keeping a copy (a loose
// file beside the package, else a kept copy in InstallDir, else the member
// decoded), its failures raised to the caller: for code that asks whether
// the game could load a picture without ending the program.
ui::Picture LoadPackedPicture(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName);
// Raises what LoadPackedPicture raises for the picture, without making it.
void CheckPackedPicture(const std::string& GrpFile, const std::string& DatFile, const std::string& FileName);

}  // namespace qf
