// Giving freed heap memory back to the system.
#pragma once

namespace qf {

// Returns the pages of freed heap memory to the system. The allocator keeps
// what is freed for the next allocations (so a picture decoded after
// another reuses its memory instead of a fresh, zero-filled mapping); this
// is for the moments when much has been freed for good. The program asks
// for it through ui::Application::trimHeapWhenIdle.
void trimHeap();

}  // namespace qf
