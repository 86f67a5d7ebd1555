/*
 * Writes the running game to a saved game file. SaveGameStatus holds the game window's timers and
 * runs writeSavedGame, which shows the saving window and builds a SavedGame: the global record
 * from live state, the current and root screens, each object's OBJECTS.DAT record overlaid with
 * its live fields, and a small picture of the scene. The whole file is encoded in memory and
 * written in one atomic write, marking the progress bar along the way. When error handling is on,
 * a failure is logged and the player is asked whether to try again. The timers come back on every
 * way out.
 */
#include "level/saved_game_writer.h"

#include <algorithm>
#include <array>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "core/world_services.h"
#include "level/formats/record_list_file.h"
#include "level/level_tables.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "platform/gfx/bmp.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"

namespace qf {

namespace {

constexpr const char* kLogPrefix = "SaveGameStatus:";
constexpr const char* kErrorSource = "proQuillory:SaveGameStatus";

// A count kept as a Byte: 6 (overflow) above 255, as the conversion raises.
std::uint8_t byteCount(long count) {
    // A count outside 0..255 raises overflow instead of wrapping, so a game with 300 inventory
    // items fails to save and reaches the retry question.
    if (count < 0 || count > 255) raiseError(kErrOverflow);
    return static_cast<std::uint8_t>(count);
}

// A text field's value padded with blanks to its width (cut at it); the
// codec fills the unused choice entries with zero bytes instead.
std::string paddedText(std::string text, std::size_t width) {
    // resize both pads and cuts: "Key" at width 30 becomes "Key" and 27 blanks, and a 35-character
    // text loses its last 5.
    text.resize(width, ' ');
    return text;
}

// The IDs of a collection of "cID" items, at most `slots` of them.
template <std::size_t N>
void collectionIDs(const Collection<std::string>& items, std::array<std::int32_t, N>& ids) {
    // Slots past the collection's count stay 0; with 3 items only ids[0..2] are set, taken from
    // items 1 to 3 since the collection counts from 1.
    ids.fill(0);
    const long count = std::min<long>(items.count(), static_cast<long>(N));
    for (long i = 0; i < count; ++i) ids[static_cast<std::size_t>(i)] = FilterCollectionItem(items.item(i + 1));
}

// Holds the game window's timers for the length of the save, the random
// events and the speech timer among them, and gives each its own state
// back afterwards.
class HeldGameTimers {
public:
    // Each timer's own state is kept before it is stopped, so the destructor restarts only the
    // ones that ran and a timer that was already off stays off.
    HeldGameTimers() {
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            wasEnabled_[i] = timers_[i]->enabled();
            timers_[i]->setEnabled(false);
        }
    }
    ~HeldGameTimers() {
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            if (wasEnabled_[i]) timers_[i]->setEnabled(true);
        }
    }
    HeldGameTimers(const HeldGameTimers&) = delete;
    HeldGameTimers& operator=(const HeldGameTimers&) = delete;

private:
    // The two arrays are matched by index: wasEnabled_[i] belongs to timers_[i].
    std::array<ui::TimerControl*, 4> timers_{&gameTickTimer(), &gameRandomTimer(), &gameWaitTimer(),
                                             &gameSpeechTimer()};
    std::array<bool, 4> wasEnabled_{};
};

// The saving window's bar, measured in `total` steps.
class SaveProgress {
public:
    // Both bars get the same scale, so a step count is a width on either of them.
    explicit SaveProgress(std::int32_t total) : total_(total) {
        savingProgressBar().setScaleWidth(static_cast<float>(total));
        frmBack.picFlood.setScaleWidth(static_cast<float>(total));
    }

