// qfartgen: paints the programs' own artwork and writes it as a C++ source
// file with the bitmap bytes, which the build compiles into the programs.
//
//   qfartgen engine <out.cpp>    the pictures of art/engine_art.h
//   qfartgen setup <out.cpp>     the pictures of art/setup_art.h
//   qfartgen gallery <folder>    both sets as PNG files, to look at
//
// Pictures are stored as bitmaps of the smallest depth that holds their
// colours (1, 4 or 8 bits with a palette, else 24), so that the chessboard
// and the cursors stay small. The output is the same on every run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/paint/engine_pictures.h"
#include "art/paint/setup_pictures.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/png.h"
#include "platform/gfx/raster.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace {

using qf::Surface;

struct Picture {
    std::string name;
    Surface picture;
};

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

// A bitmap file with a palette at the smallest depth, or 24 bits.
std::vector<std::uint8_t> compactBmp(const Surface& s) {
    std::map<qf::Pixel, int> palette;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            palette.emplace(s.pixel(x, y), 0);
            if (palette.size() > 256) return qf::encodeBmp(s, 24);
        }
    }
    int index = 0;
    for (auto& entry : palette) entry.second = index++;
    const int bits = palette.size() <= 2 ? 1 : palette.size() <= 16 ? 4 : 8;
    const std::uint32_t colours = 1u << bits;
    const std::uint32_t stride = ((static_cast<std::uint32_t>(s.width()) * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(s.height());

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(s.width()));
    put32(out, static_cast<std::uint32_t>(s.height()));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0);  // no compression
    put32(out, imageSize);
    put32(out, 3780);  // 96 dpi
    put32(out, 3780);
    put32(out, colours);
    put32(out, 0);
    std::vector<qf::Pixel> ordered(colours, 0);
    for (const auto& [pixel, i] : palette) ordered[static_cast<std::size_t>(i)] = pixel;
    for (qf::Pixel p : ordered) {
        out.push_back(static_cast<std::uint8_t>(p));        // blue
        out.push_back(static_cast<std::uint8_t>(p >> 8));   // green
        out.push_back(static_cast<std::uint8_t>(p >> 16));  // red
        out.push_back(0);
    }
    for (int y = s.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < s.width(); ++x) {
            const auto i = static_cast<std::uint32_t>(palette.at(s.pixel(x, y)));
            const std::uint32_t bit = static_cast<std::uint32_t>(x) * bits;
            row[bit / 8] |= static_cast<std::uint8_t>(i << (8 - bits - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Bytes as a string literal: printable characters as they are, the rest
// (and the characters that would start an escape or a trigraph) as
// three-digit octal escapes, which never swallow a following digit.
std::string literal(const std::vector<std::uint8_t>& bytes) {
    std::string out = "    \"";
    std::size_t lineLength = 0;
    for (std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out += static_cast<char>(b);
            lineLength += 1;
        } else {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", b);
            out += esc;
            lineLength += 4;
        }
        if (lineLength >= 100) {
            out += "\"\n    \"";
            lineLength = 0;
        }
    }
    out += "\"";
    return out;
}

std::vector<Picture> enginePictures() {
    std::vector<Picture> list{{"picLogo", qf::art::paintLogo()},
                              {"picLoad", qf::art::paintLoading()},
                              {"picBackFlood", qf::art::paintEmptyBar()},
                              {"picFlood", qf::art::paintFullBar()}};
    for (int n = 0; n < qf::art::kCursorCount; ++n) {
        list.push_back({"imgMouse(" + std::to_string(n) + ")", qf::art::paintCursor(n)});
    }
    list.push_back({"imgMask", qf::art::paintDimmingMask()});
    return list;
}

std::vector<Picture> setupPictures() {
    return {{"clpVindu", qf::art::paintWalkingStrip()}, {"Image1", qf::art::paintSoundIcon()}};
}

std::string source(const std::string& set, const std::vector<Picture>& pictures) {
    const std::string prefix = set == "engine" ? "engineArt" : "setupArt";
    std::string out;
    out += "// Generated by qfartgen from art/paint: do not edit.\n";
    out += "#include \"art/" + set + "_art.h\"\n\n";
    out += "#include <cstddef>\n#include <span>\n\n";
    out += "#include \"platform/gfx/bmp.h\"\n#include \"platform/runtime/error.h\"\n\n";
    out += "namespace qf::art {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out += "// " + pictures[i].name + ": " + std::to_string(pictures[i].picture.width()) + " x " +
               std::to_string(pictures[i].picture.height()) + "\n";
        out += "const unsigned char kPicture" + std::to_string(i) + "[] =\n";
        out += literal(compactBmp(pictures[i].picture)) + ";\n\n";
    }
    out += "struct Entry {\n    const char* name;\n    const unsigned char* bytes;\n    std::size_t size;\n};\n\n";
    out += "// The string literals end in a NUL that is not part of the bitmap.\n";
    out += "const Entry kEntries[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string n = std::to_string(i);
        out += "    {\"" + pictures[i].name + "\", kPicture" + n + ", sizeof kPicture" + n + " - 1},\n";
    }
    out += "};\n\n}  // namespace\n\n";
    out += "Surface " + prefix + "Picture(std::string_view name) {\n";
    out += "    for (const Entry& e : kEntries) {\n";
    out += "        if (name == e.name) return decodeBmp(std::span<const std::uint8_t>(e.bytes, e.size));\n";
    out += "    }\n";
    out += "    raiseError(326, \"Resource with identifier '\" + std::string(name) + \"' not found\");\n}\n\n";
    out += "std::vector<std::string> " + prefix + "Names() {\n";
    out += "    std::vector<std::string> names;\n";
    out += "    for (const Entry& e : kEntries) names.emplace_back(e.name);\n";
    out += "    return names;\n}\n\n";
    if (set == "engine") {
        out += "Surface engineCursorPicture(int n) {\n";
        out += "    if (n < 0 || n > 13) raiseError(kErrSubscript);\n";
        out += "    return engineArtPicture(\"imgMouse(\" + std::to_string(n) + \")\");\n}\n\n";
    }
    out += "}  // namespace qf::art\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command != "engine" && command != "setup" && command != "gallery") {
        std::fputs("usage: qfartgen engine|setup <out.cpp>\n       qfartgen gallery <folder>\n", stderr);
        return 2;
    }
    try {
        const std::string set = argv[1];
        if (set == "gallery") {
            std::filesystem::create_directories(argv[2]);
            for (const auto& list : {enginePictures(), setupPictures()}) {
                for (const Picture& p : list) qf::savePng(p.picture, std::string(argv[2]) + "/" + p.name + ".png");
            }
            // The cursors side by side, four times their size, on grey.
            Surface sheet(14 * 136, 136, qf::rgb(128, 128, 128));
            for (int n = 0; n < qf::art::kCursorCount; ++n) {
                const Surface c = qf::art::paintCursor(n);
                qf::stretchBlit(sheet, {n * 136 + 4, 4, 128, 128}, c, c.bounds());
            }
            qf::savePng(sheet, std::string(argv[2]) + "/cursors.png");
            return 0;
        }
        const std::string text = source(set, set == "engine" ? enginePictures() : setupPictures());
        qf::writeFileAtomic(argv[2], text);
        return 0;
    } catch (const qf::RuntimeError& e) {
        std::fprintf(stderr, "qfartgen: error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    }
}
