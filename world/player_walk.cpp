#include "world/player_walk.h"

#include <cmath>
#include <initializer_list>

#include "level/level_tables.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "world/effects_speech.h"
#include "world/frm_game.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr std::uint8_t kArrivalRaise = 12;
constexpr std::uint8_t kOverlapRaise = 3;

// The two ends of the walkable strip for the sprite's left edge.
double stripLeft() { return kWalkableLeft; }
double stripRight() { return kWalkableRight - static_cast<double>(PlayerWidth); }

// The barrier (slot TargetSlot, while its object is enabled) stops a walk
// across its middle: the walk ends 10 pixels before the barrier on the
// player's side.
void applyWalkBarrier(double X) {
    if (TargetSlot < 0 || WalkTargetX == 0) return;
    checkRange(TargetSlot, 0, kScreenObjectSlots - 1);
    const auto t = static_cast<std::size_t>(TargetSlot);
    if (objectAt(GetObjectIDIndex(CurrentScreen.ObjectID[t])).Enabled == 0) return;
    const ReadingShownSlot reading(TargetSlot, "ObjectX, ObjectWidth");
    const std::int64_t left = CurrentScreen.ObjectX[t];
    const std::int64_t width = CurrentScreen.ObjectWidth[t];
    const double middle = static_cast<double>(left + width / 2);
    const double halfPlayer = PlayerWidth / 2;
    const bool playerRight = X + halfPlayer > middle;
    const bool targetRight = WalkTargetX + halfPlayer > middle;
    if (targetRight && !playerRight) {
        WalkTargetX = cLng(static_cast<double>(left - PlayerWidth - 10));
    } else if (!targetRight && playerRight) {
        WalkTargetX = cLng(static_cast<double>(left + width + 10));
    }
}

// After a screen jump the player stands in front of the arrival marker,
// facing the middle of the scene.
void placeAtArrivalMarker(double& X) {
    const std::int32_t slot = GetDrawnSlot(ArrivalObject);
    if (slot < 0 || ArrivalObject <= 0) return;
    const auto s = static_cast<std::size_t>(slot);
    {
        const ReadingShownSlot reading(slot, "ObjectX, ObjectWidth");
        X = centredWalkTarget(CurrentScreen.ObjectX[s], CurrentScreen.ObjectWidth[s], PlayerWidth);
    }
    if (X < stripLeft()) {
        X = stripLeft();
    } else if (X > stripRight()) {
        X = stripRight();
    }
    WalkTargetX = cLng(X);
    const std::int32_t sceneMiddle = intDivide(cLng(frmGame.picScreen.scaleWidth()), 2);
    PlayerDirection = X + PlayerWidth / 2 > sceneMiddle ? kTrue : kFalse;
}

// The end of a walk: the pending event, then the stand animation unless one
// of `playOn` (take, talk) plays or the event made the player speak.
void endWalk(std::uint8_t& Frame, double& X, std::initializer_list<std::uint8_t> playOn) {
    StandAfterWalk = kTrue;
    for (const std::uint8_t animation : playOn) {
        if (PlayerAnimType == animation) StandAfterWalk = kFalse;
    }
    CompleteAnimationEvent();
    // An event that ended the level leaves no screen to walk on (its slots
    // name no objects any more): the step ends at its next running test.
    if (!worldRunning()) return;
    applyWalkBarrier(X);
    placeAtArrivalMarker(X);
    if (StandAfterWalk != 0) {
        PlayerAnimation(2, PlayerDirection, 0, -1);
    } else {
        Frame = 0;
    }
}

}  // namespace

bool playerWalkStep(std::uint8_t& Animation, std::uint8_t& Frame, double& X) {
    const double L = frmGame.picPlayer.left();
    X = L;
    applyWalkBarrier(X);
    MovementAnim = Animation < 3 ? kTrue : kFalse;
    if (X < stripLeft()) {
        X = stripLeft();
        WalkTargetX = kWalkableLeft;
    } else if (X > stripRight()) {
        X = stripRight();
        WalkTargetX = cLng(stripRight());
    }
    if (WalkTargetX < 0) WalkTargetX = 1;
    if (WalkTargetX > 0) {
        if (std::abs(WalkTargetX - L) <= WalkStep) {
            X = WalkTargetX;
            WalkTargetX = 0;
            endWalk(Frame, X, {3, 4});
        } else if (WalkTargetX < L) {
            X = L - WalkStep;
        } else {
            X = L + WalkStep;
        }
    }
    if (!worldRunning()) return false;
    if (X < stripLeft()) {
        X = stripLeft();
        WalkTargetX = kWalkableLeft;
        endWalk(Frame, X, {3, 4});
    } else if (X > stripRight()) {
        X = stripRight();
        WalkTargetX = cLng(stripRight());
        endWalk(Frame, X, {3});
    }
    return true;
}

void playerZoneTriggers(double X) {
    checkRange(CurrentScreen.Objects, 0, kScreenObjectSlots);
    const int slots = CurrentScreen.Objects;
    for (int i = 0; i < slots; ++i) {
        // A trigger that ended the level leaves nothing to test.
        if (!worldRunning()) return;
        const auto s = static_cast<std::size_t>(i);
        const double left = CurrentScreen.ObjectX[s];
        if (!(X < left + CurrentScreen.ObjectWidth[s] && X + PlayerWidth > left)) continue;
        const std::int32_t o = GetObjectIDIndex(CurrentScreen.ObjectID[s]);
        const ObjectRecord& object = objectAt(o);
        if (object.RaiseAction == kOverlapRaise) RaiseObject(o);
        if (object.Effect != 3 && object.Effect != 6) continue;
        const bool walks = object.WalkTo == 2 || object.WalkTo >= 4;
        if (!walks || !walkToObject(o, WalkTarget::Centred, kEventEffect)) EffectObject(o);
    }
}

void playerArrivalRaise() {
    if (GetDrawnSlot(ArrivalObject) < 0 || ArrivalObject <= 0) return;
    const std::int32_t marker = GetObjectIDIndex(ArrivalObject);
    if (objectAt(marker).RaiseAction == kArrivalRaise) RaiseObject(marker);
    ArrivalObject = 0;
}

}  // namespace qf
