// The sample game's sounds, synthesised from their descriptions
// (sample/shared/sounds.txt and music.txt). Each section names a WAV file
// and its "kind":
//   silence  length (ms)
//   click    pitch (Hz), length (ms)
//   chime    notes (melody tokens), spacing (ms between the strokes)
//   buzz     pitch (Hz), length (ms), pulses
//   slide    from, to (Hz), length (ms)
//   rustle   length (ms): a burst of soft noise, like paper
//   steps    count, interval (ms): footsteps on a hard floor
//   melody   tempo (beats a minute), wave, notes, optional bass and
//            bass-wave, optional repeat (times the whole tune is played)
//   voice    text: a Dutch line spoken by espeak-ng
// and optionally "volume", the peak in percent of full scale (default 80).
#pragma once

#include <string>

#include "tools/samplebuilder/description.h"
#include "tools/samplebuilder/synth.h"

namespace qf::sample {

// `scratchFolder` takes espeak-ng's scratch files for voices.
Signal makeSound(const DescriptionSection& section, const std::string& scratchFolder);

}  // namespace qf::sample
