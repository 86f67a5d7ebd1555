// The screen files of a level. A .SCN file holds one ScreenSource in the
// first 1261 bytes of its 1600-byte record 1 (a name that begins with "#"
// marks the start screen); a .VFL file holds one ViewScreenSource in the
// first 341 bytes of its 350-byte record 1. A saved game stores its current
// and root screen as ScreenSource records too (saved_game_format.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/record_codec.h"

namespace qf {

inline constexpr std::size_t kScreenRecordLength = 1600;
inline constexpr std::size_t kScreenSourceLength = 1261;
inline constexpr std::size_t kScreenSourceSlots = 50;
inline constexpr std::size_t kViewScreenRecordLength = 350;
inline constexpr std::size_t kViewScreenSourceLength = 341;
inline constexpr std::size_t kViewScreenSourceSlots = 16;

// Texts hold the file's bytes, fill characters included.
struct ScreenSource {
    std::string Background;                                       //    0  text 20
    std::uint8_t Objects = 0;                                     //   20  Byte, 0 to 50
    std::array<std::int32_t, kScreenSourceSlots> ObjectID{};      //   21  50 x Long
    std::array<std::int32_t, kScreenSourceSlots> ObjectX{};       //  221
    std::array<std::int32_t, kScreenSourceSlots> ObjectY{};       //  421
    std::array<std::int32_t, kScreenSourceSlots> ObjectWidth{};   //  621
    std::array<std::int32_t, kScreenSourceSlots> ObjectHeight{};  //  821
    std::array<std::int32_t, kScreenSourceSlots> ObjectReserved{};// 1021
    std::string StepSound1;                                       // 1221  text 20
    std::string StepSound2;                                       // 1241  text 20

    bool operator==(const ScreenSource&) const = default;
};

struct ViewScreenSource {
    std::string Background;                                           //   0  text 20
    std::uint8_t Objects = 0;                                         //  20  Byte, 0 to 16
    std::array<std::int32_t, kViewScreenSourceSlots> ObjectID{};      //  21  16 x Long
    std::array<std::int32_t, kViewScreenSourceSlots> ObjectX{};       //  85
    std::array<std::int32_t, kViewScreenSourceSlots> ObjectY{};       // 149
    std::array<std::int32_t, kViewScreenSourceSlots> ObjectWidth{};   // 213
    std::array<std::int32_t, kViewScreenSourceSlots> ObjectHeight{};  // 277

    bool operator==(const ViewScreenSource&) const = default;
};

template <class Io, RecordOf<ScreenSource> R>
void codec(Io& io, R& r) {
    io.text(r.Background, 20);
    io.u8(r.Objects);
    io.i32s(r.ObjectID);
    io.i32s(r.ObjectX);
    io.i32s(r.ObjectY);
    io.i32s(r.ObjectWidth);
    io.i32s(r.ObjectHeight);
    io.i32s(r.ObjectReserved);
    io.text(r.StepSound1, 20);
    io.text(r.StepSound2, 20);
}

template <class Visit, RecordOf<ScreenSource> R>
void fields(Visit&& v, R& r) {
    v("Background", r.Background);
    v("Objects", r.Objects);
    v("ObjectID", r.ObjectID);
    v("ObjectX", r.ObjectX);
    v("ObjectY", r.ObjectY);
    v("ObjectWidth", r.ObjectWidth);
    v("ObjectHeight", r.ObjectHeight);
    v("ObjectReserved", r.ObjectReserved);
    v("StepSound1", r.StepSound1);
    v("StepSound2", r.StepSound2);
}

template <class Io, RecordOf<ViewScreenSource> R>
void codec(Io& io, R& r) {
    io.text(r.Background, 20);
    io.u8(r.Objects);
    io.i32s(r.ObjectID);
    io.i32s(r.ObjectX);
    io.i32s(r.ObjectY);
    io.i32s(r.ObjectWidth);
    io.i32s(r.ObjectHeight);
}

template <class Visit, RecordOf<ViewScreenSource> R>
void fields(Visit&& v, R& r) {
    v("Background", r.Background);
    v("Objects", r.Objects);
    v("ObjectID", r.ObjectID);
    v("ObjectX", r.ObjectX);
    v("ObjectY", r.ObjectY);
    v("ObjectWidth", r.ObjectWidth);
    v("ObjectHeight", r.ObjectHeight);
}

}  // namespace qf
