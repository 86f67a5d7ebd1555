// The saved games as the title screen deletes them. Their file's layout,
// the list of them and the thumbnail's reading are level/'s
// (level/formats/saved_game_format.h).
#pragma once

#include <string_view>

namespace qf {

// Deletes one saved game: exactly the file named, never a pattern, whatever
// characters its name holds. Errors are raised (53 when it is gone).
void deleteSavedGame(std::string_view path);

}  // namespace qf
