#include "world/screens.h"

#include <algorithm>
#include <string>

#include "core/error_report.h"
#include "core/folders.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/object_pictures.h"
#include "level/object_references.h"
#include "level/sequence_state.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/control_bytes.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "world/conversations.h"
#include "world/debug_services.h"
#include "world/frm_game.h"
#include "world/object_events.h"
#include "world/object_lookups.h"
#include "world/player_animation.h"
#include "world/player_frame.h"
#include "world/world_state.h"

namespace qf {

namespace {

constexpr std::int32_t kBarrierHeight = 600;

// The text after the first character ("" for an empty text).
std::string afterFirst(const std::string& text) { return text.empty() ? std::string() : text.substr(1); }

// Debug value item 7: the object's ObjectID and its index.
void offerObjectValue(std::int32_t index) {
    writeDebugValue(7, [&] { return idPair(objectAt(index).ObjectID, index); });
}

// The number of slots of a screen that are in use; more than the screen's
// arrays hold raises 9.
int usedSlots(std::uint8_t objects, int capacity) {
    checkRange(objects, 0, capacity);
    return objects;
}

// The index of the object of a screen's slot through the collection alone
// (no fatal hint: the screen procedures let errors reach their caller).
std::int32_t collectionIndex(const ScreenRecord& screen, int slot) {
    const ReadingRecord where(screen.origin, "ObjectID", slot);
    const ReadingSlot reading(slot);
    const std::int32_t objectID = screen.ObjectID[static_cast<std::size_t>(slot)];
    return FilterCollectionItem(ObjectsCollection.item("cID" + std::to_string(objectID)));
}

// Leave and enter triggers: every object of the shown screen whose
// RaiseAction is `raiseAction` is raised. The slots, and how many there
// are, are read as they stand at each step, since a raised object may
// change the screen (an enter trigger that opens a close-up of fewer slots
// leaves none past its last to read).
void raiseSlotsWith(std::uint8_t raiseAction) {
    for (int i = 0; i < usedSlots(CurrentScreen.Objects, kScreenObjectSlots); ++i) {
        if (objectAt(slotObjectIndex(i)).RaiseAction == raiseAction) RaiseObject(slotObjectIndex(i));
    }
}

// Every object that is not carried gives its frame pictures up.
void releaseFramePictures() {
    const int count = std::clamp<int>(ObjectCount, 0, kObjectSlots);
    for (int i = 0; i < count; ++i) {
        ObjectRecord& object = Objects[static_cast<std::size_t>(i)];
        if (object.InInventory == 0 && object.GraphicsLoaded != 0) {
            object.Image.fill(nullptr);
            object.GraphicsLoaded = 0;
        }
    }
}

// The walk-behind mask of CurrentScreen: the background's name with "MSK"
// for its last three characters (the leading "#" stays), sought among the
// trimmed, upper-cased member names of the level's package (their index is
// built once a level) and as a loose file in the level's folder.
// picInvMask gets its negative.
void loadWalkBehindMask() {
    const std::string background = TrimFixedString(CurrentScreen.Background);
    if (background.size() < 3) raiseError(5);
    const std::string name = background.substr(0, background.size() - 3) + "MSK";
    const bool found = packageNameIndexHolds(name);
    if (!found && !fileExists(AppDir + LevelDir + "\\" + name)) {
        CurrentScreen.HasMask = kFalse;
        return;
    }
    CurrentScreen.MaskPicture = ExtractPicture(LevelGraphicsGrp(), LevelGraphicsDat(), name, false);
    ui::PictureBox& inverted = frmGame.picInvMask;
    inverted.setPicture(CurrentScreen.MaskPicture);
    inverted.setDrawMode(DrawMode::Invert);
    inverted.line(0, 0, inverted.scaleWidth(), inverted.scaleHeight(), std::nullopt, ui::LineStyle::BoxFilled);
    CurrentScreen.HasMask = kTrue;
}

// A step sample into its channel, loaded, not played. A sample the level
// has not registered, or whose file is no sound, fails with the screen's
// field and the sample named.
void loadStepSound(const char* field, const std::string& sample, std::int32_t channel) {
    const std::string name = TrimFixedString(sample);
    const ReadingRecordField reading(CurrentScreen.origin, field);
    try {
        LoadSoundChannel(InstallDir + TempFileList.item(ansiUpperCase(name)), channel);
    } catch (RuntimeError& e) {
        e.setDescription(e.description() + ": the " + field + " \"" + name + "\" of the screen " +
                         TrimFixedString(CurrentScreen.Background));
        throw;
    }
}

// The two step samples into channels 2 and 5. With "-NOSOUND" no sample is
// extracted or registered, so there is nothing to load and the footsteps
// stay silent.
void loadStepSounds() {
    if (HasSwitch("-NOSOUND")) return;
    loadStepSound("StepSound1", CurrentScreen.StepSound1, 2);
    loadStepSound("StepSound2", CurrentScreen.StepSound2, 5);
}

// The objects of the new screen: pictures loaded where missing, the
// visible ones drawn and stepped to their next frame. A screen keeps the
// frame of a conversation partner (Action 6); a view screen steps it too.
void drawScreenObjects(bool isViewScreen) {
    const int used = usedSlots(CurrentScreen.Objects, kScreenObjectSlots);
    for (int i = 0; i < used; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        const std::int32_t idx = collectionIndex(CurrentScreen, i);
        offerObjectValue(idx);
        ObjectRecord& object = objectAt(idx);
        if (object.GraphicsLoaded == 0) InitObjectAnimation(object);
        if (object.IsRect == 0 && object.Visible != 0) {
            DrawObject(i, object.ImageNum);
            if (isViewScreen || object.Action != 6) {
                int next = object.ImageNum + 1;
                if (next > object.Images - 1) next = 0;
                object.ImageNum = static_cast<std::uint8_t>(next);
                object.ImageCount = object.ImageDelay;
            }
        }
        if (!isViewScreen && CurrentScreen.ObjectHeight[slot] == kBarrierHeight) TargetSlot = i;
    }
}

// Paints the background (the scene's picture) back over a rectangle. A
// scene without its picture yet (a saved game's screen, whose leave
// triggers run before it is shown) has nothing to paint back.
void paintBackground(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    ui::PictureBox& scene = frmGame.picScreen;
    if (!scene.picture()) return;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    scene.paintPicture(scene.picture(), fx, fy, fw, fh, fx, fy, fw, fh);
}

struct SlotRect {
    std::int32_t x, y, w, h;
};

SlotRect slotRect(std::int32_t slot) {
    checkRange(slot, 0, kScreenObjectSlots - 1);
    const auto s = static_cast<std::size_t>(slot);
    return {CurrentScreen.ObjectX[s], CurrentScreen.ObjectY[s], CurrentScreen.ObjectWidth[s],
            CurrentScreen.ObjectHeight[s]};
}

// The object of a slot of CurrentScreen (offered as debug value item 7)
// and the slot's rectangle.
struct SlotObject {
    std::int32_t index;
    SlotRect rect;
};

SlotObject slotObject(std::int32_t slot) {
    const std::int32_t index = slotObjectIndex(slot);
    offerObjectValue(index);
    return {index, slotRect(slot)};
}

}  // namespace

void ShowScreen(const ScreenRecord& Scr, std::int16_t EndScript) {
    if (!worldRunning()) return;
    const bool viewWasOpen = InViewScreen != 0;
    const bool tickWasRunning = frmGame.tmrMSecs.enabled();
    if (EndScript != 0 && InScriptSeq != 0) EndScriptSeq();
    const std::int32_t cursor = GetMouseCursor();
    SetMouseCursor(2);
    InViewScreen = kFalse;
    WriteLog("ShowScreen:", "Rendering Screen...");
    raiseSlotsWith(kRaiseOnLeave);
    releaseFramePictures();
    TargetSlot = -1;
    // Read only now: Scr may be CurrentScreen or RootScreen, which a leave
    // trigger above can have changed (copying CurrentScreen onto itself
    // changes nothing).
    CurrentScreen = Scr;
    {
        const ReadingRecordField field(CurrentScreen.origin, "Background");
        if (!CurrentScreen.Background.empty() && CurrentScreen.Background.front() == '#') loadWalkBehindMask();
        frmGame.picScreen.setPicture(
            ExtractPicture(LevelGraphicsGrp(), LevelGraphicsDat(), afterFirst(CurrentScreen.Background), false));
    }
    loadStepSounds();
    drawScreenObjects(false);
    raiseSlotsWith(kRaiseOnEnter);
    if (!viewWasOpen && !frmGame.picPlayer.visible()) frmGame.picPlayer.setVisible(true);
    frmGame.tmrMSecs.setEnabled(tickWasRunning);
    SetMouseCursor(cursor);
}

void ShowViewScreen(const ViewScreenRecord& Scr) {
    if (!worldRunning()) return;
    const ViewScreenRecord ViewScr = Scr;
    if (InScriptSeq != 0) EndScriptSeq();
    const std::int32_t cursor = GetMouseCursor();
    SetMouseCursor(2);
    InViewScreen = kTrue;
    WriteLog("ShowViewScreen:", "Rendering ViewScreen...");
    raiseSlotsWith(kRaiseOnLeave);
    RootScreen = CurrentScreen;
    TargetSlot = -1;
    CurrentScreen.Background = ViewScr.Background;
    CurrentScreen.Objects = ViewScr.Objects;
    CurrentScreen.origin = ViewScr.origin;
    const int used = usedSlots(ViewScr.Objects, kViewScreenObjectSlots);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenObjectSlots); ++i) {
        const bool inUse = static_cast<int>(i) < used;
        CurrentScreen.ObjectID[i] = inUse ? ViewScr.ObjectID[i] : 0;
        CurrentScreen.ObjectX[i] = inUse ? ViewScr.ObjectX[i] : 0;
        CurrentScreen.ObjectY[i] = inUse ? ViewScr.ObjectY[i] : 0;
        CurrentScreen.ObjectWidth[i] = inUse ? ViewScr.ObjectWidth[i] : 0;
        CurrentScreen.ObjectHeight[i] = inUse ? ViewScr.ObjectHeight[i] : 0;
    }
    frmGame.picPlayer.setVisible(false);
    {
        const ReadingFile where(ViewScr.origin);
        const ReadingField field("Background");
        frmGame.picScreen.setPicture(
            ExtractPicture(LevelGraphicsGrp(), LevelGraphicsDat(), afterFirst(TrimBlanks(ViewScr.Background)), false));
    }
    drawScreenObjects(true);
    raiseSlotsWith(kRaiseOnEnter);
    SetMouseCursor(cursor);
}

