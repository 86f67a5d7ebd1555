// Fuzzes the media-package directory decoder. Whatever the bytes, decoding
// either raises a RuntimeError or gives a directory whose every member lies
// inside the data and whose encoding is the input again (the layout has one
// byte form per directory).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/package/package_directory.h"
#include "platform/runtime/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    qf::PackageDirectory directory;
    try {
        directory = qf::parsePackageDirectory(input, "FUZZ.DAT");
    } catch (const qf::RuntimeError&) {
        return 0;
    }
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const qf::PackageEntry& entry = directory.entries[i];
        if (entry.offset + entry.size > directory.dataSize || entry.size > qf::kMaxMemberSize ||
            !qf::memberNameProblem(entry.name).empty()) {
            std::abort();
        }
        const std::int32_t found = qf::findMember(directory, entry.name);
        if (found < 0 || static_cast<std::size_t>(found) > i) {
            std::abort();
        }
    }
    const std::vector<std::uint8_t> again = qf::serializePackageDirectory(directory);
    if (!std::equal(again.begin(), again.end(), input.begin(), input.end())) {
        std::abort();
    }
    return 0;
}
