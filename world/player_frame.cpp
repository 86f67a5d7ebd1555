#include "world/player_frame.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/sound.h"
#include "level/level_tables.h"
#include "platform/gfx/raster.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/random_source.h"
#include "world/debug_services.h"
#include "world/frm_game.h"
#include "world/player_walk.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr Pixel kWhite = 0xFFFFFF;

int pixelOf(double v) { return static_cast<int>(std::lround(v)); }

// One footstep: the step sound already loaded in channel 2 or 5 (chosen at
// random) plays once, panned after the sprite's place and quieter towards
// the sides. With "-NOSOUND" no step sound was loaded and nothing plays.
void playFootstep(double X) {
    if (HasSwitch("-NOSOUND")) return;
    const std::int32_t pan = footstepPan(X);
    const std::int32_t channel = intFloor(rnd() * 100) < 50 ? 2 : 5;
    PlaySoundChannel("", channel, false, true, true);
    ModifyDirectSound(channel, footstepVolume(pan), pan, -1);
}

// The footsteps of one drawn step: a walk sounds on its steps 1, 5, 9 ...;
// the first standing frame after a walk sounds once more; run, take and
// talk are silent and make the next walk step sound at once.
void footsteps(std::uint8_t& Animation, std::uint8_t& Frame, double X) {
    if (Animation == 2 && (Frame == 0 || StopStepPlayed == 0)) {
        StopStepPlayed = kTrue;
        playFootstep(X);
    } else if (Animation == 0) {
        StopStepPlayed = kFalse;
        ++StepCounter;
        if (StepCounter == 1) playFootstep(X);
    } else {
        StepCounter = 0;
        return;
    }
    if (StepCounter == 4) StepCounter = 0;
}

// The part of the walk-behind mask under the sprite ANDed into `s`: the
// figure disappears where scenery stands in front of the player.
void andWalkBehindMask(Surface& s, int x, int top) {
    blit(s, 0, 0, *CurrentScreen.MaskPicture, {x, top, s.width(), s.height()}, rop::kSrcAnd);
}

// The drawing stretch of the step: the player's picture for clip
// `Animation` (+5 facing left) and cell `Frame` composed at X over the
// scene behind it. Each statement's error is skipped: a cell beyond the
// clip leaves the pictures as they were.
void composePlayerFrame(std::uint8_t& Animation, std::uint8_t& Frame, double X, const ui::Picture& sceneBefore) {
    FrmGame& g = frmGame;
    const int width = std::max(0, static_cast<int>(PlayerWidth));
    const int height = std::max(0, static_cast<int>(PlayerHeight));
    const int x = pixelOf(X);
    const int top = pixelOf(g.picPlayer.top());
    const bool walkBehind = CurrentScreen.HasMask != 0 && CurrentScreen.MaskPicture != nullptr;

    // The background under the sprite's new place, with black holes where
    // the visible figure goes.
    Surface background(width, height, kWhite);
    IgnoreErrorsAlways([&] {
        const ui::Picture scene = g.picScreen.image();
        blit(background, 0, 0, *scene, {x, top, width, height});
    });
    int clip = 0;
    ui::Picture maskCell;
    IgnoreErrorsAlways([&] {
        clip = Animation + (PlayerDirection != 0 ? 5 : 0);
        maskCell = g.clpMask(clip).graphicCell(Frame);
    });
    if (maskCell) {
        if (walkBehind) {
            Surface shape = *maskCell;
            ropRect(shape, shape.bounds(), rop::kDstInvert);
            andWalkBehindMask(shape, x, top);
            ropRect(shape, shape.bounds(), rop::kDstInvert);
            blit(background, 0, 0, shape, shape.bounds(), rop::kSrcAnd);
        } else {
            blit(background, 0, 0, *maskCell, maskCell->bounds(), rop::kSrcAnd);
        }
    }
    IgnoreErrorsAlways([&] { g.picPlayer.setAutoRedraw(true); });

    const bool drawn = InViewScreen == 0 && !(InScriptSeq != 0 && PartnerLineIndex != -1);
    if (!drawn) {
        IgnoreErrorsAlways([&] { g.picAniCreate.setPicture(ui::makePicture(std::move(background))); });
        return;
    }
    ui::Picture clipCell;
    IgnoreErrorsAlways([&] { clipCell = g.clpAnimation(clip).graphicCell(Frame); });
    if (clipCell && maskCell) {
        Surface sprite(width, height, 0);
        blit(sprite, 0, 0, *clipCell, {0, 0, width, height});
        if (walkBehind) andWalkBehindMask(sprite, x, top);
        blit(sprite, 0, 0, background, background.bounds(), rop::kSrcPaint);
        IgnoreErrorsAlways([&] {
            const auto w = static_cast<float>(width), h = static_cast<float>(height);
            g.picPlayer.paintPicture(ui::makePicture(std::move(sprite)), 0, 0, w, h, 0, 0, w, h);
        });
    }
    IgnoreErrorsAlways([&] { g.picPlayer.setLeft(static_cast<float>(X)); });
    if (maskCell) IgnoreErrorsAlways([&] { g.picAniCreate.setPicture(maskCell); });
    IgnoreErrorsAlways([&] {
        if (g.picScreen.picture() != sceneBefore) g.picScreen.refresh();
    });
    IgnoreErrorsAlways([&] { footsteps(Animation, Frame, X); });
}

}  // namespace

std::int32_t footstepPan(double X) { return intDivide(roundHalfEven((8000.0 / 700.0) * X - 4000), 2); }

std::int32_t footstepVolume(std::int32_t Pan) { return 0 - intDivide(std::abs(Pan), 8); }

void SetAnimationFrame(std::uint8_t& Animation, std::uint8_t& Frame) {
    ui::Picture sceneBefore;
    IgnoreErrorsAlways([&] { sceneBefore = frmGame.picScreen.picture(); });
    WithFatalHandler(
        [&] {
            if (!worldRunning()) return;
            double X = 0;
            if (!playerWalkStep(Animation, Frame, X)) return;
            if (!worldRunning()) return;
            composePlayerFrame(Animation, Frame, X, sceneBefore);
            frmGame.picPlayer.setAutoRedraw(false);
            writeDebugValue(0, [&] { return cStr(X); });
            if (!worldRunning()) return;
            playerZoneTriggers(X);
            if (!worldRunning()) return;
            playerArrivalRaise();
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:SetAnimationFrame"; });
}

}  // namespace qf
