// Effects, speech and the info line: EffectObject performs an object's
// effect (a spoken line, a sound, a change of music), Say speaks a line
// with tmrSpeech ending it, and SetInfoText feeds the info line lblText,
// whose fade the main tick runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// Performs the effect of Objects(ObjIndex): 1 to 3 speech, 4 to 6 a sound
// (EffectData's leading flags choose channel, repeat, volume and pan), 8 a
// change of music; 0, 7 and 9 up do nothing. Fatal unless "-NOERRHANDLE"
// ("proQuillory:EffectObject").
void EffectObject(std::int32_t ObjIndex);

// Speaks the speech named `Speech` on channel 3 and arms tmrSpeech with its
// length (1000 ms, silent, for a name SpeechesConnections does not hold):
// until it fires the scene, the player, the inventory bar and both side
// bars are disabled. A line said while another is still spoken keeps the
// panels' states saved by the first, so the end of the last line brings
// back what the panels were before any line. Errors are ignored unless
// "-NOERRHANDLE" is given.
void Say(const std::string& Speech);

// Makes `Text` the next text of the info line and fades the shown one out.
void SetInfoText(const std::string& Text);
// InfoFadeIn = 0: the info line fades out.
void FadeOutLabelText();

// The music on channel 0 turned down for a line: -600, 80 ms, -1000.
void lowerMusicForSpeech();
// A line said outside a conversation: the music turned down, then Say.
void sayRemark(const std::string& Speech);
// A random line of a remark table with `count` lines (line 0, empty, for
// an empty table).
std::string randomRemark(const std::array<std::string, 256>& remarks, std::uint8_t count);

}  // namespace qf
