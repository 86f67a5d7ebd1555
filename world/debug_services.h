// What the world calls of the debug windows (debug/ defines these): the
// windows that the game window's first showing and its hidden buttons
// open, and the value window's live values.
#pragma once

#include <cstdint>
#include <string>

namespace qf::ui {
class Form;
}  // namespace qf::ui

namespace qf {

// Each shows its window modeless, owned by `owner`: the log window frmLog
// (with "-DEBUG"), and the windows of the debug buttons btnAction
// (frmActie), btnAddInv (frmAddInv), btnData (frmData) and btnObjects
// (frmObjects).
void showLogWindow(ui::Form& owner);
void showActionWindow(ui::Form& owner);
void showAddInventoryWindow(ui::Form& owner);
void showValueWindow(ui::Form& owner);
void showCollectionsWindow(ui::Form& owner);

// Whether the value window is open with value item `item` (0 to 8) chosen.
bool debugValueWanted(int item);
// Shows `text` as the value of the chosen item; with repaintNow the value
// label is repainted at once.
void showDebugValue(const std::string& text, bool repaintNow);

// The value of an ID pair: the object's ObjectID, ", " and its index in
// Objects (object 12 at index 5 gives "12, 5").
inline std::string idPair(std::int32_t ObjectID, std::int32_t ObjIndex) {
    return std::to_string(ObjectID) + ", " + std::to_string(ObjIndex);
}

// Offers value item `item`: when the value window shows that item, the
// text that `value()` makes becomes its value (nothing is formatted
// otherwise).
template <class MakeText>
void writeDebugValue(int item, MakeText&& value, bool repaintNow = false) {
    if (debugValueWanted(item)) showDebugValue(value(), repaintNow);
}

}  // namespace qf
