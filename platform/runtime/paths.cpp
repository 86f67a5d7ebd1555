#include "platform/runtime/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// The entry of `folder` that equals `name` without regard to A-Z case; the
// first in byte order when there are several. `folderMissing` tells that
// the folder itself could not be read because it does not exist.
std::optional<std::string> findNoCase(const std::string& folder, std::string_view name, bool* folderMissing = nullptr) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        if (folderMissing) *folderMissing = errno == ENOENT || errno == ENOTDIR;
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (!asciiEqualsNoCase(candidate, name)) continue;
        if (!best || candidate < *best) best = std::string(candidate);
    }
    ::closedir(dir);
    return best;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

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

// What resolving proved about folders, so that a folder is looked up once:
//   - folders: an absolute game folder ("/GAME/DATA", components joined by
//     "/") to the real folder it named ("/game/DATA");
//   - variants: a real folder and a name (upper case) to the entry of
//     another letter case that stood for it ("/game/DATA" + "TITLE.WAV" to
//     "title.wav").
// Everything is checked again as it is used: a file is always looked up
// under its exact name first, a remembered variant only counts while it
// exists, and a remembered folder that has gone is forgotten and looked up
// afresh. Both maps are bounded; when one is full it starts again.
class ResolvedFolders {
public:
    std::optional<std::string> folder(const std::string& gameFolder) {
        std::lock_guard lock(mutex_);
        const auto found = folders_.find(gameFolder);
        if (found == folders_.end()) return std::nullopt;
        return found->second;
    }

    void rememberFolder(const std::string& gameFolder, const std::string& realFolder) {
        std::lock_guard lock(mutex_);
        if (folders_.size() >= kMaxEntries) folders_.clear();
        folders_[gameFolder] = realFolder;
    }

    void forgetFolder(const std::string& gameFolder) {
        std::lock_guard lock(mutex_);
        folders_.erase(gameFolder);
    }

    std::optional<std::string> variant(const std::string& realFolder, std::string_view name) {
        std::lock_guard lock(mutex_);
        const auto found = variants_.find(variantKey(realFolder, name));
        if (found == variants_.end()) return std::nullopt;
        return found->second;
    }

    void rememberVariant(const std::string& realFolder, std::string_view name, const std::string& entry) {
        std::lock_guard lock(mutex_);
        if (variants_.size() >= kMaxEntries) variants_.clear();
        variants_[variantKey(realFolder, name)] = entry;
    }

    void forgetVariant(const std::string& realFolder, std::string_view name) {
        std::lock_guard lock(mutex_);
        variants_.erase(variantKey(realFolder, name));
    }

private:
    static constexpr std::size_t kMaxEntries = 512;

    static std::string variantKey(const std::string& realFolder, std::string_view name) {
        std::string key = realFolder;
        key += '\0';
        for (const char c : name) key += asciiToUpper(c);
        return key;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, std::string> folders_;
    std::unordered_map<std::string, std::string> variants_;
};

ResolvedFolders& resolvedFolders() {
    static ResolvedFolders memory;
    return memory;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

enum class Lookup { Found, Missing, FolderGone, Stop };

// Looks `name` up in the real folder `base`: the exact name, else a
// remembered variant that still exists, else a variant found by reading
// the folder. `out` gets the real path when found. Variants are remembered
// only for absolute folders (a relative one depends on the current folder).
Lookup lookUp(const std::string& base, std::string_view name, std::string& out) {
    const bool remember = !base.empty() && base.front() == '/';
    out = joinPath(base, name);
    struct stat info {};
    if (::lstat(out.c_str(), &info) == 0) return Lookup::Found;
    // Something other than a missing entry (a file where a folder should
    // be, no permission): nothing further down can be found.
    if (errno != ENOENT) return Lookup::Stop;
    ResolvedFolders& memory = resolvedFolders();
    if (auto entry = remember ? memory.variant(base, name) : std::nullopt) {
        std::string path = joinPath(base, *entry);
        if (exists(path)) {
            out = std::move(path);
            return Lookup::Found;
        }
        memory.forgetVariant(base, name);
    }
    bool folderGone = false;
    if (auto match = findNoCase(base, name, &folderGone)) {
        if (remember) memory.rememberVariant(base, name, *match);
        out = joinPath(base, *match);
        return Lookup::Found;
    }
    return folderGone ? Lookup::FolderGone : Lookup::Missing;
}

// Walks the components from `base` (already real), keeping the rest as
// given below the first one that does not exist. Absolute folders found on
// the way are remembered under `gameFolder`, the game path so far.
std::string walk(std::string base, std::string gameFolder, const std::vector<std::string_view>& parts,
                 std::size_t first) {
    const bool remember = !gameFolder.empty();
    bool searching = true;
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (searching) {
            std::string found;
            if (lookUp(base, part, found) == Lookup::Found) {
                base = std::move(found);
                if (remember && i + 1 < parts.size()) {
                    gameFolder = joinPath(gameFolder, part);
                    resolvedFolders().rememberFolder(gameFolder, base);
                }
                continue;
            }
            // Nothing below a missing folder can exist: keep the rest as given.
            searching = false;
        }
        base = joinPath(base, part);
    }
    return base;
}

}  // namespace

std::string resolvePath(std::string_view gamePath) {
    if (gamePath.empty() || gamePath.find('\0') != std::string_view::npos) raiseError(kErrBadFileName);
    const bool absolute = isSeparator(gamePath.front());
    const std::vector<std::string_view> parts = components(gamePath);
    std::string base = absolute ? "/" : "";
    if (absolute && parts.size() >= 2) {
        // The folder part as a key: "/" and the components but the last.
        std::string gameFolder = "/";
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) gameFolder = joinPath(gameFolder, parts[i]);
        if (auto realFolder = resolvedFolders().folder(gameFolder)) {
            std::string found;
            switch (lookUp(*realFolder, parts.back(), found)) {
                case Lookup::Found:
                    base = std::move(found);
                    break;
                case Lookup::Missing:
                case Lookup::Stop:
                    base = joinPath(*realFolder, parts.back());
                    break;
                case Lookup::FolderGone:
                    // The remembered folder has gone: look everything up again.
                    resolvedFolders().forgetFolder(gameFolder);
                    base = walk("/", "/", parts, 0);
                    break;
            }
        } else {
            base = walk("/", "/", parts, 0);
        }
    } else {
        base = walk(base, absolute ? "/" : "", parts, 0);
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
