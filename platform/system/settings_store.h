// The per-user application settings: texts under an application name, a
// section and a key.
//
// Stored as one INI file per application, <config>/<application>/settings.ini
// with <config> = $XDG_CONFIG_HOME (when set to an absolute path), else
// ~/.config; one INI section per settings section. Section and key names
// compare without regard to A-Z case.
//
//   SettingsStore settings("Quillory Fable");
//   std::string dir = settings.get("CDROM Version", "HDInstallLoc", "[not found]");
//   settings.save("CDROM Version", "InitLoad", "1");
//
// Values are ANSI text kept byte for byte. Plain values (printable ASCII
// without blanks at either end) stand in the file as they are; any other
// value is written in double quotes with backslash escapes (\\, \", \n, \r,
// \t, \xHH), so that the file stays one line per key and readable text.
//
// Every call reads the file afresh, so several programs can share it; every
// change is written atomically (temporary file, flush, rename): a crash or a
// failed write leaves the old file whole. A file that is missing or cannot
// be read reads as empty (get gives the default); a failed write raises the
// file error (75, 76, 61 ...). Names that would leave the settings folder or
// break the file (an application name with "/" or "..", a key with "=", a
// section with "]", control characters, an empty name) are error 5.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

class SettingsStore {
public:
    // The store of an application under the user's configuration folder.
    explicit SettingsStore(std::string_view application);
    // The same under a configuration folder of the caller's choice.
    SettingsStore(std::string_view application, const std::filesystem::path& configRoot);

    // GetSetting: the value, or `defaultValue` when the key is missing.
    std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    // The value, or nullopt when the key is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    // SaveSetting: creates or replaces the key (and its section, its file).
    void save(std::string_view section, std::string_view key, std::string_view value);
    // DeleteSetting: removes the key; true when it was there. A section left
    // empty goes with it.
    bool remove(std::string_view section, std::string_view key);

    const std::filesystem::path& filePath() const { return file_; }

    // The user's configuration folder ($XDG_CONFIG_HOME or ~/.config).
    static std::filesystem::path userConfigRoot();

private:
    std::filesystem::path file_;
};

}  // namespace qf
