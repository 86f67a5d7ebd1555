#include "world/player_frame.h"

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

// The pictures a step composes in, kept from step to step so that a step
// allocates nothing: the background under the sprite (with the figure's
// holes, then the finished sprite), the holes' mask and the visible figure;
// and the player clip whose cells the last step drew.
struct Scratch {
    std::shared_ptr<Surface> background = std::make_shared<Surface>();
    Surface holes;
    Surface figure;
    int clipInUse = -1;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// Whether the walk-behind mask puts scenery in front anywhere in the
// sprite's rectangle. Per mask and sprite band, each column is looked at
// once: a sprite over columns that are white from its top to its foot
// needs no walk-behind work (ANDing white changes nothing).
bool sceneryInFront(const ui::Picture& picture, const Rect& under) {
    static ui::Picture knownMask;  // held, so that no other mask takes its place
    static int knownTop = 0, knownHeight = 0;
    static std::vector<std::uint8_t> columnHasBlack;
    const Surface& mask = *picture;
    if (knownMask != picture || knownTop != under.y || knownHeight != under.h) {
        knownMask = picture;
        knownTop = under.y;
        knownHeight = under.h;
        columnHasBlack.assign(static_cast<std::size_t>(std::max(0, mask.width())), 0);
        for (int y = std::max(0, under.y); y < std::min(mask.height(), under.y + under.h); ++y) {
            const Pixel* row = mask.row(y);
            for (int x = 0; x < mask.width(); ++x) {
                if ((row[x] & 0xFFFFFF) != kWhite) columnHasBlack[static_cast<std::size_t>(x)] = 1;
            }
        }
    }
    for (int x = std::max(0, under.x); x < std::min(mask.width(), under.x + under.w); ++x) {
        if (columnHasBlack[static_cast<std::size_t>(x)] != 0) return true;
    }
    return false;
}

// The cells of the player's clips are cut in 32 bits as they are drawn (the
// clips hold their strips in one byte a pixel) and kept while the player's
// animation draws from that clip; those of the clip it leaves are let go.
void useClip(int clip) {
    Scratch& work = scratch();
    if (clip == work.clipInUse) return;
    if (work.clipInUse >= 0) {
        frmGame.clpMask(work.clipInUse).releaseCells();
        frmGame.clpAnimation(work.clipInUse).releaseCells();
    }
    work.clipInUse = clip;
}

void fitTo(Surface& s, int width, int height) {
    if (s.width() != width || s.height() != height) s.resize(width, height);
}

// Whether the player sprite's image is `sprite` already.
bool spriteShows(const Surface& sprite) {
    const ui::Picture shown = frmGame.picPlayer.image();
    return shown && *shown == sprite;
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
// without a walk-behind mask (B AND M) OR F.
void composePlayerFrame(std::uint8_t& Animation, std::uint8_t& Frame, double X, const ui::Picture& sceneBefore) {
    FrmGame& g = frmGame;
    Scratch& work = scratch();
    Surface& background = *work.background;
    const int width = std::max(0, static_cast<int>(PlayerWidth));
    const int height = std::max(0, static_cast<int>(PlayerHeight));
    const int x = pixelOf(X);
    const int top = pixelOf(g.picPlayer.top());
    const Rect under{x, top, width, height};
    const bool walkBehind = CurrentScreen.HasMask != 0 && CurrentScreen.MaskPicture != nullptr &&
                            sceneryInFront(CurrentScreen.MaskPicture, under);

    // The background under the sprite's new place (white where the scene
    // has none).
    fitTo(background, width, height);
    IgnoreErrorsAlways([&] {
        const ui::Picture scene = g.picScreen.image();
        if (under.x < 0 || under.y < 0 || under.x + width > scene->width() || under.y + height > scene->height()) {
            background.fill(kWhite);
        }
        blit(background, 0, 0, *scene, under);
    });
    int clip = 0;
    ui::Picture maskCell;
    IgnoreErrorsAlways([&] {
        clip = Animation + (PlayerDirection != 0 ? 5 : 0);
        maskCell = g.clpMask(clip).graphicCell(Frame);
        useClip(clip);
    });
    // The holes: black where the visible figure goes.
    const Surface* holes = maskCell.get();
    if (maskCell && walkBehind) {
        work.holes = *maskCell;
        blit(work.holes, 0, 0, *CurrentScreen.MaskPicture, under, rop::kMergePaint);
        holes = &work.holes;
    }
    const bool drawn = InViewScreen == 0 && !(InScriptSeq != 0 && PartnerLineIndex != -1);
    if (!drawn) {
        if (holes != nullptr) blit(background, 0, 0, *holes, holes->bounds(), rop::kSrcAnd);
        IgnoreErrorsAlways([&] { g.picAniCreate.paintPicture(work.background, 0, 0); });
        return;
    }
    ui::Picture clipCell;
    IgnoreErrorsAlways([&] { clipCell = g.clpAnimation(clip).graphicCell(Frame); });
    if (clipCell && holes != nullptr) {
        const Surface* figure = clipCell.get();
        if (walkBehind) {
            work.figure = *clipCell;
            blit(work.figure, 0, 0, *CurrentScreen.MaskPicture, under, rop::kSrcAnd);
            figure = &work.figure;
        }
        maskedBlit(background, 0, 0, *holes, *figure, {0, 0, width, height});
        // The sprite is painted in persistent drawing (switched off again
        // at the end of the step), unless it shows this very picture at
        // this very place already: painting it again would change nothing.
        if (g.picPlayer.left() != static_cast<float>(X) || !spriteShows(background)) {
            IgnoreErrorsAlways([&] {
                g.picPlayer.setAutoRedraw(true);
                const auto w = static_cast<float>(width), h = static_cast<float>(height);
                g.picPlayer.paintPicture(work.background, 0, 0, w, h, 0, 0, w, h);
            });
        }
    }
    IgnoreErrorsAlways([&] { g.picPlayer.setLeft(static_cast<float>(X)); });
    if (maskCell) IgnoreErrorsAlways([&] { g.picAniCreate.paintPicture(maskCell, 0, 0); });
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
