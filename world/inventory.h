// The inventory: the carried objects (Inventory, in bar order) and the
// selected slots (Selections), and the inventory bar that shows them as a
// row of 50-pixel slots.
#pragma once

#include <cstdint>

namespace qf {

// Puts the object into the inventory, drawn entries ahead of the uncounted
// ones (InvAtInv), and updates the bar.
void AddInventory(std::int32_t ObjectID);
// Takes the first entry of the object out of the inventory and rebuilds
// the bar. Errors ignored unless "-NOERRHANDLE".
void RemoveFromInventory(std::int32_t ObjectID);
// Paints slot `Slot` (1-based) with the selected or the plain tile and the
// object's icon. Errors skipped.
void DrawInventorySlot(std::int32_t Slot, bool Selected);
// The ObjectID at a 1-based position of Inventory; a position without an
// entry raises the collection's error.
std::int32_t GetInventoryObjectID(std::int32_t Position);

}  // namespace qf
