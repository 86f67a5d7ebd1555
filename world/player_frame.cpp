#include "world/player_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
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

// The player's clips whose cells are held in 32 bits (the clips keep their
// strips in one byte a pixel and cut a cell when it is first drawn), the one
// drawn from last first: the walk and the stand in both facings stay cut
// while the player walks to and fro. The cells of a clip that drops off the
// end are let go.
constexpr std::size_t kHeldClips = 4;

// What a composition is made of. When all of it is what the last one was
// made of, and neither the sprite nor picAniCreate has been drawn on since,
// they show what composing again would give, and the step skips it: a
// player standing still before a still scene composes nothing. The scene
// counts as the same when it was drawn on only away from the sprite's
// rectangle (an animated object elsewhere). The pictures are held, so that
// no other picture can take their place.
struct Composition {
    Rect under;
    bool drawn = false;
    std::uint64_t scene = 0;  // the scene's image version
    ui::Picture walkBehind, maskCell, clipCell;
    std::uint64_t sprite = 0, clickMask = 0;  // the image versions they were left with

    bool operator==(const Composition&) const = default;
};

// What the steps keep from one to the next, all of it let go with the
// level (forgetPlayerFrames).
struct Kept {
    // The clips whose cells are held, the latest first (-1: none).
    std::array<int, kHeldClips> heldClips = [] {
        std::array<int, kHeldClips> none;
        none.fill(-1);
        return none;
    }();
    // The walk-behind mask and sprite band whose columns were looked at,
    // and which columns are black there. The mask is held, so that no
    // other mask takes its place.
    ui::Picture knownMask;
    int knownTop = 0, knownHeight = 0;
    std::vector<std::uint8_t> columnHasBlack;
    // What the last composition was made of.
    Composition last;
};

Kept& kept() {
    static Kept k;
    return k;
}

void useClip(int clip) {
    std::array<int, kHeldClips>& held = kept().heldClips;
    auto found = std::find(held.begin(), held.end(), clip);
    if (found == held.end()) {
        found = held.end() - 1;
        if (*found >= 0) {
            frmGame.clpMask(*found).releaseCells();
            frmGame.clpAnimation(*found).releaseCells();
        }
        *found = clip;
    }
    std::rotate(held.begin(), found, found + 1);
}

// Whether the walk-behind mask puts scenery in front anywhere in the
// sprite's rectangle. Per mask and sprite band, each column is looked at
// once: a sprite over columns that are white from its top to its foot
// needs no walk-behind work (ANDing white changes nothing).
bool sceneryInFront(const ui::Picture& picture, const Rect& under) {
    Kept& k = kept();
    const Surface& mask = *picture;
    if (k.knownMask != picture || k.knownTop != under.y || k.knownHeight != under.h) {
        k.knownMask = picture;
        k.knownTop = under.y;
        k.knownHeight = under.h;
        k.columnHasBlack.assign(static_cast<std::size_t>(std::max(0, mask.width())), 0);
        for (int y = std::max(0, under.y); y < std::min(mask.height(), under.y + under.h); ++y) {
            const Pixel* row = mask.row(y);
            for (int x = 0; x < mask.width(); ++x) {
                if ((row[x] & 0xFFFFFF) != kWhite) k.columnHasBlack[static_cast<std::size_t>(x)] = 1;
            }
        }
    }
    for (int x = std::max(0, under.x); x < std::min(mask.width(), under.x + under.w); ++x) {
        if (k.columnHasBlack[static_cast<std::size_t>(x)] != 0) return true;
    }
    return false;
}

// Whether `now` is made of what `last` was, the scene having been drawn on
// since only outside the sprite's rectangle.
bool sameOverSceneAsBefore(const Composition& now, const Composition& last, const ui::PictureBox& scene) {
    Composition asBefore = now;
    asBefore.scene = last.scene;
    return asBefore == last && !scene.imageChangedWithin(last.scene, now.under);
}

