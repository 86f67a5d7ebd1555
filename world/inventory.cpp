#include "world/inventory.h"

#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "world/frm_game.h"

namespace qf {

// Filled in with the inventory.
void AddInventory(std::int32_t) {}
// Filled in with the inventory.
void RemoveFromInventory(std::int32_t) {}
// Filled in with the inventory bar.
void DrawInventorySlot(std::int32_t, bool) {}

std::int32_t GetInventoryObjectID(std::int32_t Position) { return FilterCollectionItem(Inventory.item(Position)); }

// Filled in with the inventory bar's handlers.
void FrmGame::picList_MouseDown(int, int, float, float) {}
void FrmGame::picList_MouseMove(int, int, float, float) {}
void FrmGame::picInv_MouseDown(int, int, float, float) {}
void FrmGame::btnDeselect_Click() {}
void FrmGame::btnInvLeft_Click() {}
void FrmGame::btnInvRight_Click() {}

}  // namespace qf
