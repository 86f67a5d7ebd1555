// qfsettings: reads and writes the per-user application settings from the
// command line, for scripts (the sample game's registration among them).
//
//   qfsettings get <app> <section> <key> [default]
//   qfsettings set <app> <section> <key> <value>
//
// get prints the value and a line feed; a missing key prints the default,
// or, without one, nothing, and exits with 1. Usage errors exit with 2,
// failures of the store with 3 and a message on stderr.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"
#include "platform/system/settings_store.h"

namespace {

int usage() {
    std::fputs("usage: qfsettings get <app> <section> <key> [default]\n"
               "       qfsettings set <app> <section> <key> <value>\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return usage();
    const std::string_view command = argv[1];
    try {
        qf::SettingsStore store(argv[2]);
        if (command == "get" && (argc == 5 || argc == 6)) {
            std::optional<std::string> found = store.find(argv[3], argv[4]);
            if (!found && argc == 5) return 1;
            std::string value = found ? *found : std::string(argv[5]);
            value += '\n';
            std::fwrite(value.data(), 1, value.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 3;
        }
        if (command == "set" && argc == 6) {
            store.save(argv[3], argv[4], argv[5]);
            return 0;
        }
        return usage();
    } catch (const qf::RuntimeError& e) {
        std::fprintf(stderr, "qfsettings: error %d: %s\n", e.number(), e.description().c_str());
        return 3;
    }
}
