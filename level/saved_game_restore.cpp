#include "level/saved_game_restore.h"

#include <algorithm>
#include <span>
#include <map>
#include <utility>
#include <unordered_set>
#include <vector>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "core/text_helpers.h"
#include "level/formats/record_list_file.h"
#include "level/formats/saved_game_format.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/level_tables.h"
#include "level/object_compiler.h"
#include "level/object_files.h"
#include "level/object_pictures.h"
#include "level/object_references.h"
#include "level/screen_compiler.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/files.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_button.h"

namespace qf {

namespace {

constexpr const char* kPrefix = "RunLevel:";
constexpr float kChoiceBoxOpenTop = 420;
constexpr int kSlotWidth = 50;
// Bar entries that fit beside the buttons before the right button is needed.
constexpr std::int32_t kVisibleSlots = 14;

// Each statement of the stage goes on past its own error.
template <class Body>
void step(Body&& body) {
    IgnoreErrorsAlways(body);
}

bool holdsObject(const Collection<std::string>& items, std::int32_t id) {
    for (long i = 1; i <= items.count(); ++i) {
        if (FilterCollectionItem(items.item(i)) == id) return true;
    }
    return false;
}

ObjectRecord& inventoryObject(std::int32_t position) {
    return Objects.at(static_cast<std::size_t>(GetObjectIDIndex(GetInventoryObjectID(position))));
}

// The choice box as a conversation leaves it while it waits for a choice:
// shown, with the scene, the player, the bar and the side bars disabled, so
// that the restored game goes on with a click on a choice.
void reopenChoiceBox() {
    gameChoiceBox().setVisible(true);
    for (ui::PictureBox* panel : {&gameScene(), &gamePlayerSprite(), &gameInventoryBar(), &gameLeftBar(), &gameRightBar()}) {
        panel->setEnabled(false);
    }
}

// Whether a sound (trimmed, in upper case) can be one that the load of the
// part in `partFolder` has registered: a sound start-up registered, or a
// member of the part's SOUNDS package (with "-PROGRAMMER" a file of its
// folder), of its MUSIC or of its ENDDEEL package. A package that cannot be
// read holds nothing here; its load reports it.
bool canBePartSound(const std::string& partFolder, const std::string& name) {
    if (TempFileList.contains(name)) return true;
    const auto inPackage = [&](const char* package) {
        try {
            return PackageLib().entryIndex(partFolder + package + ".DAT", name) >= 0;
        } catch (const RuntimeError&) {
            return false;
        }
    };
    const bool partSound = HasSwitch("-PROGRAMMER") ? fileExists(partFolder + name) : inPackage("SOUNDS");
    return partSound || inPackage("MUSIC") || inPackage("ENDDEEL");
}

// The names of a saved game that its load and the restored game open in
// the files of its part, checked against the part before anything loads:
// a name the part lacks would end the load, or the restored game right
// after it, in a fatal report, or leave the restored screen half drawn.
class SavedNamesCheck {
public:
    SavedNamesCheck(const SavedGame& game, const std::string& path, SavedObjectIndexes indexes)
        : game_(game),
          path_(path),
          partFolder_(AppDir + "DEEL" + std::to_string(game.Global.GameSequence / 2) + "\\"),
          graphicsGrp_(partFolder_ + "GRAPHICS.GRP"),
          graphicsDat_(partFolder_ + "GRAPHICS.DAT"),
          indexes_(std::move(indexes)) {
        const SaveGlobalRecord& g = game.Global;
        timed_.insert(g.TimerIDs.begin(), g.TimerIDs.begin() + std::min<std::size_t>(g.TimerCount, kSaveTimerIDs));
    }

    void run() {
        // Each package's directory is read once for all the names.
        const PackageLibrary::OneReading oneReading(PackageLib());
        const bool closeUp = game_.Global.InViewScreen != 0;
        screen(game_.CurrentScreen, "the current screen");
        if (closeUp) screen(game_.RootScreen, "the root screen");
        music();
        objectFiles();
        // The objects and sounds that the saved objects name, and the
        // objects that the part's files name, in the order the load
        // compiles them: each must be there when the game gets to it.
        for (std::size_t k = 0; k < game_.Objects.size(); ++k) objectNames(k);
        pendingRaise();
        namedFileObjects();
        partScreens();
        // The pictures of the carried objects that the bar shows, and of
        // the objects of the screens shown.
        barPictures();
        slotPictures(game_.CurrentScreen);
        if (closeUp) slotPictures(game_.RootScreen);
    }

private:
    [[noreturn]] void refuse(int number, const std::string& what, const std::string& name, const char* lacking) const {
        raiseBadFile(number, path_, what + " \"" + name + "\" is no " + lacking + " of the part");
    }

