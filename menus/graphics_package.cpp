/*
 * Extracts a named picture from the GRAPHICS.GRP and GRAPHICS.DAT pair in AppDir's DATA folder.
 */
#include "menus/graphics_package.h"

#include "core/folders.h"
#include "core/media_package.h"

namespace qf {

ui::Picture sharedGraphic(const std::string& name) {
    return ExtractPicture(AppDir + "DATA\\GRAPHICS.GRP", AppDir + "DATA\\GRAPHICS.DAT", name, false);
}

}  // namespace qf
