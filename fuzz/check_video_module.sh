#!/bin/sh
# Builds the video module as a fuzz build (clang, QF_FUZZ=ON) builds it, and
# loads it into a program built with the same sanitizers, every symbol
# bound at once, as the engine of such a build loads it: the module leaves
# the sanitizers' runtime to the program. Only the module is built, so that
# a fuzz build is kept whole without building the tree a third time.
#   fuzz/check_video_module.sh <source folder> <build folder>
set -eu
src=$1
dir=$2
mkdir -p "$dir"
if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQF_FUZZ=ON -DQF_WERROR=ON > "$dir/configure.log" 2>&1 || {
        cat "$dir/configure.log" >&2
        exit 1
    }
fi
cmake --build "$dir" --target qfvideo
cat > "$dir/load_module.cpp" << 'EOF'
#include <dlfcn.h>

#include <cstdio>

#include "platform/video/video_module_abi.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    namespace abi = qf::video_module;
    const auto entry = reinterpret_cast<abi::EntryFunction>(dlsym(module, abi::kEntrySymbol));
    if (entry == nullptr || entry() == nullptr || entry()->abiVersion != abi::kAbiVersion) {
        std::fprintf(stderr, "%s has no entry of this program's version\n", argv[1]);
        return 1;
    }
    dlclose(module);
    std::puts("the module loads");
    return 0;
}
EOF
# Any finding of the sanitizers ends the program with an error.
clang++ -std=c++20 -I "$src" -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -o "$dir/load_module" "$dir/load_module.cpp" -ldl
ASAN_OPTIONS=detect_leaks=0 "$dir/load_module" "$dir/engine/libqfvideo.so"
