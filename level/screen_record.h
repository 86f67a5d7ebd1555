// The runtime forms of a screen (`ScreenRecord`, from a .SCN file's
// ScreenSource) and of a view screen (`ViewScreenRecord`, from a .VFL
// file's ViewScreenSource), made by CompileScreen and CompileViewScreen.
//
// Background is "#" followed by the trimmed picture name. StepSound1 and
// StepSound2 keep their 20 characters with the fill. MaskPicture and
// HasMask are set by the world when it shows the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/reading_context.h"
#include "platform/ui/picture.h"

namespace qf {

inline constexpr int kScreenObjectSlots = 50;
inline constexpr int kViewScreenObjectSlots = 16;

struct ScreenRecord {
    ui::Picture MaskPicture;  // the walk-behind mask
    std::int16_t HasMask = 0;
    std::string Background;
    std::uint8_t Objects = 0;
    std::array<std::int32_t, kScreenObjectSlots> ObjectID{};
    std::array<std::int32_t, kScreenObjectSlots> ObjectX{};
    std::array<std::int32_t, kScreenObjectSlots> ObjectY{};
    std::array<std::int32_t, kScreenObjectSlots> ObjectWidth{};
    std::array<std::int32_t, kScreenObjectSlots> ObjectHeight{};  // 600 marks the walk barrier
    std::array<std::int32_t, kScreenObjectSlots> ObjectReserved{};
    std::uint8_t OnScreen = 0;
    std::string StepSound1;  // 20 characters, fill included
    std::string StepSound2;  // 20 characters, fill included
    // Ours: the file and record it was compiled from (a view screen's, once
    // ShowViewScreen has put one here), for the reports of its fields.
    RecordOrigin origin;
};

struct ViewScreenRecord {
    std::string Background;
    std::uint8_t Objects = 0;
    std::array<std::int32_t, kViewScreenObjectSlots> ObjectID{};
    std::array<std::int32_t, kViewScreenObjectSlots> ObjectX{};
    std::array<std::int32_t, kViewScreenObjectSlots> ObjectY{};
    std::array<std::int32_t, kViewScreenObjectSlots> ObjectWidth{};
    std::array<std::int32_t, kViewScreenObjectSlots> ObjectHeight{};
    std::uint8_t OnScreen = 0;
    RecordOrigin origin;  // ours: the file and record it was compiled from
};

}  // namespace qf
