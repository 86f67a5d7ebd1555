// The sample game's shared pictures, painted by code from their
// descriptions (sample/shared/pictures.txt): each names a painter and the
// texts it writes; the size comes from the description.
#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/surface.h"
#include "tools/samplebuilder/description.h"

namespace qf::sample {

// The painters, by the name a description's "paint" key gives: title,
// mainmenu, loadgame, spelmenu, savegame, pauzed, saving, inventory,
// itemsbox, sidebars. An unknown painter raises 5.
Surface paintPicture(const DescriptionSection& section);

// The night landscape behind the title and the trailer; `pan` shifts the
// hills sideways (each layer by its own share, nearer ones more).
void paintScenery(Surface& s, double pan);

// The game's name in large type with a shadow and a gold gradient,
// centred on (centreX, baselineTop).
void paintGameName(Surface& s, std::string_view name, int centreX, int top, double points);

// A credits picture: a header (on a dark plaque) or an item line (on a
// band that fades out to both sides), with the text centred.
Surface paintCreditsHeader(std::string_view text, int width, int height);
Surface paintCreditsItem(std::string_view text, int width, int height);

}  // namespace qf::sample
