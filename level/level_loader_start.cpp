// The loaders' last stages: the player's ten animation strips, the start
// screen with its start objects and player markers, and the start of play.
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "core/world_services.h"
#include "core/window_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/level_load.h"
#include "level/level_loader.h"
#include "level/level_tables.h"
#include "level/loading_progress.h"
#include "level/object_pictures.h"
#include "level/saved_game_restore.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "platform/gfx/raster.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/date_time.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_clip.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

namespace {

constexpr int kPlayerStrips = 10;
// A cell of a player strip, and the line the player's feet stand on.
constexpr int kCellWidth = 110;
constexpr int kCellHeight = 265;
constexpr int kFeetLine = 456;
// The walkable strip of the scene for the sprite's left edge.
constexpr std::int32_t kWalkLeft = 20;
constexpr std::int32_t kWalkRight = 680;
// RaiseAction of a start object and of a player marker.
constexpr std::uint8_t kRaiseAtStart = 7;
constexpr std::uint8_t kPlayerMarker = 12;
constexpr std::int32_t kNormalFrequency = 22050;
// The player's animations and facings as PlayerAnimation takes them.
constexpr std::int32_t kAnimWalk = 0;
constexpr std::int32_t kAnimStand = 2;
constexpr std::int16_t kFacingRight = 0;
// D AND NOT S: the inverted mask ANDed into the frames.
constexpr std::uint32_t kAndInvertedMask = 0x220326;

std::string stripName(int k, const char* extension) { return "PLAYANI" + std::to_string(k) + extension; }

// A picture cut into cells of 110 x 265: a picture smaller than one cell has
// no cell to show, and the strip is refused naming its picture.
void cutIntoCells(ui::PictureClip& clip, const ui::Picture& picture, const std::string& package,
                  const std::string& name) {
    const int cols = picture ? picture->width() / kCellWidth : 0;
    const int rows = picture ? picture->height() / kCellHeight : 0;
    if (cols < 1 || rows < 1) {
        raiseBadFile(kErrInvalidPropertyValue, package, name + " is smaller than one cell of 110 x 265 pixels");
    }
    clip.setPicture(picture);
    clip.setCols(cols);
    clip.setRows(rows);
}

// Makes every pixel of the strip black where its mask is white: a frame is
// then put on the scene by ANDing its mask cell and ORing its frame cell.
// Done a row at a time, so that a strip stays in one byte a pixel.
void preMask(ui::PictureClip& frames, const ui::PictureClip& mask) {
    Surface row;
    Surface maskRow;
    frames.setPictureRows(frames.pictureWidth(), frames.pictureHeight(), [&](int y) {
        frames.copyPart({0, y, frames.pictureWidth(), 1}, row);
        mask.copyPart({0, y, mask.pictureWidth(), 1}, maskRow);
        if (!maskRow.empty()) blit(row, 0, 0, maskRow, maskRow.bounds(), kAndInvertedMask);
        return row.row(0);
    });
}

// What a marker's place is worked out from: the screen file's record 1
// and the slot ("record 1, slot 2: ObjectX + ObjectWidth \ 2").
std::string markerSum(std::size_t slot, const char* sum) {
    return "record 1, slot " + std::to_string(slot) + ": " + sum;
}

// Sprite position for a marker slot of the start screen (read from `file`):
// centred on the slot, within the walkable strip. The centre is worked out
// in 64 bits; one that a Long cannot hold is the runtime's overflow.
std::int32_t markerLeft(const ScreenRecord& screen, std::size_t slot, const std::string& file) {
    std::int32_t x = fileLong(file, markerSum(slot, "ObjectX + ObjectWidth \\ 2 - PlayerWidth \\ 2"),
                              std::int64_t{screen.ObjectX[slot]} + intDivide(screen.ObjectWidth[slot], 2) -
                                  intDivide(PlayerWidth, 2));
    if (x < kWalkLeft) {
        x = kWalkLeft;
    } else if (x > kWalkRight - PlayerWidth) {
        x = kWalkRight - PlayerWidth;
    }
    return x;
}

// The first slot from `from` on whose object is a player marker, or -1.
int nextMarker(const ScreenRecord& screen, int from) {
    for (int i = from; i < screen.Objects; ++i) {
        const std::int32_t object = GetObjectIDIndex(screen.ObjectID[static_cast<std::size_t>(i)]);
        if (Objects[static_cast<std::size_t>(object)].RaiseAction == kPlayerMarker) return i;
    }
    return -1;
}

void playSilence() { LoadPackedSound("SILENT.WAV", 0, 0, 0, -1, false, true, false); }

void playMusic(const std::string& file) {
    LoadPackedSound(file, 0, 0, 0, -1, true, true, false);
    ModifyDirectSound(0, kMusicVolume, 10002, -1);
}

void logStartedAt() {
    WriteLog(kRunLevelLog, "Level started at " + formatTimeOfDay(toDateTime(ui::app().clock().localTime())));
}

// The loading screen comes down.
void takeDownLoadingScreen() {
    frmBack.picProg.setVisible(false);
    frmBack.picProg.cls();
    frmBack.picBigLoad.setVisible(false);
    frmBack.picBigLoad.cls();
    frmBack.picBigLoad.setPicture(nullptr);
    frmBack.refresh();
}

void startTimersAndShow() {
    gameTickTimer().setEnabled(true);
    gameRandomTimer().setEnabled(true);
}

void showGameWindow() {
    gameWindow().show(ui::ShowMode::Modeless);
    gameWindow().refresh();
    frmBack.setEnabled(false);
    SetMouseCursor(1);
}

}  // namespace

