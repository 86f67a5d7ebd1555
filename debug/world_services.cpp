// The debug windows as the world reaches them (world/debug_services.h;
// showLogWindow is frm_log.cpp's).
#include "world/debug_services.h"

namespace qf {

// The action, inventory, value and collection windows come with the debug
// tools; until then their buttons open nothing and no value is shown.
void showActionWindow(ui::Form&) {}
void showAddInventoryWindow(ui::Form&) {}
void showValueWindow(ui::Form&) {}
void showCollectionsWindow(ui::Form&) {}
bool debugValueWanted(int) { return false; }
void showDebugValue(const std::string&, bool) {}

}  // namespace qf