    // The first `steps` steps of the full bar over the same part of the
    // empty one, then the window's events.
    void mark(std::int32_t steps) const {
        ui::PictureBox& bar = savingProgressBar();
        const ui::Picture& full = frmBack.picFlood.picture();
        // With no full picture the bar is left unpainted, but the window's events still run.
        if (full) {
            // The source part is measured in the bar's scale: the full
            // picture's pixels converted to it.
            const float toScaleX = bar.scaleWidth() / static_cast<float>(bar.clientArea().w);
            const float toScaleY = bar.scaleHeight() / static_cast<float>(bar.clientArea().h);
            const auto fraction = static_cast<float>(steps) / static_cast<float>(total_);
            // The destination is `steps` units wide in the bar's scale, and the source is the same
            // share of the full picture. For example, with 5 of 50 steps, a 400-pixel picture and
            // a 200-pixel client area scaled to 50, the source is 0.1 × 400 × 0.25 = 10 units
            // wide.
            bar.paintPicture(full, 0, 0, static_cast<float>(steps), bar.scaleHeight(), 0, 0,
                             fraction * static_cast<float>(full->width()) * toScaleX,
                             static_cast<float>(full->height()) * toScaleY);
        }
        ui::doEvents();
    }

private:
    std::int32_t total_;
};

// The game window is enabled again before the saving window hides. This runs after a finished save
// and when the player gives up.
void leaveSavingWindow() {
    savingWindow().refresh();
    gameWindow().setEnabled(true);
    savingWindow().hide();
    savingProgressBar().cls();
}

// Steps 2 to 15: one attempt.
void writeSavedGame(const std::string& Path) {
    savingProgressBar().cls();
    // The window is modeless over a disabled game window, so the player cannot act during the
    // save; the doEvents lets it paint first.
    savingWindow().show(ui::ShowMode::Modeless, &gameWindow());
    gameWindow().setEnabled(false);
    savingWindow().refresh();
    ui::doEvents();

    const RecordListFile levelObjects(AppDir + LevelDir + "\\OBJECTS.DAT", kObjectsRecordLength);
    const std::int32_t N = levelObjects.count();
    // A saved game holds at most what the loader takes back.
    checkFileValue(levelObjects.path(), "ObjectCount", N, 0, kSaveObjectLimit - 1);
    // Marks 1 to 3 cover the header records, and object k marks k + 4.
    const SaveProgress progress(saveProgressSteps(N));

    SavedGame game;
    game.Global = collectSaveGlobalRecord(N);
    progress.mark(1);
    game.CurrentScreen = savedScreenSource(CurrentScreen);
    game.RootScreen = savedScreenSource(RootScreen);
    progress.mark(2);

    WriteLog(kLogPrefix, "Saving global information to " + Path + "...");
    WriteLog(kLogPrefix, "Saving current Screen to " + Path + "...");
    WriteLog(kLogPrefix, "Saving root Screen to " + Path + "...");
    progress.mark(3);

    WriteLog(kLogPrefix, "Saving objects to " + Path + " using records 2-" + std::to_string(N + 1) + "...");
    game.Objects.reserve(static_cast<std::size_t>(N));
    for (std::int32_t k = 0; k < N; ++k) {
        // Each record starts from the level file, so any field that putLiveObjectFields does not
        // set keeps its OBJECTS.DAT value.
        ObjectSource record = levelObjects.element<ObjectSource>(k);
        // at() throws std::out_of_range if the live table is shorter than the file's count; that
        // failure goes to the retry question like any other.
        putLiveObjectFields(record, Objects.at(static_cast<std::size_t>(k)));
        game.Objects.push_back(std::move(record));
        progress.mark(k + 4);
    }

    game.SaveShot = takeSaveShot();
    progress.mark(N + 14);

    // Nothing reaches the disk until the whole game is encoded, so a failure in any earlier step
    // leaves the file at Path as it was.
    const Bytes bytes = encodeSavedGame(game);
    writeFileAtomic(Path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    progress.mark(N + 24);
    leaveSavingWindow();
}

// The failure's report and question; true when the player wants to try
// again. Every step here goes on past its own error.
bool askToRetry(const RuntimeError& error) {
    const std::string number = std::to_string(error.number());
    const std::string msg = "Quillory Fable was unable to save your game.\nError Return: " + error.description();
    IgnoreErrorsAlways([&] { WriteErrorLog("", "Error:         " + msg); });
    IgnoreErrorsAlways([&] { WriteErrorLog("", "Error Number:  " + number); });
    IgnoreErrorsAlways([&] { WriteErrorLog("", std::string("Source:        ") + kErrorSource); });
    if (!HasSwitch("-NOSOUND")) {
        IgnoreErrorsAlways([] { LoadPackedSound("MESSAGE.WAV", 0, 0, 3, -1, false, true, false); });
    }
    // The default is No, so if the message box itself fails the save gives up rather than looping.
    int answer = ui::kAnswerNo;
    IgnoreErrorsAlways([&] {
        answer = ui::msgBox(msg + "\n\nError Code:\t\t" + number + "\nSource:   \t\t" + kErrorSource +
                                "\n\nDo you want to try saving again?",
                            20, "Error");
    });
    // The error is cleared here so it does not stay current after the question.
    ClearCurrentError();
    return answer == ui::kAnswerYes;
}

}  // namespace

