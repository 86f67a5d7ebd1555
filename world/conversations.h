// Conversations: the scripted dialogue between the player and a partner
// object on the shown screen. A script (Scripts(s, 0 to its count - 1)) is
// made of items; an item holds up to five pairs of lines (the partner's,
// then the player's reply, each a speech name), an action on a target
// object, a linked and a timed object, and the ChoiceIDs of the items it
// offers next. A conversation starts at item 0 (object action 6) and speaks
// one line per step; tmrSpeech ends each line and calls ContinueScriptSeq
// again. When an item's lines are done its action and links run, and then
// one offered choice goes on by itself, two or more are offered in the
// choice box picItems (the player clicks one in lstItems), and none ends
// the conversation. A script that holds no items (its file counts 0, or
// less) has nothing to say: its conversation ends in its first step.
//
// The five panels (picScreen, picPlayer, picInv, picBar1, picBar2) stay
// disabled from the first step to EndScriptSeq.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

// The next step of the running conversation: one line, or the end of the
// current item with its choices. No handler: errors reach the caller.
void ContinueScriptSeq();
// The action, link and timed object of Scripts(Script, Item). Fatal unless
// "-NOERRHANDLE" ("proQuillory:ActivateScriptItem").
void ActivateScriptItem(std::int32_t Script, std::int32_t Item);
// Ends the running conversation: the partner back on its frame 0, the box
// hidden, the player standing towards the partner, the panels enabled and
// the music up again. A line that is still being spoken (a link's speech,
// say) keeps the panels disabled until it ends, and its end then enables
// them: the game always takes clicks again after a conversation.
void EndScriptSeq();

// The choice box shows at most nine lines; a script offers at most 21
// choices at once.
inline constexpr int kChoiceBoxLines = 9;
inline constexpr int kMaxChoices = 21;
// Line-less items that each offer exactly one choice are followed within
// one step; a step that passes through more of them than this ends the
// conversation (with a log line) instead of going round for ever.
inline constexpr int kMaxItemsWithoutLine = 500;

// One offered choice: the item's choice text (its fill cut) and its number.
struct ScriptChoice {
    std::string Text;
    std::int32_t Item = 0;
};

// The choices that item `Item` of script `Script` offers with the
// inventory as it is, in the order of its ShowItem list, and the position
// of the one marked LastItem (-1 none). More than kMaxChoices, or a count
// of the item beyond its list, raises 9.
struct ScriptChoices {
    std::vector<ScriptChoice> Entries;
    int Last = -1;
};
ScriptChoices gatherScriptChoices(std::int32_t Script, std::int32_t Item);

}  // namespace qf
