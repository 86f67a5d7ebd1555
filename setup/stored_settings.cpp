/*
 * Reads and writes the engine's settings and converts between them and the controls' values: the
 * switch string to and from SetupOptions, and a colour depth to and from an entry of the
 * colour-depth list.
 */
#include "setup/stored_settings.h"

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/system/settings_store.h"

namespace qf::setup {

std::string GetSetting(std::string_view key, std::string_view defaultValue) {
    // Each call opens its own store for the fixed application and section.
    return SettingsStore(kSettingsApplication).get(kSettingsSection, key, defaultValue);
}

void SaveSetting(std::string_view key, std::string_view value) {
    SettingsStore(kSettingsApplication).save(kSettingsSection, key, value);
}

std::string ComposeCommand(const SetupOptions& options) {
    std::string command;
    if (options.speed == Speed::High) {
        command += "-HighRate ";
    } else if (options.speed == Speed::Low) {
        command += "-LowRate ";
    }
    if (options.noLog) {
        command += "-NoLog ";
    } else if (options.detailLog) {
        command += "-DetailLog ";
    }
    if (options.noHeader) command += "-NoHeader ";
    if (options.newGame) command += "-NewGame ";
    if (options.report) command += "-Report ";
    // This switch is stored inverted: only DirectDraw off writes it.
    if (!options.useDirectDraw) command += "-NoDirectDraw ";
    // Every word starts with "-", so only the last blank needs cutting.
    if (!command.empty()) command.pop_back();
    return command;
}

SetupOptions ReadCommand(std::string_view command) {
    const std::string upper = ansiUpperCase(command);
    // This is a plain substring search, so a switch inside a longer word still counts.
    const auto has = [&](std::string_view word) { return upper.find(word) != std::string::npos; };
    SetupOptions options;
    if (has("-HIGHRATE")) {
        options.speed = Speed::High;
    } else if (has("-LOWRATE")) {
        options.speed = Speed::Low;
    }
    options.noLog = has("-NOLOG");
    // It is read independently of "-NOLOG", so both may come back true; ComposeCommand then writes
    // only "-NoLog".
    options.detailLog = has("-DETAILLOG");
    options.noHeader = has("-NOHEADER");
    options.newGame = has("-NEWGAME");
    options.report = has("-REPORT");
    options.useDirectDraw = !has("-NODIRECTDRAW");
    return options;
}

int DepthOfResolution(std::string_view entry) {
    // "800 x 600 x 8" gives " 8" and "800 x 600 x 16" gives "16"; an entry of two characters or
    // fewer is taken whole.
    const std::string_view tail = entry.size() > 2 ? entry.substr(entry.size() - 2) : entry;
    return static_cast<int>(val(tail));
}

int ResolutionOfStoredDepth(std::string_view stored) {
    constexpr int kDefaultEntry = 1;
    constexpr int kLastEntry = static_cast<int>(kResolutionEntries.size()) - 1;
    double depth = 0;
    try {
        // fix drops the fraction, so "16.9" gives 16, which is entry 1; a text that cDbl throws on
        // returns entry 1 at once.
        depth = fix(cDbl(stored));
    } catch (const RuntimeError&) {
        return kDefaultEntry;
    }
    // The last entry is never compared, so "24" falls through to entry 2, "800 x 600 x 32".
    for (int i = 0; i < kLastEntry; ++i) {
        if (depth == DepthOfResolution(kResolutionEntries[static_cast<std::size_t>(i)])) return i;
    }
    return kLastEntry;
}

}  // namespace qf::setup
