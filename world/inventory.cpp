#include "world/inventory.h"

#include <string>

#include "core/error_report.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "world/debug_services.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/object_lookups.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr int kBarSlots = kInvBarWidth / kInvSlotSize;  // 14
constexpr int kSlideStep = 25;
constexpr int kSlidePauseMs = 15;
constexpr int kIconInset = 5;

// The interface sounds of the bar, once on channel 3.
void playBarSound(const char* sample, std::int32_t volume) {
    LoadPackedSound(sample, volume, 0, 3, -1, false, true, false);
}

std::string inventoryItem(std::int32_t ObjectID) { return "cID" + std::to_string(ObjectID); }

// Debug value item 4: the number of entries, the uncounted ones included.
void offerInventoryCount() {
    writeDebugValue(4, [] { return std::to_string(Inventory.count()); });
}

// No drawn entry: the row hidden and the three buttons off.
void hideRow() {
    FrmGame& g = frmGame;
    g.picList.setVisible(false);
    g.btnInvLeft.setEnabled(false);
    g.btnInvRight.setEnabled(false);
    g.btnDeselect.setEnabled(false);
}

// The row shown `drawn` slots wide, with the deselect button on.
void showRow(std::int32_t drawn) {
    FrmGame& g = frmGame;
    g.picList.setVisible(true);
    g.btnDeselect.setEnabled(true);
    g.picList.setWidth(static_cast<float>(drawn) * kInvSlotSize);
}

// The arrows by the row's place: left while slots lie hidden on the left,
// right while they lie hidden on the right.
void setArrowsFor(float left, float width) {
    frmGame.btnInvLeft.setEnabled(left < 0);
    frmGame.btnInvRight.setEnabled(left + width > kInvBarWidth);
}

// After the row changed: up to 14 slots stand at Left 0 without arrows;
// more keep their place and the arrows follow it.
void placeRow(std::int32_t drawn) {
    ui::PictureBox& row = frmGame.picList;
    if (drawn <= kBarSlots) {
        row.setLeft(0);
        frmGame.btnInvLeft.setEnabled(false);
        frmGame.btnInvRight.setEnabled(false);
    } else {
        setArrowsFor(row.left(), row.width());
    }
}

// The slot under the pointer's x on the row, 1-based.
std::int32_t slotAt(float X) { return intDivide(roundHalfEven(X), kInvSlotSize) + 1; }

// Slides the row by `distance` (+ shows slots further left), never past
// either end of the bar.
void scrollRow(int distance) {
    FrmGame& g = frmGame;
    playBarSound("SCROLL.WAV", 32760);
    const int left = static_cast<int>(g.picList.left());
    const int width = static_cast<int>(g.picList.width());
    int target = left + distance;
    const int gap = kInvBarWidth - (target + width);
    if (gap > 0) target += gap;
    if (target > 0) target = 0;
    g.picList.setVisible(true);
    g.btnDeselect.setEnabled(true);
    setArrowsFor(static_cast<float>(target), static_cast<float>(width));
    const int step = target >= left ? kSlideStep : -kSlideStep;
    for (int v = left; step > 0 ? v <= target : v >= target; v += step) {
        g.picList.setLeft(static_cast<float>(v));
        g.picList.refresh();
        ui::sleepMs(kSlidePauseMs);
    }
}

}  // namespace

std::int32_t drawnInventoryCount() {
    std::int32_t drawn = 0;
    for (long p = 1; p <= Inventory.count(); ++p) {
        if (objectAt(GetObjectIDIndex(GetInventoryObjectID(static_cast<std::int32_t>(p)))).InvAtInv == 0) ++drawn;
    }
    return drawn;
}

void deselectAllItems() {
    for (long i = 1; i <= Selections.count(); ++i) DrawInventorySlot(FilterCollectionItem(Selections.item(i)), false);
    while (!Selections.empty()) Selections.remove(1);
}

void AddInventory(std::int32_t ObjectID) {
    ObjectRecord& object = objectAt(GetObjectIDIndex(ObjectID));
    if (object.NoLogPrint == 0) {
        WriteLog("AddInventory:", "Adding Object '" + object.ObjectName + "' to the Inventory");
    }
    std::int32_t drawn = drawnInventoryCount();
    // Behind the drawn entries; the uncounted ones gather behind them,
    // the newest first.
    if (drawn > 0) {
        Inventory.addAfter(inventoryItem(ObjectID), std::nullopt, drawn);
    } else if (!Inventory.empty()) {
        Inventory.addBefore(inventoryItem(ObjectID), std::nullopt, 1);
    } else {
        Inventory.add(inventoryItem(ObjectID));
    }
    object.InInventory = 1;
    drawn = drawnInventoryCount();
    if (drawn == 0) {
        hideRow();
        return;
    }
    showRow(drawn);
    if (object.InvAtInv == 0) DrawInventorySlot(drawn, false);
    placeRow(drawn);
    offerInventoryCount();
}

