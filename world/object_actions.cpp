#include "world/object_actions.h"

#include <array>
#include <string>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/end_sequence.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "level/sequence_state.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "world/conversations.h"
#include "world/debug_services.h"
#include "world/effects_speech.h"
#include "world/execute_action.h"
#include "world/frm_game.h"
#include "world/inventory.h"
#include "world/menu_services.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/player_frame.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr std::uint8_t kTakeAnimation = 3;

// What an action handler works on: the action's data and the object whose
// action it is. The debug action window performs actions by hand, without
// an object (ExecuteAction): then a target named by its ObjectID must exist
// (a missing one is an error for the window's message box, not a fatal
// report), and what only an object's own activation does is left out.
struct ActionStep {
    std::string_view Data;
    std::int32_t ObjIndex = -1;
    const ObjectRecord* Object = nullptr;

    bool byHand() const { return Object == nullptr; }
};

// What the steps after the action work on: the activated object and
// whether a view screen was open when its activation began.
struct Activation {
    std::int32_t ObjIndex;
    ObjectRecord& Object;
    bool ViewWasOpen;
};

// The activations running now, one inside the other.
int activationDepth = 0;

struct NestedActivation {
    NestedActivation() { ++activationDepth; }
    ~NestedActivation() { --activationDepth; }
    NestedActivation(const NestedActivation&) = delete;
    NestedActivation& operator=(const NestedActivation&) = delete;
};

// The index in Objects of the action's target, named by its ObjectID in
// the data.
std::int32_t targetIndex(const ActionStep& s) {
    return s.byHand() ? debugObjectIndex(s.Data) : GetObjectIDIndex(actionObjectID(s.Data));
}

// The target's ObjectID, for the inventory's procedures, which look the
// object up themselves.
std::int32_t targetID(const ActionStep& s) {
    return s.byHand() ? objectAt(debugObjectIndex(s.Data)).ObjectID : actionObjectID(s.Data);
}

// The first of `count` compiled file names equal to the name in ActionData
// (both trimmed and upper-cased), or -1.
template <std::size_t N>
int findFile(const std::array<std::string, N>& files, int count, const std::string& name) {
    checkRange(count, 0, static_cast<long long>(N));
    for (int i = 0; i < count; ++i) {
        if (ansiUpperCase(TrimBlanks(TrimFixedString(files[static_cast<std::size_t>(i)]))) == name) return i;
    }
    return -1;
}

// Draws the player's frame again (after something was drawn over or
// under the sprite).
void recomposePlayer() {
    checkRange(PlayerFrameIndex, 0, kPlayerFrameSlots - 1);
    SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
}

// ---- the actions, in number order ----

// Action 0: nothing.
void actionNone(const ActionStep&) {}

// Action 1, View: outside a view screen, the view screen named in
// ActionData (trimmed of blanks only) is shown; an unknown name does nothing.
void actionView(const ActionStep& s) {
    if (InViewScreen != 0) return;
    const std::int32_t view = findViewScreen(s.Data);
    if (view >= 0) ShowViewScreen(ViewScreens[static_cast<std::size_t>(view)]);
}

// Action 2, AddInv: the object named in ActionData into the inventory,
// with the take animation unless it is uncounted or a hot spot.
void actionAddInv(const ActionStep& s) {
    const std::int32_t id = targetID(s);
    AddInventory(id);
    takeAnimationFor(objectAt(GetObjectIDIndex(id)));
}

// Action 3, Swap: not available; a message says so and the activation goes on.
void actionSwap(const ActionStep&) {
    ui::msgBox(
        "ERROR: Action 'Swap with another object' is not available !\n"
        "You can create the same effect with other objects and actions.\n"
        "The current object will NOT be activated.",
        16, "RaiseObjectAction Error");
}

// Show (4) and Hide (5): a hidden target made visible and drawn where the
// shown screen has it, or a target that is exactly visible (1) hidden and
// erased; then, changed or not, the player composed again and the scene
// refreshed (not by hand), and the target raised when its RaiseAction is
// this action.
void showOrHide(const ActionStep& s, bool show) {
    const std::int32_t k = targetIndex(s);
    const ObjectRecord& target = objectAt(k);
    showOrHideObject(k, show);
    if (!s.byHand()) {
        recomposePlayer();
        frmGame.picScreen.refresh();
    }
    if (target.RaiseAction == (show ? 4 : 5)) RaiseObject(k);
}

// Action 4, Show.
void actionShow(const ActionStep& s) { showOrHide(s, true); }

// Action 5, Hide.
void actionHide(const ActionStep& s) { showOrHide(s, false); }