    bool picture(const std::string& name) const { return PictureAvailable(graphicsGrp_, graphicsDat_, name); }

    // A screen that the restored game shows (the one on view, and while a
    // view screen is open the one under it, shown again on the way back):
    // its background, whose name of at least three characters ShowScreen
    // also makes its walk-behind mask's name of (a missing mask is none),
    // and its step sounds.
    void screen(const ScreenSource& source, const std::string& which) const {
        const std::string background = SavedScreenBackground(source.Background);
        if (background.size() < 3 || !picture(background.substr(1))) {
            refuse(kErrFileNotFound, which + " Background", TrimFixedString(source.Background), "picture");
        }
        sound(which + " StepSound1", TrimFixedString(source.StepSound1));
        sound(which + " StepSound2", TrimFixedString(source.StepSound2));
    }

    // The music that the restored level starts. It is looked at also where
    // an enter trigger of the screen starts another music before it: the
    // game saves no music that its part lacks.
    void music() const {
        const std::string& name = game_.Global.MusicName;
        sample("MusicName", RestoredMusicFile(name), TrimFixedString(name), "sound");
    }

    // The view screens, scripts and strips that the load compiles for the
    // objects, in its order: a file of a kind and name that an earlier
    // object named is not opened again.
    void objectFiles() {
        std::map<ObjectFileKind, std::vector<std::string>> listed;
        for (std::size_t k = 0; k < game_.Objects.size(); ++k) {
            const ObjectSource& o = game_.Objects[k];
            forEachObjectFile(CompiledAction(o.Action), o.ActionData, o.ViewObjectFile, [&](const ObjectFile& file) {
                std::vector<std::string>& names = listed[file.Kind];
                if (fileListed(names.begin(), names.end(), file.Wanted)) return false;
                if (!fileExists(partFolder_ + file.Path)) {
                    refuse(kErrFileNotFound, "object " + std::to_string(k) + " " + file.Field, file.Name,
                           file.Kind == ObjectFileKind::Script  ? "script file"
                           : file.Kind == ObjectFileKind::Strip ? "strip file"
                                                                : "view screen file");
                }
                names.push_back(file.Listed);
                compiled_.push_back(file);
                return true;
            });
        }
    }

    // Whether a count-down of the object is under way and the main tick
    // counts it down: the object is listed (the load lists the objects of
    // more than one frame, the saved game the others), or will be once it
    // is raised, with a raise delay.
    bool countedDown(const ObjectSource& o) const {
        return o.ActivateCount > 0 && (o.Images > 1 || timed_.count(o.ObjectID) != 0 || o.RaiseDelay > 0);
    }

    // An object of the saved game by its ObjectID, as GetObjectIDIndex
    // finds it.
    void known(const std::string& what, std::int32_t id) const {
        if (indexes_.count(id) == 0) raiseUnknownSavedObject(path_, what, id);
    }

    // A field read as the game reads it; where the game's reading fails,
    // the field is refused as no `kind`, with the error's number.
    template <class Read>
    auto readAs(const std::string& what, const std::string& data, const char* kind, Read&& read) const {
        try {
            return read(data);
        } catch (const RuntimeError& e) {
            raiseBadFile(e.number(), path_, what + " \"" + TrimFixedString(data) + "\" is no " + kind);
        }
    }

    // A sample that the game plays, unless "-NOSOUND" plays none (a music
    // then changes by its name alone): refused as no `kind` of the part with
    // the field's text `shown`.
    void sample(const std::string& what, const std::string& file, const std::string& shown, const char* kind) const {
        if (HasSwitch("-NOSOUND")) return;
        if (!canBePartSound(partFolder_, ansiUpperCase(file))) refuse(kErrInvalidCall, what, shown, kind);
    }

    // A sound that the game plays by the name.
    void sound(const std::string& what, const std::string& name) const { sample(what, name, name, "sound"); }

