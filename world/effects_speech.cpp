#include "world/effects_speech.h"

#include "world/frm_game.h"
#include "world/world_state.h"

namespace qf {

// Filled in with the effects.
void EffectObject(std::int32_t) {}

// Filled in with speech.
void Say(const std::string&) {}

void SetInfoText(const std::string& Text) {
    PendingInfoText = Text;
    FadeOutLabelText();
}

void FadeOutLabelText() { InfoFadeIn = 0; }

// Filled in with speech: the end of a spoken line.
void FrmGame::tmrSpeech_Timer() { tmrSpeech.setEnabled(false); }

}  // namespace qf
