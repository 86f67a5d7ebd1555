// Playing on from a restored game as a player would go on from it, for the
// saved-game tests: the ticks of a while, the pointer over each slot of the
// screen shown and a click on it, a click on the floor, the random events
// and the end of a line spoken. Each stops once the level no longer runs
// (the part ended, say). A strip that shows is watched to its end first:
// it covers the game, and the player cannot play behind it.
//
// Header only: it works the engine's own game window, so only test programs
// that link the engine include it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/level_tables.h"
#include "level/world_services.h"
#include "platform/ui/input.h"
#include "platform/ui/test_harness.h"
#include "world/menu_services.h"
#include "world/frm_game.h"

namespace qf::test {

// A strip that an object shows covers the game window: the player watches it
// to its end (a few minutes at the most) before playing on.
inline void watchStrip(ui::UiHarness& harness) {
    constexpr std::int64_t kLongestStripMs = 5 * 60 * 1000;
    constexpr std::int64_t kStepMs = 50;
    for (std::int64_t waited = 0; waited < kLongestStripMs && stripWindow().isLoaded() && stripWindow().visible();
         waited += kStepMs) {
        harness.advance(kStepMs);
    }
}

// Run it in the window system's guard (ui::app().guarded), where an error
// of the game ends the program as it does in play.
inline void playOnAsAPlayerWould(ui::UiHarness& harness) {
    FrmGame& g = frmGame;
    const auto ticks = [&](int n) {
        for (int i = 0; i < n && GameRunning != 0; ++i) {
            g.tmrMSecs_Timer();
            watchStrip(harness);
        }
    };
    ticks(200);
    for (int slot = 0; slot < CurrentScreen.Objects && GameRunning != 0; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const float x = static_cast<float>(CurrentScreen.ObjectX[s] + CurrentScreen.ObjectWidth[s] / 2);
        const float y = static_cast<float>(CurrentScreen.ObjectY[s] + CurrentScreen.ObjectHeight[s] / 2);
        g.picScreen_MouseMove(0, 0, x, y);
        if (GameRunning != 0) g.picScreen_MouseDown(ui::kLeftButton, 0, x, y);
        watchStrip(harness);
        ticks(50);
    }
    if (GameRunning != 0) g.picScreen_MouseDown(ui::kLeftButton, 0, 350, 480);
    watchStrip(harness);
    ticks(100);
    for (int i = 0; i < 5 && GameRunning != 0; ++i) {
        g.tmrRandomizer_Timer();
        watchStrip(harness);
    }
    if (GameRunning != 0) g.tmrSpeech_Timer();
    watchStrip(harness);
    ticks(100);
}

}  // namespace qf::test