    // What an object's activation, effect and close-up look up: the objects
    // its action, link and timed object name, the sound or music of its
    // effect, and the sound of its close-up's text.
    void objectNames(std::size_t k) const {
        const ObjectSource& o = game_.Objects[k];
        const std::string object = "object " + std::to_string(k) + " ";
        const std::uint8_t action = CompiledAction(o.Action);
        if (actionTakesObjectID(action)) {
            known(object + "ActionData", readAs(object + "ActionData", o.ActionData, "ObjectID", actionObjectID));
        }
        // A jump makes its link the object the player walks to on arrival,
        // looked up only when the new screen shows it; the end of the part
        // goes no further than its action. An activation starts a count-down
        // to a timed object of 0 and up; a count-down under way ends in its
        // timed object, whatever its number, once the main tick counts the
        // object down.
        if (action != kActionJumpTo && action != kActionEndLevel && o.ActivateObject >= 0) {
            known(object + "ActivateObject", o.ActivateObject);
        }
        if ((action != kActionEndLevel && o.ActivateTimedObject >= 0) || countedDown(o)) {
            known(object + "ActivateTimedObject", o.ActivateTimedObject);
        }
        if (effectPlaysSound(o.Effect)) {
            sound(object + "EffectData",
                  readAs(object + "EffectData", o.EffectData, "sound effect", parseSoundEffect).Name);
        } else if (o.Effect == kEffectMusic) {
            const std::string music = TrimFixedString(o.EffectData);
            sample(object + "EffectData", MusicSampleOf(music), music, "music");
        }
        const std::string viewText = TrimFixedString(o.ViewObjectText);
        if (namesViewObjectFile(o.ViewObjectFile) && !TrimBlanks(viewText).empty()) {
            sound(object + "ViewObjectText", viewText);
        }
    }

    // A walk that ends in the completion of a raise by the selected items
    // looks up the objects that the raised object's RaiseData name. In play
    // the raise found each among the selected items; a saved game's pending
    // completion did not.
    void pendingRaise() const {
        const SaveGlobalRecord& g = game_.Global;
        if (g.PendingEventType != kEventRaiseComplete) return;
        const auto k = static_cast<std::size_t>(g.PendingEventObject);
        const ObjectSource& o = game_.Objects[k];
        if (o.RaiseAction != kRaiseBySelection) return;
        for (std::size_t i = 0; i < o.RaiseDatas; ++i) {
            known("object " + std::to_string(k) + " RaiseData(" + std::to_string(i) + ")", o.RaiseData[i]);
        }
    }

    // Every screen of the part, which the load compiles looking up the
    // object of each of its slots.
    void partScreens() const {
        for (const std::string& name : listFiles(partFolder_, "*.SCN")) {
            const auto source = readSingleRecordFile<ScreenSource>(partFolder_ + name, kScreenRecordLength);
            checkFileValue(path_, name + " Objects", source.Objects, 0, kScreenSourceSlots);
            for (std::size_t i = 0; i < source.Objects; ++i) {
                known(name + " slot " + std::to_string(i), source.ObjectID[i]);
            }
        }
    }

    // The scripts and view screens that the load compiles for the objects:
    // a script item run looks up the objects its action, link and timed
    // object name; a view screen shown the object of each of its slots. A
    // view screen is shown where a view action names it in ActionData, an
    // item's ViewObjectFile names it, or a script item's view action names
    // an object whose ActionData names it; the one of an end of the game
    // alone is compiled but never shown. The names compare as the world
    // finds a view screen by name.
    void namedFileObjects() const {
        std::unordered_set<std::string> shown;
        for (const ObjectSource& o : game_.Objects) {
            if (CompiledAction(o.Action) == kActionView) shown.insert(comparedFileName(o.ActionData));
            if (namesViewObjectFile(o.ViewObjectFile)) shown.insert(comparedFileName(TrimFixedString(o.ViewObjectFile)));
        }
        for (const ObjectFile& file : compiled_) {
            if (file.Kind != ObjectFileKind::Script) continue;
            const RecordListFile script(partFolder_ + file.Path, kScriptRecordLength);
            const std::int32_t items = script.count();
            for (std::int32_t j = 0; j < items; ++j) {
                const auto item = script.element<ScriptLineSource>(j);
                const std::string where = file.Path + " record " + std::to_string(j + 2) + " ";
                if (itemActionTakesObjectID(item.Action)) known(where + "ActionData", item.ActionData);
                if (item.ActivateObject >= 0) known(where + "ActivateObject", item.ActivateObject);
                if (item.ActivateTimedObject >= 0) known(where + "ActivateTimedObject", item.ActivateTimedObject);
                if (item.Action == kItemActionView) shown.insert(comparedFileName(object(item.ActionData).ActionData));
            }
        }
        for (const ObjectFile& file : compiled_) {
            if (file.Kind != ObjectFileKind::ViewScreen || shown.count(comparedFileName(file.Listed)) == 0) continue;
            const auto view = readSingleRecordFile<ViewScreenSource>(partFolder_ + file.Path, kViewScreenRecordLength);
            checkFileValue(path_, file.Path + " Objects", view.Objects, 0, kViewScreenSourceSlots);
            for (std::size_t i = 0; i < view.Objects; ++i) {
                known(file.Path + " slot " + std::to_string(i), view.ObjectID[i]);
            }
        }
    }

