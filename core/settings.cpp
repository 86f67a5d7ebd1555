/*
 * Each call opens a fresh SettingsStore on the engine's application name, reads or writes one key
 * of its section, and keeps nothing between calls.
 */
#include "core/settings.h"

#include "platform/system/settings_store.h"

namespace qf {

std::string GetSetting(std::string_view key, std::string_view defaultValue) {
    return SettingsStore(kSettingsApplication).get(kSettingsSection, key, defaultValue);
}

void SaveSetting(std::string_view key, std::string_view value) {
    SettingsStore(kSettingsApplication).save(kSettingsSection, key, value);
}

}  // namespace qf
