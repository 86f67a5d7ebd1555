// The sample game's two videos, encoded with the platform's AVI writer
// (Video-1 pictures with a mono 16-bit sound track) from their
// descriptions (sample/shared/videos.txt):
//   size, seconds, fps       the clip
//   paint                    "logo" (an emblem and a name that fade in and
//                            out) or "trailer" (the night landscape passing
//                            by, with captions one after another)
//   text, caption...         the texts they show
//   tempo, wave, notes, bass the tune of the sound track
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "tools/samplebuilder/description.h"

namespace qf::sample {

// Encodes the clip into `path` (written atomically).
void makeVideo(const DescriptionSection& section, const std::string& path);

// The picture of the clip at `seconds` (what makeVideo encodes), for
// galleries and tests.
Surface videoFrame(const DescriptionSection& section, double seconds);

}  // namespace qf::sample