void ExitViewScreen() {
    WriteLog("ExitViewScreen:", "Leaving current ViewScreen");
    ShowScreen(RootScreen, kTrue);
    PlayerAnimation(2, PlayerDirection, 0, -1);
    std::uint8_t animation = 2;
    std::uint8_t frame = 0;
    SetAnimationFrame(animation, frame);
}

void LoadScreen(const ScreenRecord& Scr) {
    if (!worldRunning()) return;
    const std::int32_t cursor = GetMouseCursor();
    SetMouseCursor(2);
    InViewScreen = kFalse;
    WriteLog("LoadScreen:", "Loading a Screen...");
    const int used = usedSlots(Scr.Objects, kScreenObjectSlots);
    for (int i = 0; i < used; ++i) {
        const std::int32_t idx = collectionIndex(Scr, i);
        offerObjectValue(idx);
        ObjectRecord& object = objectAt(idx);
        if (object.GraphicsLoaded == 0) InitObjectAnimation(object);
    }
    SetMouseCursor(cursor);
}

void DrawObject(std::int32_t Slot, std::int32_t Frame) {
    std::int32_t drawn = -1;  // the object, once its slot has given it
    WithFatalHandler(
        [&] {
            if (!worldRunning()) return;
            const auto [idx, r] = slotObject(Slot);
            ObjectRecord& object = objectAt(idx);
            drawn = idx;
            // An object is drawn with its pictures: those of a saved game's
            // screen are loaded only as it is shown, after its leave
            // triggers, which may draw a neighbour.
            if (object.GraphicsLoaded == 0) InitObjectAnimation(object);
            // The frame drawn is the object's ImageNum, or one stepped from it.
            const ReadingRecord where(object.origin, "ImageNum");
            checkRange(Frame, 0, kObjectImageSlots - 1);
            const auto frame = static_cast<std::size_t>(Frame);
            const ui::Picture image = object.Image[frame];
            if (!image) raiseError(kErrInvalidPicture);
            ui::PictureBox& scene = frmGame.picScreen;
            const auto x = static_cast<float>(r.x), y = static_cast<float>(r.y);
            const auto w = static_cast<float>(r.w), h = static_cast<float>(r.h);
            const auto iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
            if (object.NoTransparency == 1) {
                scene.paintPicture(image, x, y, w, h, 0, 0, iw, ih);
                return;
            }
            // The figure's area blackened by its mask, then the frame (black
            // outside the figure) joined in: the scene shows through around it.
            const ui::Picture mask = object.MaskImage[frame];
            if (!mask) raiseError(kErrInvalidPicture);
            scene.paintPicture(mask, x, y, w, h, 0, 0, static_cast<float>(mask->width()),
                               static_cast<float>(mask->height()), rop::kSrcAnd);
            scene.paintPicture(image, x, y, w, h, 0, 0, iw, ih, rop::kSrcPaint);
        },
        [&](ErrorRecord& error) {
            // A frame past the object's list or without its picture comes
            // from the object's record, which the report names after this.
            if (drawn >= 0) {
                const ObjectRecord& object = Objects[static_cast<std::size_t>(drawn)];
                error.Description += ": drawing frame " + std::to_string(Frame) + " of the object '" +
                                     escapeControlBytes(TrimFixedString(object.ObjectName)) + "' (ObjectID " +
                                     std::to_string(object.ObjectID) + ")";
            }
            error.Source = "proQuillory:DrawObject";
        });
}

void UndrawObject(std::int32_t Slot) {
    WithFatalHandler(
        [&] {
            if (!worldRunning()) return;
            const auto [idx, r] = slotObject(Slot);
            if (objectAt(idx).IsRect == 0) paintBackground(r.x, r.y, r.w, r.h);
            const int used = usedSlots(CurrentScreen.Objects, kScreenObjectSlots);
            for (int i = 0; i < used; ++i) {
                const std::int32_t other = slotObjectIndex(i);
                if (other == idx) continue;
                const SlotRect near = slotRect(i);
                const long long x = r.x, y = r.y, w = r.w, h = r.h;
                const bool isNear = near.x >= x - w && near.x <= x + w && near.y >= y - h && near.y <= y + h;
                const ObjectRecord& object = objectAt(other);
                if (isNear && object.Visible == 1 && object.IsRect == 0) {
                    paintBackground(near.x, near.y, near.w, near.h);
                    DrawObject(i, object.ImageNum);
                }
            }
        },
        [](ErrorRecord& error) { error.Source = "proQuillory:UndrawObject"; });
}

}  // namespace qf
