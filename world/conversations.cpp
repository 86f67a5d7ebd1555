#include "world/conversations.h"

#include <array>
#include <string>

#include "core/error_report.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "level/compile_context.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "platform/runtime/error.h"
#include "platform/runtime/reading_context.h"
#include "platform/ui/application.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/object_actions.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/player_frame.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {

namespace {

// The item actions (numbered apart from the object actions).
enum ItemAction : std::uint8_t {
    kItemRemoveInv = 1,
    kItemAddInv = 2,
    kItemShow = 3,
    kItemHide = 4,
    kItemView = kItemActionView,
    kItemEnable = 7,
    kItemDisable = 8,
    kItemEnd = 10,
};

constexpr std::uint8_t kStandAnimation = 2;
constexpr std::uint8_t kTalkAnimation = 4;

// The choice box slides in from below the window: its tops, and the pause
// between two of them.
constexpr float kBoxTopHidden = 600;
constexpr float kBoxTopFirst = 500;
constexpr float kBoxTopSecond = 450;
constexpr float kBoxTopShown = 420;
constexpr int kSlideStepMs = 150;
constexpr int kMusicStepMs = 80;

constexpr ui::Color kArrowPressedColor = gameColor(238, 223, 217);

// The steps of conversations taken so far in this run: a step that sees
// the count move while its item's links run knows that another
// conversation has begun inside them.
std::uint64_t stepsTaken = 0;

// The panels that a conversation keeps disabled.
std::array<ui::Control*, 5> conversationPanels() {
    FrmGame& g = frmGame;
    return {&g.picScreen, &g.picPlayer, &g.picInv, &g.picBar1, &g.picBar2};
}

// A count of a script item checked against the list it counts.
int checkedCount(std::uint8_t count, std::size_t size, const char* countName) {
    if (count > 0) checkListIndex(count - 1, static_cast<long long>(size), countName, count);
    return count;
}

const ScriptItem& scriptItem(std::int32_t Script, std::int32_t Item) {
    checkRange(Script, 0, kScriptSlots - 1);
    checkRange(Item, 0, kScriptItemSlots - 1);
    return Scripts[static_cast<std::size_t>(Script)][static_cast<std::size_t>(Item)];
}

// A line of an item as Say takes it: fill and blanks cut; "" is blank.
std::string lineText(const std::string& field) { return TrimBlanks(TrimFixedString(field)); }

// Whether the inventory holds an entry of the ObjectID.
bool carried(std::int32_t ObjectID) {
    for (long j = 1; j <= Inventory.count(); ++j) {
        if (FilterCollectionItem(Inventory.item(j)) == ObjectID) return true;
    }
    return false;
}

// Whether an item is offered: every required object carried, no excluded
// one.
bool offered(const ScriptItem& item) {
    const int reqs = checkedCount(item.ObjectReqs, item.ObjectReq.size(), "ObjectReqs");
    for (int r = 0; r < reqs; ++r) {
        if (!carried(item.ObjectReq[static_cast<std::size_t>(r)])) return false;
    }
    const int nots = checkedCount(item.ObjectNots, item.ObjectNot.size(), "ObjectNots");
    for (int r = 0; r < nots; ++r) {
        if (carried(item.ObjectNot[static_cast<std::size_t>(r)])) return false;
    }
    return true;
}

// The partner's slot on the shown screen and the way the player faces it
// (kTrue: left). A partner that the shown screen does not hold has no slot
// (-1): it is not drawn, and the player keeps facing as it does.
struct PartnerPlace {
    std::int32_t Slot = -1;
    std::int16_t Facing = 0;
};

PartnerPlace partnerPlace() {
    PartnerPlace place;
    place.Facing = PlayerDirection;
    if (ScriptSeqObject < 0) return place;
    place.Slot = GetDrawnSlot(objectAt(ScriptSeqObject).ObjectID);
    if (place.Slot < 0) return place;
    const auto s = static_cast<std::size_t>(place.Slot);
    const long long partnerCentre =
        static_cast<long long>(CurrentScreen.ObjectX[s]) + CurrentScreen.ObjectWidth[s] / 2;
    const double playerCentre = frmGame.picPlayer.left() + PlayerWidth / 2;
    place.Facing = toFlag(static_cast<double>(partnerCentre) < playerCentre);
    return place;
}

// The partner drawn again with frame `frame` (frame 0 when it has no such
// frame); a hot spot is never drawn.
void drawPartner(const PartnerPlace& place, std::int32_t frame) {
    if (place.Slot < 0) return;
    const ObjectRecord& partner = objectAt(ScriptSeqObject);
    if (partner.IsRect != 0) return;
    UndrawObject(place.Slot);
    DrawObject(place.Slot, frame > partner.Images - 1 ? 0 : frame);
}

// The player stands towards the partner with the standing frame drawn at
// once; for these two calls no conversation runs, so that the sprite is
// drawn although a partner line may be spoken.
void standTowards(const PartnerPlace& place) {
    InScriptSeq = 0;
    PlayerAnimation(kStandAnimation, place.Facing, 0, -1);
    std::uint8_t animation = kStandAnimation;
    std::uint8_t frame = 1;
    SetAnimationFrame(animation, frame);
    InScriptSeq = kTrue;
}

// Step 3: the next non-blank line of the current item is spoken; false
// when the item's lines are done.
bool speakNextLine(const ScriptItem& item, const PartnerPlace& place) {
    const ReadingFile where(item.origin);
    for (;;) {
        if (PartnerLineIndex == -1) {
            const int k = PlayerLineIndex + 1;
            PlayerLineIndex = -1;
            PartnerLineIndex = static_cast<std::int16_t>(k);
            if (k > kScriptLinePairs - 1) return false;
            checkRange(k, 0, kScriptLinePairs - 1);
            const ReadingField field("ObjText", k);
            const std::string line = lineText(item.ObjText[static_cast<std::size_t>(k)]);
            if (line.empty()) continue;
            Say(line);
            standTowards(place);
            return true;
        }
        checkRange(PartnerLineIndex, 0, kScriptLinePairs - 1);
        PlayerLineIndex = PartnerLineIndex;
        PartnerLineIndex = -1;
        const ReadingField field("UserText", PlayerLineIndex);
        const std::string line = lineText(item.UserText[static_cast<std::size_t>(PlayerLineIndex)]);
        if (line.empty()) continue;
        Say(line);
        drawPartner(place, 1);
        PlayerAnimation(kTalkAnimation, place.Facing, 0, -1);
        return true;
    }
}

// Fills lstItems: the choices sorted by their display text (without regard
// to case; equal texts in the order offered), the one marked last after
// them; then slides the box in.
void showChoiceBox(const ScriptChoices& choices) {
    FrmGame& g = frmGame;
    g.lstItems.clear();
    g.lstSort.clear();
    for (std::size_t e = 0; e < choices.Entries.size(); ++e) {
        if (static_cast<int>(e) == choices.Last) continue;
        g.lstSort.addItem(StripHashSuffix(choices.Entries[e].Text));
        g.lstSort.setItemData(g.lstSort.newIndex(), choices.Entries[e].Item);
    }
    for (int i = 0; i < g.lstSort.listCount(); ++i) {
        g.lstItems.addItem(g.lstSort.list(i));
        g.lstItems.setItemData(g.lstItems.newIndex(), g.lstSort.itemData(i));
    }
    if (choices.Last >= 0) {
        const ScriptChoice& last = choices.Entries[static_cast<std::size_t>(choices.Last)];
        g.lstItems.addItem(StripHashSuffix(last.Text));
        g.lstItems.setItemData(g.lstItems.newIndex(), last.Item);
    }
    g.picItems.setTop(kBoxTopHidden);
    g.picItems.setVisible(true);
    g.picItems.setTop(kBoxTopFirst);
    ui::refreshNow(g.picItems);
    ui::sleepMs(kSlideStepMs);
    g.picItems.setTop(kBoxTopSecond);
    ui::refreshNow(g.picItems);
    ui::sleepMs(kSlideStepMs);
    g.picItems.setTop(kBoxTopShown);
}

// Item action 3 (show) or 4 (hide) on the target; then, changed or not,
// the target raised when its RaiseAction is Show's (4) or Hide's (5).
void showOrHideTarget(std::int32_t ObjectID, bool show) {
    const std::int32_t k = GetObjectIDIndex(ObjectID);
    showOrHideObject(k, show);
    if (objectAt(k).RaiseAction == (show ? 4 : 5)) RaiseObject(k);
}

// Item action 6: the view screen named by the target's ActionData.
void showTargetView(std::int32_t ObjectID) {
    SetMouseCursor(2);
    SetInfoText("");
    const std::string& name = objectAt(GetObjectIDIndex(ObjectID)).ActionData;
    if (!TrimBlanks(name).empty()) {
        const std::int32_t view = findViewScreen(name);
        if (view >= 0) ShowViewScreen(ViewScreens[static_cast<std::size_t>(view)]);
    }
    SetMouseCursor(1);
}

void performItemAction(std::uint8_t action, std::int32_t target) {
    switch (action) {
        case kItemRemoveInv:
            RemoveFromInventory(target);
            break;
        case kItemAddInv: {
            AddInventory(target);
            takeAnimationFor(objectAt(GetObjectIDIndex(target)));
            break;
        }
        case kItemShow:
            showOrHideTarget(target, true);
            break;
        case kItemHide:
            showOrHideTarget(target, false);
            break;
        case kItemView:
            showTargetView(target);
            break;
        case kItemEnable: {
            const std::int32_t k = GetObjectIDIndex(target);
            objectAt(k).Enabled = 1;
            if (objectAt(k).RaiseAction == 11) RaiseObject(k);
            break;
        }
        case kItemDisable:
            objectAt(GetObjectIDIndex(target)).Enabled = 0;
            break;
        case kItemEnd:
            EndScriptSeq();
            break;
        default:  // 0, 5, 9 and 11 up: nothing
            break;
    }
}

// Whether script `Script` holds item `Item`. A script whose file counts no
// items (a count of 0, or one below 0, reads none) holds none, not even
// item 0, where a conversation starts.
bool scriptHolds(std::int32_t Script, std::int32_t Item) {
    checkRange(Script, 0, kScriptSlots - 1);
    return Item < ScriptLineCounts[static_cast<std::size_t>(Script)];
}

// The conversation ends early, the log saying where and why.
void endConversationEarly(const std::string& why) {
    WriteLog("ContinueScriptSeq:", "Ending the conversation at item " + std::to_string(ScriptSeqItem) +
                                       " of script " + std::to_string(ScriptSeqScript) + why);
    EndScriptSeq();
    SetMouseCursor(1);
}

// A conversation whose script lacks the item it stands at: there is
// nothing to say and nothing to do, so it ends as one whose item offers no
// choice does. The blank slot of the table behind the last item is never
// run: its action, link and timed object would name ObjectID 0.
void endConversationWithoutItem() {
    const auto s = static_cast<std::size_t>(ScriptSeqScript);
    endConversationEarly(" '" + ScriptFiles[s] + "', which holds " + std::to_string(ScriptLineCounts[s]) + " items");
}

// The conversation ends early: a step followed too many line-less items.
void endRunawayConversation() {
    endConversationEarly(": more than " + std::to_string(kMaxItemsWithoutLine) +
                         " items followed one another without a line");
}

// The held arrow of the choice box moves the list a line at once and one
// more every ScrollDelay milliseconds until it is released or the list can
// move no further.
void scrollChoices(ui::Label& arrow, bool down) {
    FrmGame& g = frmGame;
    ui::ListBox& list = g.lstItems;
    g.StopScroll = 0;
    arrow.setForeColor(kArrowPressedColor);
    ui::refreshNow(arrow);
    const auto cannotMove = [&] {
        return down ? list.topIndex() >= list.listCount() - kChoiceBoxLines : list.topIndex() <= 0;
    };
    if (cannotMove()) return;
    LoadPackedSound("SCROLL1.WAV", 32700, 0, 3, -1, false, true, false);
    do {
        if (cannotMove()) break;
        const int before = list.topIndex();
        list.setTopIndex(before + (down ? 1 : -1));
        // A list taller than nine lines stops where it can show no more.
        if (list.topIndex() == before) break;
        ui::sleepMs(ScrollDelay);
        ui::doEvents();
    } while (g.StopScroll == 0);
}

}  // namespace

