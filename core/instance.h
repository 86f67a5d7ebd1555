// The engine runs once per user: the first instance holds a lock for its
// whole run, a second one finds it held and ends silently.
#pragma once

namespace qf {

// Takes the lock (true) or finds another instance holding it (false).
bool AcquireInstanceLock();
// Lets go of the lock; the engine's entry calls it when the program ends.
void ReleaseInstanceLock();

}  // namespace qf
