/*
 * Deletes a saved game by unlinking its resolved path; on failure it raises a file error built
 * from errno.
 */
#include "menus/saved_games.h"

#include <unistd.h>

#include <cerrno>

#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"

namespace qf {

void deleteSavedGame(std::string_view path) {
    const std::string real = resolvePath(path);
    if (::unlink(real.c_str()) != 0) raiseFileError(errno, real);
}

}  // namespace qf