ScriptChoices gatherScriptChoices(std::int32_t Script, std::int32_t Item) {
    const ScriptItem& item = scriptItem(Script, Item);
    const ReadingFile where(item.origin);
    const int items = ScriptLineCounts[static_cast<std::size_t>(Script)];
    checkRange(items, 0, kScriptItemSlots);
    ScriptChoices choices;
    const int shown = checkedCount(item.ShowItems, item.ShowItem.size(), "ShowItems");
    for (int k = 0; k < shown; ++k) {
        const std::int32_t wanted = item.ShowItem[static_cast<std::size_t>(k)];
        // Only the first item with the wanted ChoiceID is looked at.
        for (int j = 0; j < items; ++j) {
            const ScriptItem& candidate = scriptItem(Script, j);
            if (candidate.ChoiceID != wanted) continue;
            const ReadingFile offering(candidate.origin);
            if (offered(candidate)) {
                const auto count = static_cast<long long>(choices.Entries.size()) + 1;
                checkListIndex(count - 1, kMaxChoices, "Choices", count);
                choices.Entries.push_back({TrimFixedString(candidate.ListChoice), j});
                if (candidate.LastItem != 0) choices.Last = static_cast<int>(choices.Entries.size()) - 1;
            }
            break;
        }
    }
    return choices;
}

