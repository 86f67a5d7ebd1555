#include "level/saved_game_restore.h"

#include <algorithm>

#include "core/error_report.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/formats/saved_game_format.h"
#include "level/level_load.h"
#include "level/level_tables.h"
#include "level/object_pictures.h"
#include "level/saved_changes.h"
#include "level/saved_game_part.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/picture_box.h"
#include "platform/ui/controls/picture_button.h"

namespace qf {

namespace {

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

}  // namespace

bool choiceBoxComesBack(const SaveGlobalRecord& g) {
    return g.ChoiceListOpen == 1 && g.InScriptSeq != 0 && g.PartnerLineIndex == -1 && g.PlayerLineIndex == -1 &&
           g.ChoiceCount > 0;
}

std::string RestoredMusicFile(const std::string& musicName) { return TrimFixedString(musicName) + ".WAV"; }

bool RestoreSavedState(const SaveGlobalRecord& global, const SavedGamePart& part, const EnteredScreens& entered) {
    const SaveGlobalRecord& g = global;
    step([] { WriteLog(kRunLevelLog, "Reloading game settings..."); });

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
    // A name the saved game cut is the part's music's whole name again.
    step([&] {
        const RestoredMusic music = part.restoredMusic(g.MusicName, entered);
        MusicName = music.name;
        if (!music.among.empty()) WriteLog(kRunLevelLog, musicChoiceText(g.MusicName, music));
    });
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
        if (choiceBoxComesBack(g)) step(reopenChoiceBox);
    }

    step([] { WriteLog(kRunLevelLog, "Combining Inventory..."); });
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
