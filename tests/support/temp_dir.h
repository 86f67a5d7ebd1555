// Temporary folders for tests, and a scoped environment variable.
//
//   qf::test::TempDir dir;                     // a fresh, empty folder
//   dir.write("Data/Title.wav", "RIFF...");    // folders made as needed
//   std::string path = dir.path("Data");       // "<tmp>/qf-test-XXXXXX/Data"
//   // the folder and everything in it are removed at the end of scope
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qf::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself, or a path below it.
    const std::filesystem::path& root() const { return root_; }
    std::string path(std::string_view relative = {}) const;

    // Writes a file below the folder, making its folders first.
    void write(std::string_view relative, std::string_view bytes) const;
    // Reads a file below the folder ("" when it does not exist).
    std::string read(std::string_view relative) const;
    bool exists(std::string_view relative) const;
    void makeFolder(std::string_view relative) const;

private:
    std::filesystem::path root_;
};

// Sets (or with nullopt unsets) an environment variable for the scope and
// restores the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace qf::test