void ContinueScriptSeq() {
    ++stepsTaken;
    SetMouseCursor(2);
    const PartnerPlace place = partnerPlace();
    for (ui::Control* panel : conversationPanels()) panel->setEnabled(false);
    if (!scriptHolds(ScriptSeqScript, ScriptSeqItem)) {
        endConversationWithoutItem();
        return;
    }
    for (int followed = 0;; ++followed) {
        if (speakNextLine(scriptItem(ScriptSeqScript, ScriptSeqItem), place)) return;
        PartnerLineIndex = -1;
        PlayerLineIndex = -1;
        const std::uint64_t stepsBefore = stepsTaken;
        ActivateScriptItem(ScriptSeqScript, ScriptSeqItem);
        // The item's action, link or timed object may have ended the level
        // or this conversation, or started another, which has taken its own
        // first step: this one is over then.
        if (!worldRunning() || stepsTaken != stepsBefore) return;
        if (InScriptSeq == 0) {
            SetMouseCursor(1);
            return;
        }
        const ScriptChoices choices = gatherScriptChoices(ScriptSeqScript, ScriptSeqItem);
        if (choices.Entries.empty()) {
            EndScriptSeq();
            SetMouseCursor(1);
            return;
        }
        if (choices.Entries.size() == 1) {
            if (followed >= kMaxItemsWithoutLine) {
                endRunawayConversation();
                return;
            }
            ScriptSeqItem = choices.Entries.front().Item;
            continue;
        }
        showChoiceBox(choices);
        drawPartner(place, 1);
        standTowards(place);
        SetMouseCursor(1);
        return;
    }
}

