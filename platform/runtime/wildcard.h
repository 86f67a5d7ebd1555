// File-name patterns as the classic Dir, Kill and file list box take them:
// "*" stands for any run of characters (also none), "?" for exactly one
// character; everything else matches itself with A-Z compared without
// regard to case. "F_QF??!?.TMP" matches "f_qf200!0.tmp", "*.WAV" matches
// "Door.wav".
#pragma once

#include <string_view>

namespace qf {

bool wildcardMatch(std::string_view name, std::string_view pattern);

bool hasWildcards(std::string_view text);

}  // namespace qf
