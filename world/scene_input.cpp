// The pointer on the scene and on the player sprite: a left click on the
// scene raises an object, runs its click effect, walks the player or has
// the player say that the selected items are no use there; another button
// deselects the items. A click on the player uses one selected item on the
// player. Moves name what lies under the pointer on the info line and set
// the cursor. Where the sprite is transparent, its clicks and moves pass
// through to the scene.
#include <string>

#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/reading_context.h"
#include "platform/ui/input.h"
#include "world/conversations.h"
#include "world/debug_services.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_actions.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr std::int32_t kCursorArrow = 1;
constexpr std::int32_t kCursorOverPlayerWithItems = 8;
constexpr std::int32_t kCursorOverObjectWithItems = 10;
constexpr std::int32_t kTransparent = 0xFFFFFF;

bool itemsSelected() { return !Selections.empty(); }

// A text field of the object that counts as blank when only fill is left.
std::string fieldText(const std::string& field) { return TrimBlanks(TrimFixedString(field)); }

// The player walks to a floor point or an object; it faces left when the
// target lies at or left of where it stands.
std::int16_t facingTowards(std::int32_t target) {
    return frmGame.picPlayer.left() >= static_cast<float>(target) ? kTrue : kFalse;
}

// The close-up named by an item's ViewObjectFile, shown when the level has
// it.
void showItemCloseUp(const ObjectRecord& item) {
    const std::int32_t view = findViewScreen(TrimFixedString(item.ViewObjectFile));
    if (view >= 0) ShowViewScreen(ViewScreens[static_cast<std::size_t>(view)]);
}

// One selected item used on the player: its close-up (with its sound), or
// its spoken description, or a remark that there is nothing to see.
void useItemOnPlayer() {
    const std::int32_t id = GetInventoryObjectID(FilterCollectionItem(Selections.item(1)));
    const std::int32_t idx = GetObjectIDIndex(id);
    const ObjectRecord& item = objectAt(idx);
    // The close-up and its text are read from the item's record.
    const ReadingFile where(item.origin);
    const std::string text = TrimFixedString(item.ViewObjectText);
    if (!fieldText(item.ViewObjectFile).empty()) {
        if (!TrimBlanks(text).empty()) {
            const ReadingRecordField field(item.origin, "ViewObjectText");
            LoadPackedSound(text, 30000, 0, 3, idx, false, true, false, item.NoLogPrint);
        }
        const ReadingRecordField field(item.origin, "ViewObjectFile");
        showItemCloseUp(item);
    } else if (!TrimBlanks(text).empty()) {
        const ReadingRecordField field(item.origin, "ViewObjectText");
        sayRemark(text);
    } else {
        sayRemark(randomRemark(NoViewRemarks, NoViewRemarkCount));
    }
}

}  // namespace

std::int32_t FrmGame::GetPointedObject(float X, float Y) {
    checkRange(CurrentScreen.Objects, 0, kScreenObjectSlots);
    for (int s = CurrentScreen.Objects - 1; s >= 0; --s) {
        const auto i = static_cast<std::size_t>(s);
        const ObjectRecord& object = objectAt(slotObjectIndex(s));
        const double left = CurrentScreen.ObjectX[i];
        const double top = CurrentScreen.ObjectY[i];
        if (object.Visible == 1 && X >= left && X <= left + CurrentScreen.ObjectWidth[i] && Y >= top &&
            Y <= top + CurrentScreen.ObjectHeight[i]) {
            return s;
        }
    }
    return -1;
}

void FrmGame::picScreen_MouseDown(int Button, int, float X, float Y) {
    if (GameRunning == 0) return;
    if (InScriptSeq != 0) EndScriptSeq();
    if (Button != ui::kLeftButton) {
        picInv_MouseDown(ui::kLeftButton, 0, 1, 1);
        return;
    }
    const std::int32_t s = GetPointedObject(X, Y);
    if (s < 0) {
        if (itemsSelected()) {
            picInv_MouseDown(ui::kLeftButton, 0, 1, 1);
            PlayerAnimation(2, PlayerDirection, 0, -1);
        } else {
            WalkTargetX = cLng(X - static_cast<double>(PlayerWidth / 2));
            PlayerAnimation(0, facingTowards(WalkTargetX), kEventNone, -1);
        }
        SetInfoText("");
        return;
    }
    const std::int32_t idx = slotObjectIndex(s);
    const ObjectRecord& object = objectAt(idx);
    if (!itemsSelected()) {
        if (object.RaiseAction == 1) RaiseObject(idx);
        if (object.Effect != 1 && object.Effect != 4) return;
        if (object.WalkTo < 4 && object.WalkTo != 2) {
            EffectObject(idx);
        } else if (!walkToObject(idx, WalkTarget::Centred, kEventEffect)) {
            EffectObject(idx);
        }
        return;
    }
    if (object.RaiseAction == 2) {
        RaiseObject(idx);
    } else if (object.WalkTo < 5 && object.WalkTo != 3) {
        sayRemark(randomRemark(ImpossibleRemarks, ImpossibleRemarkCount));
        deselectAllItems();
    } else if (!walkToObject(idx, WalkTarget::Centred, kEventRaiseFailed)) {
        RaiseObjectInvComp(idx);
    }
}

void FrmGame::picScreen_MouseMove(int, int, float X, float Y) {
    if (GameRunning == 0) return;
    const std::int32_t s = GetPointedObject(X, Y);
    writeDebugValue(8, [&] { return cStr(X) + ", " + cStr(Y); });
    if (s > -1) {
        const ObjectRecord& object = objectAt(slotObjectIndex(s));
        const std::string name = StripHashSuffix(TrimFixedString(object.ObjectName));
        if (name != lblText.caption()) SetInfoText(name);
        if (itemsSelected()) {
            SetMouseCursor(kCursorOverObjectWithItems);
        } else if (GetMouseCursor() != object.MousePointer && object.MousePointer != kCursorKeep) {
            // The cursor is read from the object's record.
            const ReadingRecordField field(object.origin, "MousePointer");
            SetObjectCursor(object.MousePointer);
        }
        return;
    }
    if (GetMouseCursor() != kCursorArrow) SetMouseCursor(kCursorArrow);
    if (!lblText.caption().empty()) SetInfoText("");
}

void FrmGame::picPlayer_MouseDown(int Button, int Shift, float X, float Y) {
    if (GameRunning == 0) return;
    if (InScriptSeq != 0) EndScriptSeq();
    if (picAniCreate.point(X, Y) == kTransparent) {
        picScreen_MouseDown(Button, Shift, picPlayer.left() + X, picPlayer.top() + Y);
        return;
    }
    if (Selections.count() == 1) {
        useItemOnPlayer();
    } else if (Selections.count() > 1) {
        sayRemark(randomRemark(NoViewRemarks, NoViewRemarkCount));
    }
    if (itemsSelected()) deselectAllItems();
}

void FrmGame::picPlayer_MouseMove(int Button, int Shift, float X, float Y) {
    if (GameRunning == 0) return;
    if (picAniCreate.point(X, Y) == kTransparent) {
        picScreen_MouseMove(Button, Shift, picPlayer.left() + X, picPlayer.top() + Y);
        return;
    }
    checkRange(GameSequence, 0, static_cast<long long>(CharacterNames.size()) - 1);
    const std::string& name = CharacterNames[static_cast<std::size_t>(GameSequence)];
    if (lblText.caption() != name) SetInfoText(name);
    SetMouseCursor(itemsSelected() ? kCursorOverPlayerWithItems : kCursorArrow);
}

}  // namespace qf
