// The runtime form of a game object (`ObjectRecord`), made by CompileObject
// from an ObjectSource record of OBJECTS.DAT or of a saved game.
//
// Fields in the game's order. Texts taken "trimmed" have lost their trailing
// blanks and NULs; ActionData, EffectData, ViewObjectFile and ViewObjectText
// keep their full fixed width (20, 100, 20 and 100 characters) with the
// fill characters, and their users trim them. The three picture fields,
// InInventory, GraphicsLoaded and NoTransparency exist only at run time, and
// so does our origin.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/reading_context.h"
#include "platform/ui/picture.h"

namespace qf {

// Frame pictures an object can have, and the RaiseData entries.
inline constexpr int kObjectImageSlots = 20;
inline constexpr int kRaiseDataSlots = 10;

struct ObjectRecord {
    std::string ObjectName;
    std::int32_t ObjectID = 0;
    std::int16_t GraphicsLoaded = 0;  // -1 once InitObjectAnimation has loaded the pictures
    std::uint8_t IsRect = 0;
    std::uint8_t Images = 0;
    std::array<ui::Picture, kObjectImageSlots> Image{};  // frame i, black outside the figure
    std::array<std::string, kObjectImageSlots> ImageFile{};
    std::uint8_t ImageNum = 0;
    std::array<ui::Picture, kObjectImageSlots> MaskImage{};  // mask of frame i (black = figure)
    std::uint8_t ImageDelay = 0;
    std::uint8_t ImageCount = 0;
    std::uint8_t Visible = 0;
    std::uint8_t RaiseAction = 0;
    std::uint8_t RaiseDatas = 0;
    std::array<std::int16_t, kRaiseDataSlots> RaiseData{};
    std::uint8_t RaiseDelay = 0;
    std::uint8_t RaiseCount = 0;
    std::uint8_t NoAddToInventory = 0;
    std::int32_t ActivateObject = 0;
    std::uint8_t UseRaiseInfo = 0;
    std::int32_t ActivateTimedObject = 0;
    std::uint8_t ActivateTime = 0;
    std::uint8_t ActivateCount = 0;
    std::uint8_t Action = 0;
    std::string ActionData;  // 20 characters, fill included
    std::uint8_t Effect = 0;
    std::string EffectData;  // 100 characters, fill included
    std::uint8_t Enabled = 0;
    std::uint8_t LoseAtUse = 0;
    std::uint8_t MousePointer = 0;
    std::uint8_t WalkTo = 0;
    std::uint8_t WalkInFront = 0;
    std::uint8_t InInventory = 0;
    ui::Picture InvPicture;  // the 40 x 40 inventory icon
    std::uint8_t InvAtInv = 0;
    std::uint8_t NoLogPrint = 0;
    std::string ViewObjectFile;  // 20 characters, fill included
    std::string ViewObjectText;  // 100 characters, fill included
    std::uint8_t NoTransparency = 0;
    // Ours: the record it was compiled from (OBJECTS.DAT or a saved game),
    // for the reports of its fields.
    RecordOrigin origin;
};

}  // namespace qf
