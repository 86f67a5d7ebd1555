#include "platform/runtime/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// The entry of `folder` that equals `name` without regard to A-Z case; the
// first in byte order when there are several.
std::optional<std::string> findNoCase(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (!asciiEqualsNoCase(candidate, name)) continue;
        if (!best || candidate < *best) best = std::string(candidate);
    }
    ::closedir(dir);
    return best;
}

std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string resolvePath(std::string_view gamePath) {
    if (gamePath.empty() || gamePath.find('\0') != std::string_view::npos) raiseError(kErrBadFileName);
    std::string base = isSeparator(gamePath.front()) ? "/" : "";
    bool searching = true;
    for (const std::string_view part : components(gamePath)) {
        std::string candidate = joinPath(base, part);
        if (searching) {
            struct stat info {};
            if (::lstat(candidate.c_str(), &info) == 0) {
                base = std::move(candidate);
                continue;
            }
            if (errno == ENOENT) {
                if (auto match = findNoCase(base, part)) {
                    base = joinPath(base, *match);
                    continue;
                }
            }
            // Nothing below a missing folder can exist: keep the rest as given.
            searching = false;
        }
        base = std::move(candidate);
    }
    if (isSeparator(gamePath.back()) && !base.empty() && base.back() != '/') base += '/';
    if (base.empty()) base = ".";
    return base;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::pair<std::string, std::string> splitFolderAndName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string_view::npos) return {std::string(), std::string(path)};
    std::string folder(path.substr(0, cut));
    if (folder.empty()) folder = "/";
    return {folder, std::string(path.substr(cut + 1))};
}

}  // namespace qf
