// Conversations: the scripted dialogue between the player and a partner
// object, spoken line by line, with the choice box of the game window.
#pragma once

#include <cstdint>

namespace qf {

// The next step of the running conversation: one line, or the end of the
// current item with its choices.
void ContinueScriptSeq();
// The action, link and timed object of Scripts(Script, Item).
void ActivateScriptItem(std::int32_t Script, std::int32_t Item);
// Ends the running conversation.
void EndScriptSeq();

}  // namespace qf