    // The frames of an object, loaded with its pictures; a hot spot has none.
    void objectPictures(std::size_t k) {
        if (!pictured_.insert(k).second) return;
        const ObjectSource& o = game_.Objects[k];
        if (o.IsRect != 0) return;
        for (std::size_t i = 0; i < o.Images; ++i) {
            // InitObjectAnimation makes its mask's name of it, as ShowScreen
            // does of a background's.
            const std::string frame = TrimFixedString(o.ImageFile[i]);
            if (frame.size() < 3 || !picture(frame)) {
                refuse(kErrFileNotFound, "object " + std::to_string(k) + " ImageFile(" + std::to_string(i) + ")", frame,
                       "picture");
            }
        }
    }

    // The bar's entries: as many of the first inventory entries as the
    // inventory holds objects that the bar shows.
    void barPictures() {
        const SaveGlobalRecord& g = game_.Global;
        const std::size_t entries = std::min<std::size_t>(g.InventoryCount, kSaveInventoryIDs);
        std::size_t shown = 0;
        for (std::size_t i = 0; i < entries; ++i) {
            if (object(g.InventoryIDs[i]).InvAtInv == 0) ++shown;
        }
        for (std::size_t i = 0; i < shown; ++i) objectPictures(indexes_.at(g.InventoryIDs[i]));
    }

    void slotPictures(const ScreenSource& source) {
        for (std::size_t i = 0; i < source.Objects; ++i) objectPictures(indexes_.at(source.ObjectID[i]));
    }

    const ObjectSource& object(std::int32_t id) const { return game_.Objects[indexes_.at(id)]; }

    const SavedGame& game_;
    const std::string& path_;
    const std::string partFolder_;
    const std::string graphicsGrp_;
    const std::string graphicsDat_;
    // The saved objects' indexes by ObjectID, as checkSavedGameReferences
    // gave them (it has checked that the carried objects and the slots of
    // the screens shown name saved objects, whose pictures are looked at
    // through these).
    const SavedObjectIndexes indexes_;
    // The timed objects the saved game lists.
    std::unordered_set<std::int32_t> timed_;
    // The objects whose pictures were looked at.
    std::unordered_set<std::size_t> pictured_;
    // The files that the load compiles for the objects, in its order.
    std::vector<ObjectFile> compiled_;
};

}  // namespace

std::string RestoredMusicFile(const std::string& musicName) { return TrimFixedString(musicName) + ".WAV"; }

void checkSavedGameFile(const std::string& path) {
    const std::string bytes = readFile(path);
    const SavedGame game =
        decodeSavedGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path);
    SavedNamesCheck(game, path, checkSavedGameReferences(game, path)).run();
}

