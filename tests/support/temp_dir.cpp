/*
 * Makes a fresh, uniquely named folder under TMPDIR (or /tmp) for each TempDir, resolves, writes
 * and reads paths below it, and removes the whole tree when the object is destroyed. ScopedEnv
 * records a variable's earlier value when it is built and puts that value back, or unsets the
 * variable again, when it is destroyed.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace qf::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp fills in the six X's in place, so the pattern has
    // to be a writable buffer that ends in them.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/qf-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
}

TempDir::~TempDir() {
    // All errors land in this one error_code and are dropped, so the destructor never throws. A
    // tree that cannot be walked or removed is left on disk.
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them writable first.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Folders reached through a symlink are not changed, so permissions outside the tree stay
        // as they were.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::path(std::string_view relative) const {
    // An empty argument gives the root itself, without the trailing separator that root_ / ""
    // would add.
    if (relative.empty()) return root_.string();
    return (root_ / std::filesystem::path(relative)).string();
}

void TempDir::write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = root_ / std::filesystem::path(relative);
    // Throws filesystem_error when a parent folder cannot be made. The write itself is checked
    // separately below.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::read(std::string_view relative) const {
    // When the file is missing, the stream is not open and nothing is inserted, so the result is
    // an empty string.
    std::ifstream in(root_ / std::filesystem::path(relative), std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

bool TempDir::exists(std::string_view relative) const {
    return std::filesystem::exists(root_ / std::filesystem::path(relative));
}

void TempDir::makeFolder(std::string_view relative) const {
    std::filesystem::create_directories(root_ / std::filesystem::path(relative));
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // old_ stays empty when the variable was unset. The destructor then unsets it again instead of
    // setting it to an empty value.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
        ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

ScopedEnv::~ScopedEnv() {
    if (old_) {
        ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

}  // namespace qf::test
