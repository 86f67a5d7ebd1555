// The application settings the engine reads and writes: application
// "Quillory Fable", section "CDROM Version" of the per-user settings store
// (platform/system/settings_store.h). The setup program and the game's
// registration share the same store.
#pragma once

#include <string>
#include <string_view>

namespace qf {

inline constexpr const char* kSettingsApplication = "Quillory Fable";
inline constexpr const char* kSettingsSection = "CDROM Version";

// The value of a key, or `defaultValue` when the key is missing.
std::string GetSetting(std::string_view key, std::string_view defaultValue);
void SaveSetting(std::string_view key, std::string_view value);

}  // namespace qf