// The drawing stretch of the step: the player's picture for clip
// `Animation` (+5 facing left) and cell `Frame` composed at X over the
// scene behind it, the figure hidden where the walk-behind mask puts
// scenery in front. Each statement's error is skipped: a cell beyond the
// clip leaves the pictures as they were.
//
// With the background B under the sprite, the cell's mask M and figure F
// and the walk-behind mask W under the sprite, the sprite is
//   (B AND (M OR NOT W)) OR (F AND W),
// composed straight into picPlayer; without a walk-behind mask, or where
// it is white, (B AND M) OR F. While the sprite is not drawn, picAniCreate
// gets B AND (M OR NOT W) instead.
void composePlayerFrame(std::uint8_t& Animation, std::uint8_t& Frame, double X, const ui::Picture& sceneBefore) {
    FrmGame& g = frmGame;
    Composition now;
    now.under = {pixelOf(X), pixelOf(g.picPlayer.top()), std::max(0, static_cast<int>(PlayerWidth)),
                 std::max(0, static_cast<int>(PlayerHeight))};
    now.drawn = InViewScreen == 0 && !(InScriptSeq != 0 && PartnerLineIndex != -1);
    now.scene = g.picScreen.imageVersion();
    if (CurrentScreen.HasMask != 0 && CurrentScreen.MaskPicture != nullptr) now.walkBehind = CurrentScreen.MaskPicture;
    int clip = 0;
    IgnoreErrorsAlways([&] {
        clip = Animation + (PlayerDirection != 0 ? 5 : 0);
        now.maskCell = g.clpMask(clip).graphicCell(Frame);
        useClip(clip);
    });
    if (now.drawn) IgnoreErrorsAlways([&] { now.clipCell = g.clpAnimation(clip).graphicCell(Frame); });
    now.sprite = g.picPlayer.imageVersion();
    now.clickMask = g.picAniCreate.imageVersion();
    Composition& last = kept().last;
    if (now != last && sameOverSceneAsBefore(now, last, g.picScreen)) last.scene = now.scene;
    if (now != last) {
        const ui::Picture front =
            now.walkBehind != nullptr && sceneryInFront(now.walkBehind, now.under) ? now.walkBehind : nullptr;
        const Rect all{0, 0, now.under.w, now.under.h};
        if (!now.drawn) {
            IgnoreErrorsAlways([&] {
                const ui::Picture scene = g.picScreen.image();
                g.picAniCreate.drawWith(all, [&](Surface& target) {
                    return composeFigure(target, *scene, now.under, now.maskCell.get(), nullptr, front.get());
                });
            });
        } else if (now.maskCell && now.clipCell) {
            // The sprite is painted in persistent drawing (switched off again
            // at the end of the step); only what changes shows again.
            IgnoreErrorsAlways([&] {
                const ui::Picture scene = g.picScreen.image();
                g.picPlayer.setAutoRedraw(true);
                g.picPlayer.drawWith(all, [&](Surface& target) {
                    return composeFigure(target, *scene, now.under, now.maskCell.get(), now.clipCell.get(),
                                         front.get());
                });
            });
        }
        // The click test on the player reads the cell's mask.
        if (now.drawn && now.maskCell) IgnoreErrorsAlways([&] { g.picAniCreate.setPicture(now.maskCell); });
        now.sprite = g.picPlayer.imageVersion();
        now.clickMask = g.picAniCreate.imageVersion();
        last = now;
    }
    if (!now.drawn) return;
    IgnoreErrorsAlways([&] { g.picPlayer.setLeft(static_cast<float>(X)); });
    IgnoreErrorsAlways([&] {
        if (g.picScreen.picture() != sceneBefore) g.picScreen.refresh();
    });
    IgnoreErrorsAlways([&] { footsteps(Animation, Frame, X); });
}

}  // namespace

void forgetPlayerFrames() { kept() = Kept{}; }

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
