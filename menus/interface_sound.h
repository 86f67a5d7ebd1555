// The interface sounds of the menu windows: a sample played once on channel
// 3, loaded afresh each time. The volume only reaches the log line.
#pragma once

#include <cstdint>
#include <string>

namespace qf {

inline constexpr std::int32_t kInterfaceChannel = 3;
inline constexpr std::int32_t kInterfaceVolume = 32760;
inline constexpr std::int32_t kListSoundVolume = 30000;
inline constexpr std::int32_t kScrollSoundVolume = 32700;

void playInterfaceSound(const std::string& Name, std::int32_t Volume = kInterfaceVolume);

}  // namespace qf
