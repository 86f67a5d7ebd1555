// Effects, speech and the info line: EffectObject performs an object's
// effect (a spoken line, a sound, a change of music), Say speaks a line
// with tmrSpeech ending it, and SetInfoText feeds the info line lblText,
// whose fade the main tick runs.
#pragma once

#include <cstdint>
#include <string>

namespace qf {

// Performs the effect of Objects(ObjIndex). Fatal unless "-NOERRHANDLE"
// ("proQuillory:EffectObject").
void EffectObject(std::int32_t ObjIndex);
// Speaks the speech named `Speech` and arms tmrSpeech with its length.
void Say(const std::string& Speech);
// Makes `Text` the next text of the info line and fades the shown one out.
void SetInfoText(const std::string& Text);
// InfoFadeIn = 0: the info line fades out.
void FadeOutLabelText();

}  // namespace qf