// Action 6, StartScript: a conversation with this object as the partner, on
// the script named in ActionData (an unknown name keeps the script used
// last); the music goes down for the whole conversation. By hand there is
// no partner: ExecuteAction refuses this action before it comes here.
void actionStartScript(const ActionStep& s) {
    if (s.byHand()) return;
    SetMouseCursor(2);
    ModifyDirectSound(0, -600, kKeepPan, kKeepFrequency);
    ui::sleepMs(80);
    const int script = findFile(ScriptFiles, ScriptCount, actionFileName(s.Data));
    if (script >= 0) ScriptSeqScript = script;
    ScriptSeqObject = s.ObjIndex;
    ScriptSeqItem = 0;
    PartnerLineIndex = -1;
    PlayerLineIndex = -1;
    InScriptSeq = kTrue;
    ModifyDirectSound(0, -1000, kKeepPan, kKeepFrequency);
    ContinueScriptSeq();
}

// Action 7, JumpTo: the screen named in ActionData (screen 0 for an unknown
// name) is shown, a running conversation ended first. The link becomes the
// arrival marker instead of being followed (see ActivateObject).
void actionJumpTo(const ActionStep& s) {
    const int screen = findFile(ScreenFiles, ScreenCount, actionFileName(s.Data));
    ShowScreen(Screens[static_cast<std::size_t>(screen < 0 ? 0 : screen)], kTrue);
}

// Action 8, EndLevel: the part is completed; nothing more of this
// activation runs.
void actionEndLevel(const ActionStep&) {
    GameEndKind = 2;
    RunEndSequence();
}

// Action 9, EndGame: the info line cleared (not by hand) and, in a view
// screen, the main
// tick and the random events stopped for good. The scene stays as it is:
// the game has no game-over picture of its own to show (the file it was
// once read from is written by nothing), so the close-up stays up, frozen.
void actionEndGame(const ActionStep& s) {
    SetMouseCursor(2);
    if (!s.byHand()) SetInfoText("");
    if (InViewScreen != 0) {
        frmGame.tmrMSecs.setEnabled(false);
        frmGame.tmrRandomizer.setEnabled(false);
    }
    SetMouseCursor(1);
}

// Action 10, ShowStrip: the strip named in ActionData (strip 0 for an
// unknown name) copied into CurrentStrip and played in frmStrip, modeless:
// the activation goes on while it plays. By hand the hourglass stays until
// the strip window sets its own pointer.
void actionShowStrip(const ActionStep& s) {
    SetMouseCursor(2);
    const int found = findFile(StripFiles, StripCount, actionFileName(s.Data));
    const auto strip = static_cast<std::size_t>(found < 0 ? 0 : found);
    const int pages = StripFrameCounts[strip];
    checkRange(pages, 0, kStripPageSlots);
    for (int p = 0; p < pages; ++p) {
        CurrentStrip[static_cast<std::size_t>(p)] = Strips[strip][static_cast<std::size_t>(p)];
    }
    CurrentStripCount = StripFrameCounts[strip];
    ui::Form& player = stripWindow();
    player.load();
    if (!s.byHand()) SetMouseCursor(0);
    player.show();
}

// Action 11, Enable: the target enabled, and raised when Enable raises it
// (RaiseAction 11).
void actionEnable(const ActionStep& s) {
    const std::int32_t k = targetIndex(s);
    ObjectRecord& target = objectAt(k);
    target.Enabled = 1;
    if (target.RaiseAction == 11) RaiseObject(k);
}

// Action 12, Disable: the target disabled.
void actionDisable(const ActionStep& s) { objectAt(targetIndex(s)).Enabled = 0; }

// Action 13, RemoveInv: the object named in ActionData out of the inventory.
void actionRemoveInv(const ActionStep& s) { RemoveFromInventory(targetID(s)); }

// Action 14, ExitView: in a view screen, the way back: "TERUG.WAV" when
// this object is visible (by hand there is none), then the screen under the
// view screen again.
void actionExitView(const ActionStep& s) {
    if (InViewScreen == 0) return;
    if (!s.byHand() && s.Object->Visible != 0) {
        LoadPackedSound("TERUG.WAV", 30000, 0, 3, s.ObjIndex, false, true, false, s.Object->NoLogPrint);
    }
    ExitViewScreen();
}

// Action 15, LoadScreen: the pictures of the objects of the screen named in
// ActionData (screen 0 for an unknown name) loaded, nothing drawn.
void actionLoadScreen(const ActionStep& s) {
    const int screen = findFile(ScreenFiles, ScreenCount, actionFileName(s.Data));
    LoadScreen(Screens[static_cast<std::size_t>(screen < 0 ? 0 : screen)]);
}

using ActionHandler = void (*)(const ActionStep&);

constexpr std::array<ActionHandler, 16> kActions = {
    actionNone,    actionView,    actionAddInv,      actionSwap,     actionShow,    actionHide,
    actionStartScript, actionJumpTo, actionEndLevel, actionEndGame,  actionShowStrip, actionEnable,
    actionDisable, actionRemoveInv, actionExitView, actionLoadScreen,
};

