// The engine runs once per user: the first instance holds a lock for its
// whole run, a second one finds it held and ends silently.
#pragma once

namespace qf {

// Takes the lock (true) or finds another instance holding it (false). It
// also answers true where the lock file cannot be opened or locked at all
// (instance_lock.h), so that a broken lock never keeps the user from
// playing; InstanceLockHeld() tells the two apart.
bool AcquireInstanceLock();
// Whether this process holds the lock, so that no other instance runs.
bool InstanceLockHeld();
// Lets go of the lock; the engine's entry calls it when the program ends.
void ReleaseInstanceLock();

}  // namespace qf
