// The settings QFSetup stores for the engine, in the per-user application
// settings under "Quillory Fable", section "CDROM Version":
//
//   "Command"       the chosen switches as one string (read back only here)
//   "Display"       the description of the display driver ("": the first)
//   "BitsPerPixel"  the colour depth, "8", "16" or "32"
//
// The switch string holds, in this order and each followed by one blank,
// "-HighRate " or "-LowRate ", "-NoLog " or "-DetailLog ", "-NoHeader ",
// "-NewGame ", "-Report " and "-NoDirectDraw ", cut of blanks at both ends.
// Reading it back looks for each switch in upper case anywhere in it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qf::setup {

inline constexpr const char* kSettingsApplication = "Quillory Fable";
inline constexpr const char* kSettingsSection = "CDROM Version";

// The value of a key, or `defaultValue` when the key is missing.
std::string GetSetting(std::string_view key, std::string_view defaultValue);
void SaveSetting(std::string_view key, std::string_view value);

enum class Speed { High, Normal, Low };

// The choices the switch string holds.
struct SetupOptions {
    Speed speed = Speed::Normal;
    bool noLog = false;
    bool detailLog = false;
    bool noHeader = false;
    bool newGame = false;
    bool report = false;
    bool useDirectDraw = true;

    bool operator==(const SetupOptions&) const = default;
};

// The switch string of the choices ("-DetailLog" only without "-NoLog").
std::string ComposeCommand(const SetupOptions& options);
// The choices a stored switch string gives ("-HIGHRATE" wins over
// "-LOWRATE"); any text is accepted.
SetupOptions ReadCommand(std::string_view command);

// What "-SETDEFAULTS" stores as "Command" and "BitsPerPixel".
inline constexpr const char* kDefaultCommand = "-HighRate -NoLog -NoHeader";
inline constexpr const char* kDefaultBitsPerPixel = "16";

// The entries of the colour-depth list; the depth is the number in the last
// two characters of an entry.
inline constexpr std::array<const char*, 3> kResolutionEntries{"800 x 600 x 8", "800 x 600 x 16",
                                                               "800 x 600 x 32"};
int DepthOfResolution(std::string_view entry);
// The entry (0 to 2) that a stored "BitsPerPixel" selects, a fraction
// dropped: 8 and 16 their own, any other number 32; a text that is no
// number (or none the conversion can hold) the default, 16.
int ResolutionOfStoredDepth(std::string_view stored);

}  // namespace qf::setup