bool RestoreSavedState(const SaveGlobalRecord& global) {
    const SaveGlobalRecord& g = global;
    step([] { WriteLog(kPrefix, "Reloading game settings..."); });

    step([&] { PendingEventType = g.PendingEventType; });
    step([&] { PendingEventObject = g.PendingEventObject; });
    step([&] { StandAfterWalk = g.StandAfterWalk; });
    step([&] { std::copy(g.PlayerFrameSeq.begin(), g.PlayerFrameSeq.end(), PlayerFrameSeq.begin()); });
    step([&] { PlayerFrameCount = g.PlayerFrameCount; });
    step([&] { PlayerAnimType = g.PlayerAnimType; });

    // The objects with more than one frame are listed already; the saved
    // ones follow in their order, each once.
    for (std::size_t i = 0; i < std::min<std::size_t>(g.TimerCount, kSaveTimerIDs); ++i) {
        step([&] {
            if (!holdsObject(TimerConnections, g.TimerIDs[i])) TimerConnections.add("cID" + std::to_string(g.TimerIDs[i]));
        });
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(g.InventoryCount, kSaveInventoryIDs); ++i) {
        step([&] { Inventory.add("cID" + std::to_string(g.InventoryIDs[i])); });
    }

    step([&] { PlayerFrameIndex = g.PlayerFrameIndex; });
    step([&] { PlayerDirection = g.PlayerDirection; });
    step([&] { MovementAnim = g.MovementAnim; });
    // The info line's texts come back without their field's fill: with it,
    // the centred caption would stand off its place, and a blank pending
    // text would start a fade that the saved game did not have.
    step([&] { PendingInfoText = TrimFixedString(g.PendingInfoText); });
    step([&] { WalkStep = g.WalkStep; });
    step([&] { ArrivalObject = g.ArrivalObject; });
    step([&] { gamePlayerSprite().setLeft(static_cast<float>(g.PlayerX)); });
    step([&] { InfoBrightness = g.InfoBrightness; });
    step([&] {
        const ui::Color grey = g.InfoBrightness | (g.InfoBrightness << 8) | (g.InfoBrightness << 16);
        gameInfoLine().setForeColor(grey);
    });
    step([&] { InfoFadeIn = g.InfoFadeIn; });
    step([&] { InViewScreen = g.InViewScreen; });
    step([&] { WalkTargetX = g.WalkTargetX; });
    step([&] { gameInfoLine().setCaption(TrimFixedString(g.InfoCaption)); });
    step([&] { ScriptSeqScript = g.ScriptSeqScript; });
    step([&] { ScriptSeqItem = g.ScriptSeqItem; });
    step([&] { ScriptSeqObject = g.ScriptSeqObject; });
    step([&] { PartnerLineIndex = g.PartnerLineIndex; });
    step([&] { PlayerLineIndex = g.PlayerLineIndex; });
    step([&] { InScriptSeq = g.InScriptSeq; });
    step([&] { MusicName = g.MusicName; });
    step([&] { SaveSpareInteger = g.SaveSpareInteger; });

    if (g.ChoiceListOpen == 1 && g.InScriptSeq != 0) {
        step([] { gameChoiceBox().setTop(kChoiceBoxOpenTop); });
        step([] { gameChoiceList().clear(); });
        for (std::size_t i = 0; i < g.ChoiceCount && i < kSaveChoices; ++i) {
            step([&] {
                ui::ListBox& list = gameChoiceList();
                list.addItem(TrimFixedString(g.ChoiceText[i]));
                list.setItemData(static_cast<int>(i), g.ChoiceItem[i]);
            });
        }
        // Saved while the conversation waited for a choice (no line being
        // spoken): the box comes back as it stood, or the game could only go
        // on by a click that ends the conversation.
        if (g.PartnerLineIndex == -1 && g.PlayerLineIndex == -1 && g.ChoiceCount > 0) step(reopenChoiceBox);
    }

    step([] { WriteLog(kPrefix, "Combining Inventory..."); });
    std::int32_t BarSlotCount = 0;
    for (std::int32_t p = 1; p <= Inventory.count(); ++p) {
        step([&] {
            if (inventoryObject(p).InvAtInv == 0) ++BarSlotCount;
        });
    }
    if (BarSlotCount > 0) {
        step([] { gameInventoryRow().setVisible(true); });
        step([] { gameDeselectButton().setEnabled(true); });
        if (BarSlotCount > kVisibleSlots) step([] { gameInvRightButton().setEnabled(true); });
    }
    step([&] {
        ui::PictureBox& row = gameInventoryRow();
        row.move(0, 0, static_cast<float>(kSlotWidth * BarSlotCount), row.height());
    });
    for (std::int32_t p = 1; p <= BarSlotCount; ++p) {
        step([&] {
            ObjectRecord& o = inventoryObject(p);
            o.InInventory = 1;
            if (o.GraphicsLoaded == 0) InitObjectAnimation(o);
            if (o.InvAtInv == 0 && o.IsRect == 0) {
                const auto x = static_cast<float>(kSlotWidth * (p - 1));
                gameInventoryRow().paintPicture(InvSlotTile, x, 0);
                gameInventoryRow().paintPicture(o.InvPicture, x + 5, 5);
            }
        });
    }

    if (InViewScreen != 0) {
        step([] { WriteLog("ShowViewScreen:", "Rendering ViewScreen..."); });
        step([] { gamePlayerSprite().setVisible(false); });
    } else {
        step([] { WriteLog("ShowScreen:", "Rendering Screen..."); });
        step([] { gamePlayerSprite().setVisible(true); });
    }
    return true;
}

}  // namespace qf