// For example, 100 objects give 123 steps, while 32745 objects give 32768, which is over INT16_MAX
// and raises overflow.
std::int32_t saveProgressSteps(std::int32_t objectCount) {
    // The bar's scale is a 16-bit number.
    const std::int64_t steps = std::int64_t{objectCount} + 23;
    if (steps > INT16_MAX) raiseError(kErrOverflow);
    return static_cast<std::int32_t>(steps);
}

SaveGlobalRecord collectSaveGlobalRecord(std::int32_t objectCount) {
    SaveGlobalRecord r;
    r.Magic = std::string(kSaveMagic);
    r.GameSequence = byteCount(GameSequence);
    r.ObjectCount = objectCount;
    r.InViewScreen = InViewScreen;
    r.PlayerAnimType = PlayerAnimType;
    std::copy(PlayerFrameSeq.begin(), PlayerFrameSeq.end(), r.PlayerFrameSeq.begin());
    r.PlayerFrameCount = PlayerFrameCount;
    r.PlayerFrameIndex = PlayerFrameIndex;
    r.PlayerDirection = PlayerDirection;
    r.PendingEventType = PendingEventType;
    r.PendingEventObject = PendingEventObject;
    r.StandAfterWalk = StandAfterWalk;
    r.ArrivalObject = ArrivalObject;
    r.MovementAnim = MovementAnim;
    r.PendingInfoText = PendingInfoText;
    r.InfoBrightness = InfoBrightness;
    r.InfoFadeIn = InfoFadeIn;
    // The sprite's fractional left is converted with cLng to the stored integer.
    r.PlayerX = cLng(gamePlayerSprite().left());
    r.WalkTargetX = WalkTargetX;
    r.WalkStep = WalkStep;
    collectionIDs(Inventory, r.InventoryIDs);
    r.InventoryCount = byteCount(Inventory.count());
    collectionIDs(TimerConnections, r.TimerIDs);
    r.TimerCount = byteCount(TimerConnections.count());
    r.InfoCaption = gameInfoLine().caption();
    r.ScriptSeqScript = ScriptSeqScript;
    r.ScriptSeqItem = ScriptSeqItem;
    r.ScriptSeqObject = ScriptSeqObject;
    r.PartnerLineIndex = PartnerLineIndex;
    r.PlayerLineIndex = PlayerLineIndex;
    r.InScriptSeq = InScriptSeq;
    // Whether the list is open is read from where the box stands: only a box at kChoiceBoxOpenTop
    // counts as open, the same top that RestoreSavedState puts back.
    r.ChoiceListOpen = gameChoiceBox().top() == kChoiceBoxOpenTop ? 1 : 0;
    const ui::ListBox& choices = gameChoiceList();
    // The count is checked before the loop: more than 255 entries raises overflow, and more than
    // kSaveChoices raises a subscript error at the first entry past the slots.
    r.ChoiceCount = byteCount(choices.listCount());
    for (int i = 0; i < choices.listCount(); ++i) {
        if (static_cast<std::size_t>(i) >= kSaveChoices) raiseError(kErrSubscript);
        r.ChoiceText[static_cast<std::size_t>(i)] = paddedText(choices.list(i), 30);
        r.ChoiceItem[static_cast<std::size_t>(i)] = choices.itemData(i);
    }
    r.SaveSpareByte = SaveSpareByte;
    r.SaveSpareLong = SaveSpareLong;
    // The music name is stored as it stands; the restore trims it and works out which music of the
    // part it names.
    r.MusicName = MusicName;
    r.SaveSpareInteger = SaveSpareInteger;
    return r;
}

