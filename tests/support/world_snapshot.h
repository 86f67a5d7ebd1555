// The state of a running level as text, one "name: value" line each, for
// the saving tests: what a saved game keeps and what the restored game must
// show again (the objects' live and stored fields, the inventory, the
// selection and the timed objects, the screen on view and the one under a
// view screen, the player, the info line, the conversation with its choice
// box, the inventory bar and the music). Two states compare as texts, so a
// failure shows the lines that differ.
//
// Header only: it reads the engine's own state, so only test programs that
// link the engine include it.
//
// continueAsARestoredLevelStarts() takes a level that was just saved to the
// moment the restored level starts at, so that the two compare whole.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/sound.h"
#include "core/text_helpers.h"
#include "level/level_tables.h"
#include "level/object_pictures.h"
#include "level/sequence_state.h"
#include "platform/runtime/ansi_case.h"
#include "world/frm_game.h"
#include "world/player_frame.h"
#include "world/screens.h"
#include "world/world_state.h"

namespace qf::test {

inline std::string worldStateText() {
    std::ostringstream out;
    const auto line = [&out](const std::string& name, const auto& value) { out << name << ": " << value << '\n'; };
    const auto items = [&](const std::string& name, const Collection<std::string>& c) {
        std::string all;
        for (long i = 1; i <= c.count(); ++i) all += c.item(i) + " ";
        line(name, all);
    };
    const auto screen = [&](const std::string& name, const ScreenRecord& s) {
        line(name + ".Background", s.Background);
        line(name + ".Objects", int{s.Objects});
        for (std::size_t i = 0; i < s.Objects && i < s.ObjectID.size(); ++i) {
            std::ostringstream slot;
            slot << s.ObjectID[i] << " at " << s.ObjectX[i] << "," << s.ObjectY[i] << " size " << s.ObjectWidth[i]
                 << "x" << s.ObjectHeight[i] << " reserved " << s.ObjectReserved[i];
            line(name + ".slot" + std::to_string(i), slot.str());
        }
        line(name + ".StepSounds", TrimFixedString(s.StepSound1) + " " + TrimFixedString(s.StepSound2));
    };

    line("LevelDir", LevelDir);
    line("ObjectCount", ObjectCount);
    for (int k = 0; k < ObjectCount; ++k) {
        const ObjectRecord& o = Objects[static_cast<std::size_t>(k)];
        std::ostringstream v;
        v << o.ObjectName << " id " << o.ObjectID << " rect " << int{o.IsRect} << " images " << int{o.Images}
          << " num " << int{o.ImageNum} << " delay " << int{o.ImageDelay} << " count " << int{o.ImageCount}
          << " visible " << int{o.Visible} << " raise " << int{o.RaiseAction} << " raisedelay "
          << int{o.RaiseDelay} << " raisecount " << int{o.RaiseCount} << " noadd " << int{o.NoAddToInventory}
          << " link " << o.ActivateObject << " useraise " << int{o.UseRaiseInfo} << " timed "
          << o.ActivateTimedObject << " time " << int{o.ActivateTime} << " activatecount "
          << int{o.ActivateCount} << " action " << int{o.Action} << " [" << TrimFixedString(o.ActionData)
          << "] effect " << int{o.Effect} << " [" << TrimFixedString(o.EffectData) << "] enabled "
          << int{o.Enabled} << " lose " << int{o.LoseAtUse} << " walkto " << int{o.WalkTo} << " pointer "
          << int{o.MousePointer} << " invatinv " << int{o.InvAtInv} << " nolog " << int{o.NoLogPrint}
          << " ininventory " << int{o.InInventory} << " infront " << int{o.WalkInFront} << " view ["
          << TrimFixedString(o.ViewObjectFile) << "|" << TrimFixedString(o.ViewObjectText) << "] raisedata "
          << int{o.RaiseDatas};
        for (std::int16_t d : o.RaiseData) v << " " << d;
        v << " files";
        for (int f = 0; f < o.Images && f < kObjectImageSlots; ++f) v << " " << o.ImageFile[static_cast<std::size_t>(f)];
        line("object" + std::to_string(k), v.str());
    }
    // The files the level compiled, as sets (their order follows the
    // objects that name them).
    const auto files = [&](const std::string& name, const auto& table, int count) {
        std::vector<std::string> names(table.begin(), table.begin() + count);
        std::sort(names.begin(), names.end());
        std::string all;
        for (const std::string& n : names) all += ansiUpperCase(TrimFixedString(n)) + " ";
        line(name, all);
    };
    files("ViewScreenFiles", ViewScreenFiles, ViewScreenCount);
    files("ScriptFiles", ScriptFiles, ScriptCount);
    files("StripFiles", StripFiles, StripCount);
    items("Inventory", Inventory);
    items("Selections", Selections);
    items("TimerConnections", TimerConnections);
    screen("CurrentScreen", CurrentScreen);
    if (InViewScreen != 0) screen("RootScreen", RootScreen);
    line("InViewScreen", InViewScreen);

    FrmGame& g = frmGame;
    line("PlayerAnimType", int{PlayerAnimType});
    std::string frames;
    for (int i = 0; i < PlayerFrameCount; ++i) frames += std::to_string(PlayerFrameSeq[static_cast<std::size_t>(i)]) + " ";
    line("PlayerFrameSeq", frames);
    line("PlayerFrameIndex", int{PlayerFrameIndex});
    line("PlayerDirection", PlayerDirection);
    line("WalkStep", int{WalkStep});
    line("WalkTargetX", WalkTargetX);
    line("MovementAnim", MovementAnim);
    line("StandAfterWalk", StandAfterWalk);
    line("PendingEvent", std::to_string(PendingEventType) + " on " + std::to_string(PendingEventObject));
    line("ArrivalObject", ArrivalObject);
    line("picPlayer", std::to_string(g.picPlayer.left()) + "," + std::to_string(g.picPlayer.top()) +
                          (g.picPlayer.visible() ? " shown" : " hidden"));

    line("InfoCaption", TrimFixedString(g.lblText.caption()));
    line("InfoColour", g.lblText.foreColor());
    line("PendingInfoText", TrimFixedString(PendingInfoText));
    line("InfoBrightness", int{InfoBrightness});
    line("InfoFadeIn", int{InfoFadeIn});

    line("Conversation", std::to_string(InScriptSeq) + " script " + std::to_string(ScriptSeqScript) + " item " +
                             std::to_string(ScriptSeqItem) + " partner " + std::to_string(ScriptSeqObject) +
                             " lines " + std::to_string(PartnerLineIndex) + "/" + std::to_string(PlayerLineIndex));
    line("picItems", std::to_string(g.picItems.top()) + (g.picItems.visible() ? " shown" : " hidden"));
    // The choices of the running conversation (the list keeps an ended
    // one's, which nothing shows or reads).
    for (int i = 0; InScriptSeq != 0 && i < g.lstItems.listCount(); ++i) {
        line("choice" + std::to_string(i), g.lstItems.list(i) + " -> " + std::to_string(g.lstItems.itemData(i)));
    }
    std::string panels;
    for (const ui::Control* c : {static_cast<const ui::Control*>(&g.picScreen), static_cast<const ui::Control*>(&g.picPlayer),
                                 static_cast<const ui::Control*>(&g.picInv), static_cast<const ui::Control*>(&g.picBar1),
                                 static_cast<const ui::Control*>(&g.picBar2)}) {
        panels += c->enabled() ? "1" : "0";
    }
    line("panels enabled", panels);
    // A hidden bar's width plays no part: the next entry sets it.
    line("picList", g.picList.visible() ? std::to_string(g.picList.width()) + " shown" : std::string("hidden"));
    line("bar buttons", std::string(g.btnDeselect.enabled() ? "deselect " : "") +
                            (g.btnInvLeft.enabled() ? "left " : "") + (g.btnInvRight.enabled() ? "right" : ""));
    line("MusicName", TrimFixedString(MusicName));
    line("SaveSpare", std::to_string(SaveSpareByte) + " " + std::to_string(SaveSpareLong) + " " +
                          std::to_string(SaveSpareInteger));
    return out.str();
}

// What RunSavedLevel does after its restoring stage (the screen shown
// again, a close-up still one, one main tick, the player drawn once in its
// frame as outside a conversation), done on a level that was just saved:
// its state then is the one that the restored level must show.
inline void continueAsARestoredLevelStarts() {
    PackageNameCount = 0;
    PackageNameIndex.clear();
    const std::int16_t inView = InViewScreen;
    ShowScreen(CurrentScreen, 0);
    InViewScreen = inView;
    FreezeTimedObjects = 0;
    frmGame.tmrMSecs_Timer();
    const std::int16_t inScript = InScriptSeq;
    InScriptSeq = 0;
    SetAnimationFrame(PlayerAnimType, PlayerFrameSeq[PlayerFrameIndex]);
    InScriptSeq = inScript;
}

}  // namespace qf::test
