#include "world/player_animation.h"

#include <cmath>
#include <string>

#include "core/error_report.h"
#include "core/mouse_cursor.h"
#include "level/object_pictures.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/random_source.h"
#include "platform/runtime/reading_context.h"
#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr int kWaitingEntries = 41;  // cell 1 while a view screen is open, then cell 2
constexpr int kStandRestEntries = 30;

// Writes the next entry of the sequence; an entry past the last (99)
// raises 9.
void appendCell(int cell) {
    checkRange(PlayerFrameCount, 0, kPlayerFrameSlots - 1);
    PlayerFrameSeq[PlayerFrameCount] = static_cast<std::uint8_t>(cell);
    ++PlayerFrameCount;
}

// The strips of the walk and the run (clips 0 and 1), as the loader took
// them from the level's picture package.
constexpr const char* kStrideStrips[] = {"PLAYANI0.BMP", "PLAYANI1.BMP"};
constexpr const char* kStrideNames[] = {"walk", "run"};

// Walk and run: every cell of the right-facing clip in order, as many as
// the level's strip was cut into. A strip of more cells than the sequence
// holds fails on the entry past the last (those before it written), and
// the report names the strip in the level's picture package.
void buildStrideSequence(int clip, std::uint8_t step) {
    const ui::PictureClip& strip = frmGame.clpAnimation(clip);
    const int cells = strip.rows() * strip.cols();
    const std::string package = LevelGraphicsGrp();
    const ReadingFile where(package);
    const ReadingField picture(kStrideStrips[clip]);
    for (int i = 0; i < cells; ++i) {
        if (i == kPlayerFrameSlots) {
            raiseError(kErrSubscript, errorDescription(kErrSubscript) + ": the " + kStrideNames[clip] +
                                          " strip is cut into " + std::to_string(cells) + " cells, more than the " +
                                          std::to_string(kPlayerFrameSlots) + " entries of a player animation");
        }
        appendCell(i);
    }
    WalkStep = step;
    MovementAnim = kTrue;
    frmGame.tmrWait.setEnabled(false);
}

// Talk: cell 0, then forty random cells 0 to 3 of which a 3 always stands
// twice in a row (a second 3 takes up the next position), and a drawn 3
// is drawn again eight times in ten.
void buildTalkSequence() {
    const std::int32_t cursor = GetMouseCursor();
    SetMouseCursor(2);
    appendCell(0);
    for (int i = 1; i <= 40; ++i) {
        int cell = static_cast<int>(intFloor(rnd() * 4));
        while (cell == 3 && intFloor(rnd() * 10) >= 2) cell = static_cast<int>(intFloor(rnd() * 4));
        appendCell(cell);
        if (cell == 3) {
            ++i;
            appendCell(3);
        }
    }
    WalkStep = 0;
    MovementAnim = kFalse;
    SetObjectCursor(cursor);
    frmGame.tmrWait.setEnabled(false);
}

void waitHiddenInViewScreen() {
    PlayerFrameCount = 0;
    frmGame.picPlayer.setVisible(false);
    for (int i = 0; i < kWaitingEntries; ++i) appendCell(1);
    appendCell(2);
    WalkStep = 0;
    WalkTargetX = static_cast<std::int32_t>(roundHalfEven(frmGame.picPlayer.left()));
}

}  // namespace

void PlayerAnimation(std::int32_t Animation, std::int16_t Direction, std::int32_t EventType,
                     std::int32_t EventObject) {
    WithFatalHandler(
        [&] {
            if (!worldRunning()) return;
            PendingEventType = EventType;
            PendingEventObject = EventObject;
            if (InViewScreen != 0) {
                waitHiddenInViewScreen();
                return;
            }
            if (!frmGame.picPlayer.visible()) frmGame.picPlayer.setVisible(true);
            const std::uint8_t oldAnimation = PlayerAnimType;
            checkRange(Animation, 0, 255, kErrOverflow);
            PlayerAnimType = static_cast<std::uint8_t>(Animation);
            PlayerDirection = Direction;
            PlayerFrameCount = 0;
            if (PlayerAnimType != oldAnimation) {
                PlayerFrameIndex = 0;
                StandAfterWalk = kFalse;
            }
            switch (Animation) {
                case 0:
                    buildStrideSequence(0, 16);
                    break;
                case 1:
                    buildStrideSequence(1, 20);
                    break;
                case 2:
                    // A stand after walking or standing starts on cell 0, after
                    // take or talk on cell 1.
                    appendCell(oldAnimation == 0 || MovementAnim != 0 ? 0 : 1);
                    for (int i = 0; i < kStandRestEntries; ++i) appendCell(1);
                    appendCell(2);
                    WalkStep = 0;
                    MovementAnim = kTrue;
                    frmGame.tmrWait.setEnabled(true);
                    return;
                case 3:
                    for (int cell : {0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0}) appendCell(cell);
                    WalkStep = 0;
                    MovementAnim = kFalse;
                    frmGame.tmrWait.setEnabled(false);
                    break;
                case 4:
                    buildTalkSequence();
                    break;
                default:
                    return;
            }
            if (SoundFrequency < kNormalSoundFrequency) FrequencyEffect = 2;
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:PlayerAnimation"; });
}

}  // namespace qf