// Only the first min(Objects, kScreenObjectSlots) slots are copied; the stored Objects count is
// kept even where it is larger than that.
ScreenSource savedScreenSource(const ScreenRecord& screen) {
    ScreenSource s;
    s.Background = screen.Background;
    s.Objects = screen.Objects;
    const std::size_t used = std::min<std::size_t>(screen.Objects, kScreenObjectSlots);
    for (std::size_t i = 0; i < used; ++i) {
        s.ObjectID[i] = screen.ObjectID[i];
        s.ObjectX[i] = screen.ObjectX[i];
        s.ObjectY[i] = screen.ObjectY[i];
        s.ObjectWidth[i] = screen.ObjectWidth[i];
        s.ObjectHeight[i] = screen.ObjectHeight[i];
        s.ObjectReserved[i] = screen.ObjectReserved[i];
    }
    s.StepSound1 = screen.StepSound1;
    s.StepSound2 = screen.StepSound2;
    return s;
}

// Copies the fields the running game can change onto the file's record.
void putLiveObjectFields(ObjectSource& record, const ObjectRecord& object) {
    record.ObjectName = object.ObjectName;
    record.ObjectID = object.ObjectID;
    record.IsRect = object.IsRect;
    record.Images = object.Images;
    record.ImageDelay = object.ImageDelay;
    record.Visible = object.Visible;
    record.RaiseAction = object.RaiseAction;
    record.RaiseDelay = object.RaiseDelay;
    record.NoAddToInventory = object.NoAddToInventory;
    record.ActivateObject = object.ActivateObject;
    record.UseRaiseInfo = object.UseRaiseInfo;
    record.ActivateTimedObject = object.ActivateTimedObject;
    record.ActivateTime = object.ActivateTime;
    record.Action = object.Action;
    record.ActionData = object.ActionData;
    record.Effect = object.Effect;
    record.EffectData = object.EffectData;
    record.Enabled = object.Enabled;
    record.LoseAtUse = object.LoseAtUse;
    record.WalkTo = object.WalkTo;
    record.MousePointer = object.MousePointer;
    record.InvAtInv = object.InvAtInv;
    record.NoLogPrint = object.NoLogPrint;
    record.ActivateCount = object.ActivateCount;
    record.ImageCount = object.ImageCount;
    record.ImageNum = object.ImageNum;
    record.RaiseCount = object.RaiseCount;
}

Bytes takeSaveShot() {
    ui::PictureBox& scene = gameObjMaskPicture();
    // In a view screen the player sprite is hidden, so it is painted into the scene only outside
    // one. This paints onto the mask picture box itself.
    if (InViewScreen == 0) {
        ui::PictureBox& player = gamePlayerSprite();
        scene.paintPicture(player.image(), player.left(), player.top());
    }
    ui::PictureBox& shot = gameSaveShotPicture();
    // The scene is scaled down into the kSaveShotWidth × kSaveShotHeight box, and that box's image
    // is what gets encoded as BMP.
    shot.paintPicture(scene.image(), 0, 0, kSaveShotWidth, kSaveShotHeight);
    return encodeBmp(*shot.image());
}

void SaveGameStatus(const std::string& Path) {
    // The timers stay held across every attempt and come back when this returns or throws.
    const HeldGameTimers held;
    bool armed = ErrorHandlingOn();
    for (;;) {
        // With error handling off, a failure goes straight to the caller, with no report and no
        // question.
        if (!armed) {
            writeSavedGame(Path);
            return;
        }
        try {
            writeSavedGame(Path);
            return;
        } catch (const ProgramEnd&) {
            throw;
        } catch (...) {
            const RuntimeError error = toRuntimeError(std::current_exception());
            SetCurrentError(error);
            // The old saved game of this name was never touched, and the
            // atomic write has removed its own unfinished file.
            if (!askToRetry(error)) {
                IgnoreErrorsAlways(leaveSavingWindow);
                return;
            }
            // Error handling is checked again before the next attempt, which may then run
            // unguarded.
            armed = ErrorHandlingOn();
        }
    }
}

}  // namespace qf
