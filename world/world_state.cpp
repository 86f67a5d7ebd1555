// The world's module variables that other folders read
// (level/world_services.h), and the one reset of world/'s state
// (core/world_services.h).
#include "core/world_services.h"
#include "level/world_services.h"

namespace qf {

std::int16_t GameRunning = 0;
std::int16_t Unloading = 0;

void resetWorldState() {
    GameRunning = 0;
    Unloading = 0;
}

}  // namespace qf
