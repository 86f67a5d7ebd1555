// Settings that every test program's process starts with. The build links
// this into each test program as an object of its own (qf_add_test_suite),
// so that it takes effect without anything referring to it.
//
// The allocator keeps the memory that the program frees for its next
// allocations instead of giving it back to the system at once: the tests
// build, load and drop many large pictures and files, and on the virtual
// machines that run CI every page that the system hands out anew costs a
// page fault that takes longer than filling the page (a case whose
// inventory bar grows six hundred times took 18 s of CPU instead of 2).
// The game's own trimming (trimHeap, when a level is unloaded) still gives
// the memory back, and the programs that tests start run as a player runs
// them. The sanitizers' allocator ignores these settings.
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

struct AllocatorSettings {
    AllocatorSettings() {
#if defined(__GLIBC__)
        // Blocks up to 32 MB come from the heap and are used again once
        // freed; up to 256 MB free at the heap's top stay with the process.
        ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        ::mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    }
} allocatorSettings;

}  // namespace
