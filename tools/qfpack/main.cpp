// qfpack: builds, lists and extracts media packages (NAME.GRP with NAME.DAT).
//
//   qfpack create NAME.GRP NAME.DAT file...   members in the order given,
//                                             each named by its file name
//   qfpack list NAME.DAT                      one line per member:
//                                             index, size, name
//   qfpack extract NAME.GRP NAME.DAT member target
//
// Exit status 0 on success, 1 on a package error, 2 on a usage error.
#include <iostream>
#include <string>
#include <vector>

#include "platform/package/package_library.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/error.h"
#include "platform/runtime/paths.h"

namespace {

constexpr const char* kUsage =
    "usage: qfpack create NAME.GRP NAME.DAT file...\n"
    "       qfpack list NAME.DAT\n"
    "       qfpack extract NAME.GRP NAME.DAT member target\n";

int run(const std::vector<std::string>& args) {
    const std::string command = args.empty() ? "" : args[0];
    if (command == "create" && args.size() >= 3) {
        std::vector<qf::PackageSourceFile> files;
        for (std::size_t i = 3; i < args.size(); ++i) {
            files.push_back({qf::splitFolderAndName(args[i]).second, args[i]});
        }
        qf::writePackageFromFiles(args[1], args[2], files);
        return 0;
    }
    if (command == "list" && args.size() == 2) {
        qf::PackageLibrary library;
        const qf::PackageDirectory& directory = library.directory(args[1]);
        for (std::size_t i = 0; i < directory.entries.size(); ++i) {
            std::cout << i << '\t' << directory.entries[i].size << '\t' << directory.entries[i].name
                      << '\n';
        }
        return 0;
    }
    if (command == "extract" && args.size() == 5) {
        qf::PackageLibrary library;
        library.extractEntry(args[1], args[2], args[3], args[4], 1);
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const qf::RuntimeError& error) {
        std::cerr << "qfpack: error " << error.number() << ": " << error.description() << '\n';
        return 1;
    }
}