void ActivateScriptItem(std::int32_t Script, std::int32_t Item) {
    WithFatalHandler(
        [&] {
            if (!worldRunning()) return;
            const ScriptItem item = scriptItem(Script, Item);
            const ObjectRecord& partner = objectAt(ScriptSeqObject);
            WriteLog("ActivateScriptItem:", "Activating ScriptAction '" + partner.ObjectName + "' using Action " +
                                                std::to_string(partner.Action));
            // What the item names is read from its record.
            const ReadingFile where(item.origin);
            {
                const ReadingField field("ActionData");
                performItemAction(item.Action, item.ActionData);
            }
            if (!worldRunning()) return;
            if (item.ActivateObject >= 0) {
                const ReadingField field("ActivateObject");
                const std::int32_t link = GetObjectIDIndex(item.ActivateObject);
                if (item.RaiseInfo == 1) {
                    RaiseObject(link);
                } else {
                    ActivateObject(link);
                }
            }
            if (!worldRunning()) return;
            if (item.ActivateTimedObject >= 0) {
                const ReadingField field("ActivateTimedObject");
                ActivateObject(GetObjectIDIndex(item.ActivateTimedObject));
            }
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:ActivateScriptItem"; });
}

void EndScriptSeq() {
    FrmGame& g = frmGame;
    const PartnerPlace place = partnerPlace();
    if (InScriptSeq != 0) drawPartner(place, 0);
    PartnerLineIndex = -1;
    PlayerLineIndex = -1;
    ScriptSeqObject = -1;
    InScriptSeq = 0;
    ScriptSeqItem = 0;
    g.picItems.setVisible(false);
    PlayerAnimation(kStandAnimation, place.Facing, 0, -1);
    if (g.tmrSpeech.enabled()) {
        // A line is still being spoken: the panels stay disabled while it
        // lasts, and its end gives them back enabled.
        for (std::int16_t* saved : {&SavedScreenEnabled, &SavedPlayerEnabled, &SavedInvEnabled, &SavedBar1Enabled,
                                    &SavedBar2Enabled}) {
            *saved = kTrue;
        }
    } else {
        for (ui::Control* panel : conversationPanels()) panel->setEnabled(true);
    }
    ModifyDirectSound(0, -600, 10002, -1);
    ui::sleepMs(kMusicStepMs);
    ModifyDirectSound(0, kMusicVolume, 10002, -1);
}

void FrmGame::lstItems_Click() {
    const int chosen = lstItems.listIndex();
    if (chosen < 0) return;
    LoadPackedSound("INVNTRY.WAV", 30000, 0, 3, -1, false, true, false);
    picItems.setVisible(false);
    ScriptSeqItem = lstItems.itemData(chosen);
    PartnerLineIndex = -1;
    PlayerLineIndex = -1;
    ContinueScriptSeq();
}

// The list never keeps the focus: no focus frame, no choice by keyboard.
void FrmGame::lstItems_GotFocus() { picItems.setFocus(); }
void FrmGame::lstItems_MouseDown(int, int, float, float) { picItems.setFocus(); }

void FrmGame::lstItems_MouseMove(int, int, float, float) { panelMouseMove(); }
void FrmGame::lblUp_MouseMove(int, int, float, float) { panelMouseMove(); }
void FrmGame::lblDown_MouseMove(int, int, float, float) { panelMouseMove(); }

void FrmGame::lblUp_MouseDown(int, int, float, float) { scrollChoices(lblUp, false); }
void FrmGame::lblDown_MouseDown(int, int, float, float) { scrollChoices(lblDown, true); }

void FrmGame::lblUp_MouseUp(int, int, float, float) {
    StopScroll = kTrue;
    lblUp.setForeColor(lblDown.foreColor());
}

void FrmGame::lblDown_MouseUp(int, int, float, float) {
    StopScroll = kTrue;
    lblDown.setForeColor(lblUp.foreColor());
}

}  // namespace qf
