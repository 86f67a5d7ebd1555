/*
 * Reports the platform's version and build, and the scroll-bar size converted from pixels to
 * twips.
 */
#include "platform/ui/controls/sys_info.h"

#include "platform/system/system_info.h"
#include "platform/ui/display.h"

namespace qf::ui {

float SysInfo::osVersion() const { return systemVersion().version; }

std::int16_t SysInfo::osBuild() const { return systemVersion().build; }

// The bar size is kept in pixels and multiplied by the twips-per-pixel factor.
int SysInfo::scrollBarSize() const { return kScrollBarSize * kTwipsPerPixel; }

}  // namespace qf::ui