void RemoveFromInventory(std::int32_t ObjectID) {
    ObjectRecord* object = nullptr;
    IgnoreErrorsUnlessNoErrHandle([&] { object = &objectAt(GetObjectIDIndex(ObjectID)); });
    if (object != nullptr && object->NoLogPrint == 0) {
        IgnoreErrorsUnlessNoErrHandle([&] {
            WriteLog("RemoveFromInventory:", "Removing Object '" + object->ObjectName + "' from the Inventory");
        });
    }
    IgnoreErrorsUnlessNoErrHandle([&] {
        for (long p = 1; p <= Inventory.count(); ++p) {
            if (FilterCollectionItem(Inventory.item(p)) == ObjectID) {
                Inventory.remove(p);
                break;
            }
        }
    });
    if (object != nullptr) object->InInventory = 0;
    // The bar shows every slot unselected from here on, and positions behind
    // the removed one have moved: the selection goes, so that no slot number
    // names another item or a place past the end of the inventory.
    Selections.clear();
    std::int32_t drawn = 0;
    IgnoreErrorsUnlessNoErrHandle([&] { drawn = drawnInventoryCount(); });
    if (drawn == 0) {
        IgnoreErrorsUnlessNoErrHandle(hideRow);
        return;
    }
    IgnoreErrorsUnlessNoErrHandle([&] {
        showRow(drawn);
        for (std::int32_t n = 1; n <= drawn; ++n) DrawInventorySlot(n, false);
    });
    IgnoreErrorsUnlessNoErrHandle([&] {
        ui::PictureBox& row = frmGame.picList;
        const float gap = kInvBarWidth - (row.width() + row.left());
        if (drawn > kBarSlots && gap > 0) row.setLeft(row.left() + gap);
        placeRow(drawn);
    });
    IgnoreErrorsUnlessNoErrHandle(offerInventoryCount);
}

void DrawInventorySlot(std::int32_t Slot, bool Selected) {
    ui::PictureBox& row = frmGame.picList;
    const auto x = static_cast<float>((static_cast<double>(Slot) - 1) * kInvSlotSize);
    IgnoreErrorsAlways([&] { row.paintPicture(Selected ? InvSlotSelectedTile : InvSlotTile, x, 0); });
    IgnoreErrorsAlways([&] {
        const ObjectRecord& object = objectAt(GetObjectIDIndex(GetInventoryObjectID(Slot)));
        row.paintPicture(object.InvPicture, x + kIconInset, kIconInset);
    });
}

std::int32_t GetInventoryObjectID(std::int32_t Position) { return FilterCollectionItem(Inventory.item(Position)); }

void FrmGame::picList_MouseDown(int Button, int, float X, float) {
    const std::int32_t slot = slotAt(X);
    const std::string item = "Idx" + std::to_string(slot);
    if (Button == ui::kLeftButton) {
        playBarSound("INVNTRY.WAV", 32000);
        // A left click on the only selected slot deselects it; any other
        // selects this slot alone.
        if (Selections.count() == 1 && FilterCollectionItem(Selections.item(1)) == slot) {
            DrawInventorySlot(slot, false);
            Selections.remove(1);
            return;
        }
        deselectAllItems();
        Selections.add(item);
        DrawInventorySlot(slot, true);
    } else if (Button == ui::kRightButton) {
        // A right click toggles this slot and keeps the others.
        playBarSound("INVNTRY.WAV", 32000);
        for (long i = 1; i <= Selections.count(); ++i) {
            if (FilterCollectionItem(Selections.item(i)) == slot) {
                DrawInventorySlot(slot, false);
                Selections.remove(i);
                return;
            }
        }
        Selections.add(item);
        DrawInventorySlot(slot, true);
    }
}

void FrmGame::picList_MouseMove(int, int, float X, float Y) {
    SetMouseCursor(1);
    const bool overRow = X >= 0 && X <= picList.width() && Y >= 0 && Y <= picList.height();
    if (!overRow) {
        // Pressed on the row and moved off it.
        if (!lblText.caption().empty()) SetInfoText("");
        return;
    }
    // The row's right edge itself lies past the last slot: nothing changes.
    const std::int32_t slot = slotAt(X);
    if (slot > drawnInventoryCount()) return;
    const std::string name = StripHashSuffix(objectAt(GetObjectIDIndex(GetInventoryObjectID(slot))).ObjectName);
    if (!name.empty() && name != lblText.caption()) SetInfoText(name);
}

void FrmGame::picInv_MouseDown(int, int, float, float) {
    if (!Selections.empty()) playBarSound("INVNTRY.WAV", 32000);
    deselectAllItems();
}

void FrmGame::btnDeselect_Click() {
    playBarSound("BUTTON5.WAV", 32760);
    deselectAllItems();
}

void FrmGame::btnInvLeft_Click() { scrollRow(kInvScrollStep); }

void FrmGame::btnInvRight_Click() { scrollRow(-kInvScrollStep); }

}  // namespace qf
