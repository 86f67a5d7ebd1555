// QFEngine: the game engine's entry point.
#include <cstdio>

int main() {
    std::puts("QFEngine: nothing to run yet.");
    return 0;
}