// ---- The player's animation strips ----

void LevelLoad::playerAnimations() {
    // Fresh, every error here is fatal; for a saved game every failing step
    // from here to the end is skipped and the next runs.
    auto step = [this](auto&& body) {
        if (saved()) {
            IgnoreErrorsAlways(body);
        } else {
            body();
        }
    };
    step([] {
        if (ReportMode != 0) frmBack.print("Preparing to start...");
    });
    step([] { WriteLog(kRunLevelLog, "Loading Player Animations..."); });
    step([this] { frmBack.lblState.setCaption(saved() ? "Animations..." : "Animation..."); });
    step([] { ui::doEvents(); });

    for (int k = 0; k < kPlayerStrips; ++k) {
        step([&] {
            const ui::Picture frames = ExtractPicture(graphicsGrp_, graphicsDat_, stripName(k, ".BMP"), false);
            gameAniLoadPicture().setPicture(frames);
            cutIntoCells(gameAnimationClip(k), frames, graphicsGrp_, stripName(k, ".BMP"));
        });
        step([&] {
            const ui::Picture mask = ExtractPicture(graphicsGrp_, graphicsDat_, stripName(k, ".MSK"), false);
            gameAniLoadPicture().setPicture(mask);
            cutIntoCells(gameMaskClip(k), mask, graphicsGrp_, stripName(k, ".MSK"));
        });
        step([] { AdvanceProgress(1); });
        step([] { ui::doEvents(); });
    }

    if (!saved()) WriteLog(kRunLevelLog, "Preparing Source Images...");
    step([] { gameObjectPicture().setDrawMode(DrawMode::Invert); });
    for (int k = 0; k < kPlayerStrips; ++k) {
        step([k] {
            ui::PictureClip& frames = gameAnimationClip(k);
            const ui::PictureClip& mask = gameMaskClip(k);
            if (frames.hasPicture() && mask.hasPicture()) preMask(frames, mask);
        });
        step([] { AdvanceProgress(1); });
        step([] { ui::doEvents(); });
    }
    step([] { gameAniCreatePicture().setAutoSize(false); });

    if (!saved()) WriteLog(kRunLevelLog, "Redering Animations...");
    step([] {
        ui::PictureBox& sprite = gamePlayerSprite();
        sprite.setAutoSize(true);
        sprite.setPicture(gameAnimationClip(0).graphicCell(0));
        PlayerWidth = sprite.picture()->width();
        PlayerHeight = sprite.picture()->height();
    });
    step([] {
        ui::PictureBox& sprite = gamePlayerSprite();
        ui::PictureBox& work = gameAniCreatePicture();
        const auto w = static_cast<float>(PlayerWidth);
        const auto h = static_cast<float>(PlayerHeight);
        work.move(work.left(), work.top(), w, h);
        sprite.setAutoSize(false);
        sprite.move(sprite.left(), static_cast<float>(kFeetLine - PlayerHeight), w, h);
    });

    if (saved()) {
        step([] { MusicFile.clear(); });
        step([] { frmBack.cls(); });
        step([] { playSilence(); });
    } else {
        MusicName = "DEFAULT";
        MusicFile.clear();
        gameInfoLine().setCaption("");
        frmBack.cls();
    }
}

// ---- The start of a fresh level ----

