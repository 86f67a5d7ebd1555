// EngineStartup, second half: the media that the whole run shares, the
// in-game windows, the logo video, the character names, the remark tables
// and the title screen (with "-NEWGAME" the new game at once).
#pragma once

namespace qf {

// Runs under start-up's error handling; only EngineStartup calls it.
void LoadSharedMediaAndShowTitle();

}  // namespace qf
