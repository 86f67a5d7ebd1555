// QFSetup: the setup program's entry point.
#include <cstdio>

int main() {
    std::puts("QFSetup: nothing to run yet.");
    return 0;
}