// Steps 7 to 10 of an activation, after its action.
void followLink(Activation& a) {
    const ObjectRecord& object = a.Object;
    if (object.Action == kActionJumpTo) {
        // The link is raised on the player's arrival at it on the new screen.
        if (object.ActivateObject >= 0) {
            ArrivalObject = object.ActivateObject;
            if (a.ViewWasOpen) recomposePlayer();
        }
        return;
    }
    if (object.ActivateObject < 0) return;
    const std::int32_t link = GetObjectIDIndex(object.ActivateObject);
    if (object.UseRaiseInfo == 1) {
        RaiseObject(link);
    } else {
        ActivateObject(link);
    }
}

void startTimedObject(Activation& a) {
    ObjectRecord& object = a.Object;
    if (object.ActivateTimedObject < 0) return;
    if (object.ActivateTime == 0) {
        ActivateObject(GetObjectIDIndex(object.ActivateTimedObject));
    } else {
        object.ActivateCount = object.ActivateTime;
        AddTimedObject(a.ObjIndex);
    }
}

// Only the activation's own effects (2 speech, 5 sound, 8 music) play here,
// after a walk to the object when it asks for one.
void playActivationEffect(Activation& a) {
    const ObjectRecord& object = a.Object;
    if (object.Effect != 2 && object.Effect != 5 && object.Effect != 8) return;
    const bool walks = object.WalkTo == 2 || object.WalkTo >= 4;
    if (!walks || !walkToObject(a.ObjIndex, WalkTarget::ObjectSide, kEventEffect)) EffectObject(a.ObjIndex);
}

void takeIntoInventory(Activation& a) {
    ObjectRecord& object = a.Object;
    if (object.NoAddToInventory != 0) return;
    object.Visible = 0;
    const std::int32_t slot = GetDrawnSlot(object.ObjectID);
    if (slot >= 0) UndrawObject(slot);
    takeAnimationFor(object);
    AddInventory(object.ObjectID);
}

}  // namespace

void performActionByHand(std::int32_t Action, std::string_view Data) {
    if (Action < 0 || static_cast<std::size_t>(Action) >= kActions.size()) return;
    kActions[static_cast<std::size_t>(Action)](ActionStep{Data});
}

void takeAnimationFor(const ObjectRecord& object) {
    if (object.InvAtInv == 0 && object.IsRect == 0) PlayerAnimation(kTakeAnimation, PlayerDirection, 0, -1);
}

void showOrHideObject(std::int32_t ObjIndex, bool Show) {
    ObjectRecord& target = objectAt(ObjIndex);
    if (target.Visible != (Show ? 0 : 1)) return;
    target.Visible = Show ? 1 : 0;
    const std::int32_t slot = GetDrawnSlot(target.ObjectID);
    if (slot < 0 || target.IsRect != 0) return;
    if (Show) {
        DrawObject(slot, target.ImageNum);
    } else {
        UndrawObject(slot);
    }
}

std::int32_t findViewScreen(std::string_view Name) {
    const std::string name = ansiUpperCase(TrimBlanks(Name));
    checkRange(ViewScreenCount, 0, kViewScreenSlots);
    for (int i = 0; i < ViewScreenCount; ++i) {
        if (TrimBlanks(ViewScreenFiles[static_cast<std::size_t>(i)]) == name) return i;
    }
    return -1;
}

std::string actionFileName(std::string_view ActionData) {
    return ansiUpperCase(TrimBlanks(TrimFixedString(ActionData)));
}

void ActivateObject(std::int32_t ObjIndex) {
    WithFatalHandler(
        [&] {
            if (!worldRunning()) return;
            ObjectRecord& object = objectAt(ObjIndex);
            if (object.Enabled == 0) return;
            const NestedActivation nested;
            if (activationDepth > kMaxActivationDepth) {
                WriteLog("ActivateObject:", "Not activating Object '" + object.ObjectName + "': more than " +
                                                std::to_string(kMaxActivationDepth) +
                                                " activations nested, its links lead round in a circle");
                return;
            }
            if (object.NoLogPrint == 0) {
                WriteLog("ActivateObject:", "Activating Object '" + object.ObjectName + "' using Action " +
                                                std::to_string(object.Action));
            }
            writeDebugValue(2, [&] { return std::to_string(object.Action); });
            writeDebugValue(7, [&] { return idPair(object.ObjectID, ObjIndex); });
            Activation a{ObjIndex, object, InViewScreen != 0};
            // The fields that name what the activation opens are read from
            // the object's record.
            const ReadingFile where(object.origin);
            if (object.Action < kActions.size()) {
                const ReadingRecordField field(object.origin, "ActionData");
                kActions[object.Action](ActionStep{object.ActionData, ObjIndex, &object});
            }
            if (object.Action == kActionEndLevel) return;
            if (!worldRunning()) return;
            {
                const ReadingRecordField field(object.origin, "ActivateObject");
                followLink(a);
            }
            if (!worldRunning()) return;
            {
                const ReadingRecordField field(object.origin, "ActivateTimedObject");
                startTimedObject(a);
            }
            if (!worldRunning()) return;
            playActivationEffect(a);
            if (!worldRunning()) return;
            takeIntoInventory(a);
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:ActivateObject"; });
}

}  // namespace qf
