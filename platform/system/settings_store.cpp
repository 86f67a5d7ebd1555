/*
 * Keeps per-application settings in an INI file under the user's configuration folder, one string
 * value per section and key. Every get, find, save and remove checks the names, loads the whole
 * file afresh into a SimpleIni document, and, for save and remove, writes it back whole through
 * writeFileAtomic; nothing is cached between calls. Values the file could not hold as written are
 * stored quoted with backslash escapes and decoded again on reading.
 */
#include "platform/system/settings_store.h"

// SimpleIni is used header-only: its template bodies are compiled here, and
// values are plain bytes (no character-set conversion).
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/runtime/error.h"
#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"

namespace qf {

namespace {

constexpr const char* kFileName = "settings.ini";

bool isControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

bool hasControl(std::string_view text) {
    for (const char c : text) {
        if (isControl(c)) return true;
    }
    return false;
}

bool blankAtEnds(std::string_view text) { return text.front() == ' ' || text.back() == ' '; }

void checkApplication(std::string_view name) {
    // The name becomes a folder under the configuration root, so separators, wildcards and the dot
    // names are refused.
    if (name.empty() || name == "." || name == ".." || hasControl(name) ||
        name.find_first_of("/\\*?") != std::string_view::npos) {
        raiseError(kErrInvalidCall);
    }
}

void checkSection(std::string_view name) {
    // Empty is tested first: blankAtEnds reads front() and back(), which need a non-empty name.
    if (name.empty() || hasControl(name) || blankAtEnds(name) || name.find(']') != std::string_view::npos) {
        raiseError(kErrInvalidCall);
    }
}

void checkKey(std::string_view name) {
    if (name.empty() || hasControl(name) || blankAtEnds(name) || name.find('=') != std::string_view::npos ||
        name.front() == ';' || name.front() == '#' || name.front() == '[') {
        raiseError(kErrInvalidCall);
    }
}

// ---- values in the file ----

bool isPlain(std::string_view value) {
    if (value.empty()) return true;
    // Blanks at the ends and a leading quote force quoting, so that decodeValue gives back exactly
    // what was saved.
    if (value.front() == '"' || blankAtEnds(value)) return false;
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E) return false;
    }
    return true;
}

std::string encodeValue(std::string_view value) {
    // Example: the value a, tab, b is not plain and is stored as the quoted text "a\tb"; a byte
    // 0x01 becomes \x01 inside the quotes.
    if (isPlain(value)) return std::string(value);
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (b < 0x20 || b > 0x7E) {
                    out += "\\x";
                    out += kHex[b >> 4];
                    out += kHex[b & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeValue(std::string_view stored) {
    // Only text wrapped in quotes is decoded; a plain value, or a lone quote, is returned as
    // stored.
    if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return std::string(stored);
    const std::string_view inner = stored.substr(1, stored.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        // A backslash as the last inner character has nothing to escape and is kept.
        if (c != '\\' || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        const char e = inner[++i];
        switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                const int high = i + 1 < inner.size() ? hexDigit(inner[i + 1]) : -1;
                const int low = i + 2 < inner.size() ? hexDigit(inner[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    out += "\\x";  // not an escape after all: keep it as written
                } else {
                    // Example: \x0A gives the byte 10 and skips both digits; \xZ1 keeps \x and
                    // goes on with Z as an ordinary character.
                    out += static_cast<char>(high * 16 + low);
                    i += 2;
                }
                break;
            }
            default: out += e;  // \\ and \" and anything unknown
        }
    }
    return out;
}

// ---- the file ----

enum class Missing { Empty, Raise };

// Loads the file into `ini`. A missing file is empty. Another failure to
// read is empty for readers, and an error for writers, which would
// otherwise replace settings they could not see.
void load(CSimpleIniA& ini, const std::string& real, Missing unreadable) {
    // Single-key, single-line and no conversion, so each key has one value and a value stays the
    // bytes encodeValue wrote.
    ini.SetUnicode(false);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    std::string data;
    try {
        data = FileDescriptor::openFile(real, O_RDONLY).readAll(real);
    } catch (const RuntimeError& e) {
        // A missing file is empty even for writers: the first save creates it.
        if (e.info().lastSystemError == ENOENT || unreadable == Missing::Empty) return;
        throw;
    }
    // A parse failure is ignored for readers, but stops writers before they overwrite the file.
    if (ini.LoadData(data) < 0 && unreadable == Missing::Raise) raiseError(kErrOutOfMemory);
}

void store(const CSimpleIniA& ini, const std::string& real) {
    std::string data;
    if (ini.Save(data) < 0) raiseError(kErrOutOfMemory);
    const std::filesystem::path folder = std::filesystem::path(real).parent_path();
    std::error_code error;
    // The application folder may not exist yet; a failure to make it is reported as a file error
    // naming that folder.
    std::filesystem::create_directories(folder, error);
    if (error) raiseFileError(error.value(), folder.string());
    writeFileAtomic(real, data);
}

// The file as it lies on disk: an application folder that differs only in
// letter case is the same application, as the names are for the settings.
std::string realFile(const std::filesystem::path& file) { return resolvePath(file.string()); }

}  // namespace

std::filesystem::path SettingsStore::userConfigRoot() {
    // XDG_CONFIG_HOME and HOME count only when absolute; otherwise the password database gives the
    // home folder, and without one the call fails with path-not-found.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') raiseError(kErrPathNotFound);
    return std::filesystem::path(home) / ".config";
}

SettingsStore::SettingsStore(std::string_view application) : SettingsStore(application, userConfigRoot()) {}

SettingsStore::SettingsStore(std::string_view application, const std::filesystem::path& configRoot) {
    checkApplication(application);
    // Only the application name is checked; the root is taken as given.
    file_ = configRoot / std::string(application) / kFileName;
}

std::string SettingsStore::get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> value = find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<std::string> SettingsStore::find(std::string_view section, std::string_view key) const {
    checkSection(section);
    checkKey(key);
    CSimpleIniA ini;
    load(ini, realFile(file_), Missing::Empty);
    const char* stored = ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    if (stored == nullptr) return std::nullopt;
    return decodeValue(stored);
}

void SettingsStore::save(std::string_view section, std::string_view key, std::string_view value) {
    checkSection(section);
    checkKey(key);
    CSimpleIniA ini;
    const std::string real = realFile(file_);
    load(ini, real, Missing::Raise);
    // The last argument replaces an existing value instead of adding a second one.
    if (ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), encodeValue(value).c_str(), nullptr,
                     true) < 0) {
        raiseError(kErrOutOfMemory);
    }
    store(ini, real);
}

bool SettingsStore::remove(std::string_view section, std::string_view key) {
    checkSection(section);
    checkKey(key);
    CSimpleIniA ini;
    const std::string real = realFile(file_);
    load(ini, real, Missing::Raise);
    // Deleting the last key also drops its section; when the key was not there, the file is left
    // untouched and false comes back.
    if (!ini.Delete(std::string(section).c_str(), std::string(key).c_str(), true)) return false;
    store(ini, real);
    return true;
}

}  // namespace qf
