// The runtime forms of a conversation item (`ScriptItem`, from a .SCP
// file's ScriptLineSource) and of a strip page (`StripFrame`, from a .STR
// file's StripFrameSource), made by CompileScript and CompileStrip.
//
// A ScriptItem keeps its texts at their full fixed width (ListChoice 30,
// ObjText and UserText 300 characters, fill included); the conversation
// trims them. A StripFrame holds its texts trimmed and its page picture
// loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/reading_context.h"
#include "platform/ui/picture.h"

namespace qf {

inline constexpr int kScriptReqSlots = 8;     // ObjectReq, ObjectNot
inline constexpr int kScriptLinePairs = 5;    // ObjText, UserText
inline constexpr int kScriptShowSlots = 100;  // ShowItem
inline constexpr int kStripTextSlots = 30;    // TalkText, TalkTop, TalkVoice, TalkMusic

struct ScriptItem {
    std::string ListChoice;  // 30 characters, fill included
    std::int32_t ChoiceID = 0;
    std::uint8_t ObjectReqs = 0;
    std::array<std::int32_t, kScriptReqSlots> ObjectReq{};
    std::uint8_t ObjectNots = 0;
    std::array<std::int32_t, kScriptReqSlots> ObjectNot{};
    std::array<std::string, kScriptLinePairs> ObjText{};   // 300 characters each
    std::array<std::string, kScriptLinePairs> UserText{};  // 300 characters each
    std::int32_t ActivateObject = 0;
    std::uint8_t RaiseInfo = 0;
    std::int32_t ActivateTimedObject = 0;
    std::uint8_t ActivateTime = 0;
    std::uint8_t Action = 0;
    std::uint8_t ActionData = 0;
    std::uint8_t ShowItems = 0;
    std::array<std::int32_t, kScriptShowSlots> ShowItem{};
    std::uint8_t LastItem = 0;
    RecordOrigin origin;  // ours: the file and record it was compiled from
};

struct StripFrame {
    // Held packed from the load to the showing: a level's strips wait long
    // and are shown a page at a time.
    ui::PackedPicture StripPicture;
    std::int32_t Texts = 0;  // taken over as stored, also above 30
    std::array<std::string, kStripTextSlots> TalkText{};
    std::array<std::int32_t, kStripTextSlots> TalkTop{};
    std::array<std::string, kStripTextSlots> TalkVoice{};
    std::array<std::string, kStripTextSlots> TalkMusic{};
    RecordOrigin origin;  // ours: the file and record it was compiled from
};

}  // namespace qf
