/*
 * Keeps one process lock, created on the first acquire and destroyed by the release, which lets go
 * of it.
 */
#include "core/instance.h"

#include <optional>

#include "platform/system/instance_lock.h"

namespace qf {

namespace {
std::optional<InstanceLock> lock;
}  // namespace

bool AcquireInstanceLock() {
    if (!lock) lock.emplace("QFEngine");
    return lock->tryAcquire();
}

bool InstanceLockHeld() { return lock && lock->held(); }

void ReleaseInstanceLock() { lock.reset(); }

}  // namespace qf
