// The inventory: the carried objects (Inventory, in bar order) and the
// selected slots (Selections), and the inventory bar that shows them as a
// row of 50-pixel slots in picList, scrolled inside picInv.
//
// Entries of objects with InvAtInv set are carried but neither counted
// nor drawn; AddInventory keeps them behind every drawn entry, so slot n
// of the bar shows the entry at position n.
#pragma once

#include <cstdint>

namespace qf {

// The bar's geometry: slots of 50 pixels, 14 of them on the 700-pixel bar;
// a scroll arrow moves the row by 250 pixels, 25 at a time.
inline constexpr int kInvSlotSize = 50;
inline constexpr int kInvBarWidth = 700;
inline constexpr int kInvScrollStep = 250;

// Puts the object into the inventory, drawn entries ahead of the uncounted
// ones (InvAtInv), and updates the bar.
void AddInventory(std::int32_t ObjectID);
// Takes the first entry of the object out of the inventory and rebuilds
// the bar with every slot unselected. The selection is emptied with it:
// the positions behind the removed entry have moved, so the slot numbers
// it held no longer name what the player chose. Errors ignored unless
// "-NOERRHANDLE".
void RemoveFromInventory(std::int32_t ObjectID);
// Paints slot `Slot` (1-based) with the selected or the plain tile and the
// object's icon. Errors skipped.
void DrawInventorySlot(std::int32_t Slot, bool Selected);
// The ObjectID at a 1-based position of Inventory; a position without an
// entry raises the collection's error.
std::int32_t GetInventoryObjectID(std::int32_t Position);

// The number of drawn entries (InvAtInv 0) of Inventory.
std::int32_t drawnInventoryCount();
// Every selected slot drawn unselected, in the order of Selections, and
// Selections emptied; no sound.
void deselectAllItems();

}  // namespace qf
