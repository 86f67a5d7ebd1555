// The conversation and strip files of a level.
//
// A .SCP file (records of 10000 bytes): record 1 begins with the item count
// n (32-bit signed), records 2 to n + 1 hold one ScriptLineSource each in
// their first 3514 bytes.
// A .STR file (records of 7500 bytes; "INTRO.STR", "ENDDEEL.STR" and those
// objects name): record 1 begins with the page count n, records 2 to n + 1
// hold one StripFrameSource each in their first 7344 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/record_codec.h"

namespace qf {

inline constexpr std::size_t kScriptRecordLength = 10000;
inline constexpr std::size_t kScriptLineSourceLength = 3514;
inline constexpr std::size_t kStripRecordLength = 7500;
inline constexpr std::size_t kStripFrameSourceLength = 7344;

inline constexpr std::size_t kScriptSourceReqs = 8;
inline constexpr std::size_t kScriptSourceLines = 5;
inline constexpr std::size_t kScriptSourceShowItems = 100;
inline constexpr std::size_t kStripSourceTexts = 30;

// Texts hold the file's bytes, fill characters included.
struct ScriptLineSource {
    std::string ListChoice;                                          //    0  text 30
    std::int32_t ChoiceID = 0;                                       //   30  Long
    std::uint8_t ObjectReqs = 0;                                     //   34  Byte, 0 to 8
    std::array<std::int32_t, kScriptSourceReqs> ObjectReq{};         //   35  8 x Long
    std::uint8_t ObjectNots = 0;                                     //   67  Byte, 0 to 8
    std::array<std::int32_t, kScriptSourceReqs> ObjectNot{};         //   68  8 x Long
    std::array<std::string, kScriptSourceLines> ObjText{};           //  100  5 x text 300
    std::array<std::string, kScriptSourceLines> UserText{};          // 1600  5 x text 300
    std::int32_t ActivateObject = 0;                                 // 3100  Long
    std::uint8_t RaiseInfo = 0;                                      // 3104
    std::int32_t ActivateTimedObject = 0;                            // 3105  Long
    std::uint8_t ActivateTime = 0;                                   // 3109
    std::uint8_t Action = 0;                                         // 3110
    std::uint8_t ActionData = 0;                                     // 3111
    std::uint8_t ShowItems = 0;                                      // 3112  Byte, 0 to 100
    std::array<std::int32_t, kScriptSourceShowItems> ShowItem{};     // 3113  100 x Long
    std::uint8_t LastItem = 0;                                       // 3513

    bool operator==(const ScriptLineSource&) const = default;
};

struct StripFrameSource {
    std::string StripPicture;                                  //    0  text 20
    std::int32_t Texts = 0;                                    //   20  Long, 0 to 30
    std::array<std::string, kStripSourceTexts> TalkText{};     //   24  30 x text 200
    std::array<std::int32_t, kStripSourceTexts> TalkTop{};     // 6024  30 x Long
    std::array<std::string, kStripSourceTexts> TalkVoice{};    // 6144  30 x text 20
    std::array<std::string, kStripSourceTexts> TalkMusic{};    // 6744  30 x text 20

    bool operator==(const StripFrameSource&) const = default;
};

template <class Io, RecordOf<ScriptLineSource> R>
void codec(Io& io, R& r) {
    io.text(r.ListChoice, 30);
    io.i32(r.ChoiceID);
    io.u8(r.ObjectReqs);
    io.i32s(r.ObjectReq);
    io.u8(r.ObjectNots);
    io.i32s(r.ObjectNot);
    for (auto& line : r.ObjText) io.text(line, 300);
    for (auto& line : r.UserText) io.text(line, 300);
    io.i32(r.ActivateObject);
    io.u8(r.RaiseInfo);
    io.i32(r.ActivateTimedObject);
    io.u8(r.ActivateTime);
    io.u8(r.Action);
    io.u8(r.ActionData);
    io.u8(r.ShowItems);
    io.i32s(r.ShowItem);
    io.u8(r.LastItem);
}

template <class Visit, RecordOf<ScriptLineSource> R>
void fields(Visit&& v, R& r) {
    v("ListChoice", r.ListChoice);
    v("ChoiceID", r.ChoiceID);
    v("ObjectReqs", r.ObjectReqs);
    v("ObjectReq", r.ObjectReq);
    v("ObjectNots", r.ObjectNots);
    v("ObjectNot", r.ObjectNot);
    v("ObjText", r.ObjText);
    v("UserText", r.UserText);
    v("ActivateObject", r.ActivateObject);
    v("RaiseInfo", r.RaiseInfo);
    v("ActivateTimedObject", r.ActivateTimedObject);
    v("ActivateTime", r.ActivateTime);
    v("Action", r.Action);
    v("ActionData", r.ActionData);
    v("ShowItems", r.ShowItems);
    v("ShowItem", r.ShowItem);
    v("LastItem", r.LastItem);
}

template <class Io, RecordOf<StripFrameSource> R>
void codec(Io& io, R& r) {
    io.text(r.StripPicture, 20);
    io.i32(r.Texts);
    for (auto& text : r.TalkText) io.text(text, 200);
    io.i32s(r.TalkTop);
    for (auto& voice : r.TalkVoice) io.text(voice, 20);
    for (auto& music : r.TalkMusic) io.text(music, 20);
}

template <class Visit, RecordOf<StripFrameSource> R>
void fields(Visit&& v, R& r) {
    v("StripPicture", r.StripPicture);
    v("Texts", r.Texts);
    v("TalkText", r.TalkText);
    v("TalkTop", r.TalkTop);
    v("TalkVoice", r.TalkVoice);
    v("TalkMusic", r.TalkMusic);
}

}  // namespace qf