void LevelLoad::startFresh() {
    // Without a screen there is nothing to start on.
    if (ScreenCount == 0) raiseBadFile(kErrFileNotFound, AppDir + LevelDir, "the folder holds no screen file (*.SCN)");
    std::size_t start = 0;
    for (std::size_t i = 0; i < ScreenCount && i < ScreenFiles.size(); ++i) {
        if (!ScreenFiles[i].empty() && ScreenFiles[i][0] == '#') {
            start = i;
            break;
        }
    }
    ScreenRecord& startScreen = Screens[start];
    for (int i = 0; i < startScreen.Objects; ++i) {
        const std::int32_t object = GetObjectIDIndex(startScreen.ObjectID[static_cast<std::size_t>(i)]);
        if (Objects[static_cast<std::size_t>(object)].RaiseAction == kRaiseAtStart) RaiseObject(object);
    }

    // The screen change finds no slot to leave, and the picture package's
    // name index is built anew for this level.
    CurrentScreen.Objects = 0;
    PackageNameCount = 0;
    PackageNameIndex.clear();
    ShowScreen(startScreen, true);
    SoundFrequency = kNormalFrequency;

    const std::string startFile = levelPath(ScreenFiles[start]);
    const int first = nextMarker(CurrentScreen, 0);
    std::int32_t x = 0;
    if (first >= 0) {
        x = markerLeft(CurrentScreen, static_cast<std::size_t>(first), startFile);
        gamePlayerSprite().setLeft(static_cast<float>(x));
    }
    WalkTargetX = 0;
    PlayerAnimation(kAnimStand, kFacingRight, 0, -1);
    if (first >= 0) {
        const int second = nextMarker(CurrentScreen, first + 1);
        if (second >= 0) {
            const auto slot = static_cast<std::size_t>(second);
            WalkTargetX = fileLong(startFile, markerSum(slot, "ObjectX + ObjectWidth \\ 2"),
                                   std::int64_t{CurrentScreen.ObjectX[slot]} +
                                       intDivide(CurrentScreen.ObjectWidth[slot], 2));
            PlayerAnimation(kAnimWalk, WalkTargetX > x ? kFacingRight : kTrue, 0, -1);
        }
    }

    takeDownLoadingScreen();
    playSilence();
    WriteLog(kRunLevelLog, "Level loaded in " + cStr(static_cast<double>(ui::app().clock().nowMs() - startMs_) / 1000.0) +
                          " seconds.");
    for (int tick = 0; tick < 2; ++tick) {
        FreezeTimedObjects = 0;
        gameMainTick();
    }
    WaitSeconds(3);
    startTimersAndShow();
    playMusic("DEFAULT.WAV");
    logStartedAt();
    SaveSpareByte = 0;
    SaveSpareLong = 0;
    showGameWindow();
}

// ---- The start of a saved level ----

void LevelLoad::startSaved() {
    if (!RestoreSavedState(global_, *part_, enteredScreens_)) return;
    auto step = [](auto&& body) { IgnoreErrorsAlways(body); };
    step([] {
        PackageNameCount = 0;
        PackageNameIndex.clear();
    });
    step([] { ShowScreen(CurrentScreen, false); });
    // ShowScreen takes every screen for a plain one; a game saved in a
    // close-up is still in it (its "Terug" works only there, and the player
    // stays hidden).
    step([this] { InViewScreen = global_.InViewScreen; });
    step([] { playSilence(); });
    step([] { SoundFrequency = kNormalFrequency; });
    step([] { takeDownLoadingScreen(); });
    step([this] {
        WriteLog(kRunLevelLog, "Level loaded in " +
                              cStr(static_cast<double>(ui::app().clock().nowMs() - startMs_) / 1000.0) + " seconds.");
    });
    step([] { FreezeTimedObjects = 0; });
    step([] { gameMainTick(); });
    // The player drawn once in its saved frame, as outside a conversation.
    std::int16_t inScript = 0;
    step([&] {
        inScript = InScriptSeq;
        InScriptSeq = 0;
    });
    step([] {
        checkRange(PlayerFrameIndex, 0, static_cast<long long>(PlayerFrameSeq.size()) - 1);
        SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
    });
    step([&] { InScriptSeq = inScript; });
    step([] { WaitSeconds(3); });
    step([] { startTimersAndShow(); });
    step([] { playMusic(RestoredMusicFile(MusicName)); });
    step([] { logStartedAt(); });
    step([this] {
        SaveSpareByte = global_.SaveSpareByte;
        SaveSpareLong = global_.SaveSpareLong;
    });
    step([] { showGameWindow(); });
}

}  // namespace qf
