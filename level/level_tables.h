// The compiled data of the running level: the object, screen, view-screen,
// script and strip tables with their name lists and counts, the screen on
// view, and the level's collections. The level loaders fill them, the world
// reads and changes them, and resetLevelTables() empties them as the level
// teardown does.
//
// The arrays have the game's fixed sizes. Where an index comes from data
// (a count or a slot read from a file or a saved game), use .at(), which
// raises the runtime's error 9 for an index outside the array.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/object_record.h"
#include "level/screen_record.h"
#include "level/script_record.h"
#include "platform/runtime/collection.h"

namespace qf {

inline constexpr int kObjectSlots = 301;  // Objects(0 to 300)
inline constexpr int kScreenSlots = 50;
inline constexpr int kViewScreenSlots = 50;
inline constexpr int kScriptSlots = 10;
inline constexpr int kScriptItemSlots = 50;
inline constexpr int kStripSlots = 10;
inline constexpr int kStripPageSlots = 50;

template <class T, std::size_t N>
using Table = std::array<T, N>;

// Objects: slot k holds the object of record k + 2 of OBJECTS.DAT (record
// k + 6 of a saved game); slots from ObjectCount on are empty records.
extern Table<ObjectRecord, kObjectSlots> Objects;
extern std::int16_t ObjectCount;
// Key "cID" & ObjectID, item "Obj" & slot.
extern Collection<std::string> ObjectsCollection;

// Screens in the order of the folder listing; ScreenFiles holds each
// slot's .SCN file name as listed.
extern Table<ScreenRecord, kScreenSlots> Screens;
extern Table<std::string, kScreenSlots> ScreenFiles;
extern std::uint8_t ScreenCount;

// View screens in the order objects first name them; ViewScreenFiles holds
// the upper-cased .VFL names.
extern Table<ViewScreenRecord, kViewScreenSlots> ViewScreens;
extern Table<std::string, kViewScreenSlots> ViewScreenFiles;
extern std::uint8_t ViewScreenCount;

// Scripts(script, item): item j of a script is record j + 2 of its file.
extern Table<Table<ScriptItem, kScriptItemSlots>, kScriptSlots> Scripts;
extern Table<std::uint8_t, kScriptSlots> ScriptLineCounts;
extern Table<std::string, kScriptSlots> ScriptFiles;
extern std::uint8_t ScriptCount;

// The end strip's file.
inline constexpr const char* kEndStripFile = "ENDDEEL.STR";
// Strips(strip, page), the end strip among them (kEndStripFile).
extern Table<Table<StripFrame, kStripPageSlots>, kStripSlots> Strips;
extern Table<std::string, kStripSlots> StripFiles;
extern std::uint8_t StripCount;
extern Table<std::uint8_t, kStripSlots> StripFrameCounts;

// The strip the strip player shows.
extern Table<StripFrame, kStripPageSlots> CurrentStrip;
extern std::uint8_t CurrentStripCount;

// The screen on view (while a view screen is open, that view screen in
// screen form) and the screen under an open view screen.
extern ScreenRecord CurrentScreen;
extern ScreenRecord RootScreen;

// The carried objects in bar order ("cID" items without keys), the selected
// inventory slots, the objects the main tick counts down, and the speech
// lengths in milliseconds under the upper-cased speech name.
extern Collection<std::string> Inventory;
extern Collection<std::string> Selections;
extern Collection<std::string> TimerConnections;
extern Collection<std::int32_t> SpeechesConnections;

// Each table's slots reset to empty records and its count set to 0 (the
// name lists and per-slot counts that go with them stay).
void resetObjectTable();
void resetScreenTable();
void resetViewScreenTable();
void resetStripTable();
void resetScriptTable();

// Empties what the level teardown empties: every slot of Objects, Screens,
// ViewScreens, Strips and Scripts, their counts, the five collections and
// CurrentScreen. RootScreen, the name lists, the per-slot counts and
// CurrentStrip stay as they are.
void resetLevelTables();

}  // namespace qf
