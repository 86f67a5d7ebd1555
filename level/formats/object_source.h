// OBJECTS.DAT, the objects of a level: records of 1200 bytes; record 1
// begins with the object count N (32-bit signed), records 2 to N + 1 hold
// one ObjectSource each in their first 725 bytes. A saved game stores its
// objects in the same layout (saved_game_format.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/record_codec.h"

namespace qf {

// A record is 1200 bytes although the fields end at 725, so the last 475 bytes of each record are
// filler.
inline constexpr std::size_t kObjectsRecordLength = 1200;
// This is the sum of the codec's widths: ViewObjectText begins at 625 and is 100 bytes wide, so it
// ends at 725.
inline constexpr std::size_t kObjectSourceLength = 725;
// Twenty names of 20 bytes take 400 bytes, from 36 up to 436, where ImageDelay begins.
inline constexpr std::size_t kObjectImageFiles = 20;
// Ten 2-byte Integers take 20 bytes, from 440 up to 460, where RaiseDelay begins.
inline constexpr std::size_t kObjectRaiseData = 10;

// Texts hold the file's bytes, fill characters (blanks or NULs) included.
struct ObjectSource {
    std::string ObjectName;                                   //   0  text 30
    std::int32_t ObjectID = 0;                                //  30  Long
    std::uint8_t IsRect = 0;                                  //  34  Byte
    std::uint8_t Images = 0;                                  //  35  Byte, 0 to 20
    std::array<std::string, kObjectImageFiles> ImageFile{};   //  36  20 x text 20
    std::uint8_t ImageDelay = 0;                              // 436
    std::uint8_t Visible = 0;                                 // 437
    std::uint8_t RaiseAction = 0;                             // 438
    std::uint8_t RaiseDatas = 0;                              // 439
    std::array<std::int16_t, kObjectRaiseData> RaiseData{};   // 440  10 x Integer
    std::uint8_t RaiseDelay = 0;                              // 460
    std::uint8_t NoAddToInventory = 0;                        // 461
    // The Longs lie at unaligned offsets (462 and 467), so the record has no padding and only the
    // codec's order fixes where each field lies.
    std::int32_t ActivateObject = 0;                          // 462  Long
    std::uint8_t UseRaiseInfo = 0;                            // 466
    std::int32_t ActivateTimedObject = 0;                     // 467  Long
    std::uint8_t ActivateTime = 0;                            // 471
    std::uint8_t Action = 0;                                  // 472
    std::string ActionData;                                   // 473  text 20
    std::uint8_t Effect = 0;                                  // 493
    std::string EffectData;                                   // 494  text 100
    std::uint8_t Enabled = 0;                                 // 594
    std::uint8_t LoseAtUse = 0;                               // 595
    std::uint8_t WalkTo = 0;                                  // 596
    std::uint8_t MousePointer = 0;                            // 597
    std::uint8_t InvAtInv = 0;                                // 598
    std::uint8_t NoLogPrint = 0;                              // 599
    std::uint8_t ActivateCount = 0;                           // 600
    std::uint8_t ImageCount = 0;                              // 601
    std::uint8_t ImageNum = 0;                                // 602
    std::uint8_t RaiseCount = 0;                              // 603
    std::uint8_t WalkInFront = 0;                             // 604
    std::string ViewObjectFile;                               // 605  text 20
    std::string ViewObjectText;                               // 625  text 100

    // Every member is compared, text fill characters included, so two objects that differ only in
    // padding blanks or NULs are unequal.
    bool operator==(const ObjectSource&) const = default;
};

// The order of these calls is the record layout: each call takes the width it is given, so moving
// a call or changing a width shifts every later field's offset.
template <class Io, RecordOf<ObjectSource> R>
void codec(Io& io, R& r) {
    // Thirty bytes put ObjectID at 30 and IsRect at 34.
    io.text(r.ObjectName, 30);
    io.i32(r.ObjectID);
    io.u8(r.IsRect);
    io.u8(r.Images);
    // All 20 names are coded whatever Images says, in array order.
    for (auto& name : r.ImageFile) io.text(name, 20);
    io.u8(r.ImageDelay);
    io.u8(r.Visible);
    io.u8(r.RaiseAction);
    io.u8(r.RaiseDatas);
    // The whole array is taken at once: 10 x 2 bytes from 440.
    io.i16s(r.RaiseData);
    io.u8(r.RaiseDelay);
    io.u8(r.NoAddToInventory);
    io.i32(r.ActivateObject);
    io.u8(r.UseRaiseInfo);
    io.i32(r.ActivateTimedObject);
    io.u8(r.ActivateTime);
    io.u8(r.Action);
    io.text(r.ActionData, 20);
    io.u8(r.Effect);
    // One hundred bytes from 494 put Enabled at 594.
    io.text(r.EffectData, 100);
    io.u8(r.Enabled);
    io.u8(r.LoseAtUse);
    io.u8(r.WalkTo);
    io.u8(r.MousePointer);
    io.u8(r.InvAtInv);
    io.u8(r.NoLogPrint);
    io.u8(r.ActivateCount);
    io.u8(r.ImageCount);
    io.u8(r.ImageNum);
    io.u8(r.RaiseCount);
    io.u8(r.WalkInFront);
    io.text(r.ViewObjectFile, 20);
    // The last field ends at 625 + 100 = 725, which is kObjectSourceLength.
    io.text(r.ViewObjectText, 100);
}

// Each member is visited with its name, in the codec's order. A member added to ObjectSource needs
// a line here as well as in codec, or visitors never see it.
template <class Visit, RecordOf<ObjectSource> R>
void fields(Visit&& v, R& r) {
    v("ObjectName", r.ObjectName);
    v("ObjectID", r.ObjectID);
    v("IsRect", r.IsRect);
    v("Images", r.Images);
    // Arrays are passed whole, so a visitor must accept std::array as well as integers and
    // strings.
    v("ImageFile", r.ImageFile);
    v("ImageDelay", r.ImageDelay);
    v("Visible", r.Visible);
    v("RaiseAction", r.RaiseAction);
    v("RaiseDatas", r.RaiseDatas);
    v("RaiseData", r.RaiseData);
    v("RaiseDelay", r.RaiseDelay);
    v("NoAddToInventory", r.NoAddToInventory);
    v("ActivateObject", r.ActivateObject);
    v("UseRaiseInfo", r.UseRaiseInfo);
    v("ActivateTimedObject", r.ActivateTimedObject);
    v("ActivateTime", r.ActivateTime);
    v("Action", r.Action);
    v("ActionData", r.ActionData);
    v("Effect", r.Effect);
    v("EffectData", r.EffectData);
    v("Enabled", r.Enabled);
    v("LoseAtUse", r.LoseAtUse);
    v("WalkTo", r.WalkTo);
    v("MousePointer", r.MousePointer);
    v("InvAtInv", r.InvAtInv);
    v("NoLogPrint", r.NoLogPrint);
    v("ActivateCount", r.ActivateCount);
    v("ImageCount", r.ImageCount);
    v("ImageNum", r.ImageNum);
    v("RaiseCount", r.RaiseCount);
    v("WalkInFront", r.WalkInFront);
    v("ViewObjectFile", r.ViewObjectFile);
    v("ViewObjectText", r.ViewObjectText);
}

}  // namespace qf
