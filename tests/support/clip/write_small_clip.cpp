// qf_small_clip: encodes the tests' small AVI clip (three frames of 32 x 32
// pixels, one colour each) and writes its bytes as a C++ source, which the
// build compiles into the test support library:
//
//   qf_small_clip <out.cpp>
//
// So the test programs hold the clip without linking the video libraries,
// whose hundred-odd shared libraries every test process would otherwise
// load and relocate at its start. The writer's output depends only on its
// input (bit-exact modes), so the source is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/runtime/files.h"
#include "platform/video/codec/avi_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qf_small_clip <out.cpp>\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string clip = out + ".avi";
    qf::AviWriterOptions options;
    options.width = 32;
    options.height = 32;
    options.framesPerSecond = 15;
    qf::AviWriter writer(clip, options);
    for (int i = 0; i < 3; ++i) {
        writer.addFrame(qf::Surface(32, 32, qf::rgb(static_cast<std::uint8_t>(80 * i), 0, 0)));
    }
    writer.finish();
    const std::string bytes = qf::readFile(clip);
    std::filesystem::remove(clip);

    std::string source =
        "// Written by qf_small_clip (tests/support/clip/write_small_clip.cpp).\n"
        "#include \"tests/support/game_folder.h\"\n\n"
        "namespace qf::test {\n\n"
        "const std::vector<std::uint8_t>& smallClip() {\n"
        "    static const std::vector<std::uint8_t> bytes{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        source += i % 16 == 0 ? "\n        " : " ";
        source += std::to_string(static_cast<unsigned char>(bytes[i])) + ",";
    }
    source += "\n    };\n    return bytes;\n}\n\n}  // namespace qf::test\n";
    qf::writeFile(out, source);
    return 0;
}
