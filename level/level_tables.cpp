/*
 * Defines the level tables, counts and collections that level/level_tables.h declares, together
 * with the functions that empty them. Each per-table reset puts a default-constructed record into
 * every slot and zeroes that table's count. resetLevelTables runs all five of those resets, then
 * clears the five collections and CurrentScreen.
 */
#include "level/level_tables.h"

namespace qf {

Table<ObjectRecord, kObjectSlots> Objects;
std::int16_t ObjectCount = 0;
Collection<std::string> ObjectsCollection;

Table<ScreenRecord, kScreenSlots> Screens;
Table<std::string, kScreenSlots> ScreenFiles;
std::uint8_t ScreenCount = 0;

Table<ViewScreenRecord, kViewScreenSlots> ViewScreens;
Table<std::string, kViewScreenSlots> ViewScreenFiles;
std::uint8_t ViewScreenCount = 0;

Table<Table<ScriptItem, kScriptItemSlots>, kScriptSlots> Scripts;
// The empty braces start every script's line count at 0, and StripFrameCounts below is set up the
// same way.
Table<std::uint8_t, kScriptSlots> ScriptLineCounts{};
Table<std::string, kScriptSlots> ScriptFiles;
std::uint8_t ScriptCount = 0;

Table<Table<StripFrame, kStripPageSlots>, kStripSlots> Strips;
Table<std::string, kStripSlots> StripFiles;
std::uint8_t StripCount = 0;
Table<std::uint8_t, kStripSlots> StripFrameCounts{};

Table<StripFrame, kStripPageSlots> CurrentStrip;
std::uint8_t CurrentStripCount = 0;

ScreenRecord CurrentScreen;
ScreenRecord RootScreen;

Collection<std::string> Inventory;
Collection<std::string> Selections;
Collection<std::string> TimerConnections;
Collection<std::int32_t> SpeechesConnections;

namespace {

// Works on any range of slots. Nested tables are handled by the callers, which loop over the outer
// table and call this once for each inner table.
template <class Array>
void resetAll(Array& slots) {
    for (auto& slot : slots) slot = {};
}

}  // namespace

void resetObjectTable() {
    resetAll(Objects);
    ObjectCount = 0;
}

void resetScreenTable() {
    resetAll(Screens);
    ScreenCount = 0;
}

void resetViewScreenTable() {
    resetAll(ViewScreens);
    ViewScreenCount = 0;
}

void resetStripTable() {
    // Strips is a table of tables, so each strip's page table is reset in turn; every page of
    // every strip is cleared, and resetScriptTable does the same for every script item.
    for (auto& strip : Strips) resetAll(strip);
    StripCount = 0;
}

void resetScriptTable() {
    for (auto& script : Scripts) resetAll(script);
    ScriptCount = 0;
}

void resetLevelTables() {
    resetObjectTable();
    resetScreenTable();
    resetViewScreenTable();
    resetStripTable();
    resetScriptTable();
    ObjectsCollection.clear();
    Inventory.clear();
    Selections.clear();
    TimerConnections.clear();
    SpeechesConnections.clear();
    CurrentScreen = {};
}

}  // namespace qf
