#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/package/package_directory.h"
#include "platform/package/package_library.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/error.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes patterned(std::size_t size, unsigned seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) {
        b[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 9)) & 0xFF);
    }
    return b;
}

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.source(), kPackageErrorSource);
        return e.number();
    }
    return 0;
}

class PackageLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qf_package_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        grp = path("T.GRP");
        dat = path("T.DAT");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A package with the members in this order (not sorted by name).
    std::vector<PackageMember> sample() const {
        return {
            {"ZETA.WAV", patterned(3000, 1)},
            {"Title.Bmp", patterned(70000, 2)},
            {"EMPTY.TXT", {}},
            {"ALPHA.WAV", bytesOf(std::string("a\0b\r\n", 5))},
        };
    }

    fs::path dir_;
    std::string grp;
    std::string dat;
    PackageLibrary lib;
};

TEST_F(PackageLibraryTest, RoundTripKeepsOrderNamesSizesAndBytes) {
    const std::vector<PackageMember> members = sample();
    writePackage(grp, dat, members);

    ASSERT_EQ(lib.entryCount(dat), 4);
    EXPECT_EQ(lib.directory(dat).entries[1].offset, 4096u);  // large members start on a page
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        EXPECT_EQ(lib.entryName(dat, index), members[i].name);
        EXPECT_EQ(lib.entrySize(dat, index), static_cast<std::int32_t>(members[i].data.size()));
        EXPECT_EQ(lib.entryIndex(dat, members[i].name), index);
        const std::string target = path("out" + std::to_string(i));
        lib.extractEntry(grp, dat, members[i].name, target, 1);
        EXPECT_EQ(readBytes(target), members[i].data) << members[i].name;
    }
}

TEST_F(PackageLibraryTest, NamesMatchTrimmedAndWithoutLetterCase) {
    writePackage(grp, dat, sample());
    EXPECT_EQ(lib.entryIndex(dat, "TITLE.BMP"), 1);
    EXPECT_EQ(lib.entryIndex(dat, " title.bmp  "), 1);
    EXPECT_EQ(lib.entryIndex(dat, "zeta.wav"), 0);
    EXPECT_EQ(lib.entryIndex(dat, "TITLE"), -1);
    lib.extractEntry(grp, dat, "  alpha.WAV ", path("a"), 1);
    EXPECT_EQ(readBytes(path("a")), sample()[3].data);
}

TEST_F(PackageLibraryTest, EmptyPackage) {
    writePackage(grp, dat, {});
    EXPECT_EQ(fs::file_size(grp), 0u);
    EXPECT_EQ(lib.entryCount(dat), 0);
    EXPECT_EQ(lib.entryIndex(dat, "TITLE.BMP"), -1);
    EXPECT_EQ(errorOf([&] { lib.entryName(dat, 0); }), kErrSubscript);
    EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "TITLE.BMP", path("x"), 1); }), kErrFileNotFound);
}

TEST_F(PackageLibraryTest, MissesRaiseErrors) {
    writePackage(grp, dat, sample());
    const std::string missing = path("NONE.DAT");
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    };
    const Case cases[] = {
        {"count of a missing package", [&] { lib.entryCount(missing); }, kErrFileNotFound},
        {"index in a missing package", [&] { lib.entryIndex(missing, "A"); }, kErrFileNotFound},
        {"name in a missing package", [&] { lib.entryName(missing, 0); }, kErrFileNotFound},
        {"size in a missing package", [&] { lib.entrySize(missing, 0); }, kErrFileNotFound},
        {"extract from a missing directory", [&] { lib.extractEntry(grp, missing, "ZETA.WAV", path("x"), 1); }, kErrFileNotFound},
        {"extract from a missing data file", [&] { lib.extractEntry(path("NONE.GRP"), dat, "ZETA.WAV", path("x"), 1); }, kErrFileNotFound},
        {"extract a missing member", [&] { lib.extractEntry(grp, dat, "NONE.WAV", path("x"), 1); }, kErrFileNotFound},
        {"name at -1", [&] { lib.entryName(dat, -1); }, kErrSubscript},
        {"name at count", [&] { lib.entryName(dat, 4); }, kErrSubscript},
        {"size at -1 (an absent member's index)", [&] { lib.entrySize(dat, lib.entryIndex(dat, "NONE")); }, kErrSubscript},
        {"size at count", [&] { lib.entrySize(dat, 4); }, kErrSubscript},
        {"a folder as directory", [&] { lib.entryCount(dir_.string()); }, kErrPathFileAccess},
        {"target in a missing folder", [&] { lib.extractEntry(grp, dat, "ZETA.WAV", path("no/x"), 1); }, kErrPathNotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.call), c.number) << c.what;
    }
    EXPECT_FALSE(fs::exists(path("x")));
}

TEST_F(PackageLibraryTest, DescriptionsSayWhatIsMissing) {
    writePackage(grp, dat, sample());
    try {
        lib.extractEntry(grp, dat, "NONE.WAV", path("x"), 1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.description().find("NONE.WAV"), std::string::npos) << e.description();
        EXPECT_NE(e.description().find(dat), std::string::npos) << e.description();
    }
    try {
        lib.entryCount(path("NONE.DAT"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.description().find("NONE.DAT"), std::string::npos) << e.description();
    }
}

TEST_F(PackageLibraryTest, DataFileThatDoesNotMatchItsDirectory) {
    writePackage(grp, dat, sample());
    for (const std::size_t size : {std::size_t(100), fs::file_size(grp) + 1}) {
        fs::resize_file(grp, size);
        EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "ZETA.WAV", path("x"), 1); }), kErrPackageFormat);
        EXPECT_FALSE(fs::exists(path("x")));
    }
}

TEST_F(PackageLibraryTest, CorruptDirectoryOnDiskIsAnError) {
    writePackage(grp, dat, sample());
    Bytes bytes = readBytes(dat);
    bytes[8] = 0xFF;  // member count
    bytes[9] = 0xFF;
    writeBytes(dat, bytes);
    EXPECT_EQ(errorOf([&] { lib.entryCount(dat); }), kErrSubscript);
    fs::resize_file(dat, 10);
    EXPECT_EQ(errorOf([&] { lib.entryName(dat, 0); }), kErrPackageFormat);
}

TEST_F(PackageLibraryTest, RewrittenPackageIsReadAgain) {
    writePackage(grp, dat, sample());
    ASSERT_EQ(lib.entryName(dat, 0), "ZETA.WAV");
    // Same sizes, other names and bytes: nothing but the content differs.
    writePackage(grp, dat, {{"ATEZ.WAV", patterned(3000, 9)}, {"pmB.eltiT", patterned(70000, 8)},
                            {"EMPTY.TXT", {}}, {"ALPHA.WAV", bytesOf("12345")}});
    EXPECT_EQ(lib.entryName(dat, 0), "ATEZ.WAV");
    EXPECT_EQ(lib.entryIndex(dat, "ZETA.WAV"), -1);
    lib.extractEntry(grp, dat, "ATEZ.WAV", path("x"), 1);
    EXPECT_EQ(readBytes(path("x")), patterned(3000, 9));
}

TEST_F(PackageLibraryTest, ExtractReplacesTargetWhole) {
    writePackage(grp, dat, sample());
    writeBytes(path("x"), patterned(100000, 5));
    lib.extractEntry(grp, dat, "ALPHA.WAV", path("x"), 1);
    EXPECT_EQ(readBytes(path("x")), sample()[3].data);
    lib.extractEntry(grp, dat, "EMPTY.TXT", path("x"), 1);
    EXPECT_EQ(fs::file_size(path("x")), 0u);
}

TEST_F(PackageLibraryTest, ExtractNeverWritesOverItsOwnPackage) {
    writePackage(grp, dat, sample());
    const Bytes before = readBytes(grp);
    EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "ZETA.WAV", grp, 1); }), kErrPathFileAccess);
    EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "ZETA.WAV", dat, 1); }), kErrPathFileAccess);
    EXPECT_EQ(readBytes(grp), before);
    EXPECT_EQ(lib.entryCount(dat), 4);
}

TEST_F(PackageLibraryTest, BlocksDoNotChangeTheResult) {
    writePackage(grp, dat, sample());
    for (const std::int32_t blocks : {0, 1, 2, 1000}) {
        lib.extractEntry(grp, dat, "TITLE.BMP", path("x"), blocks);
        EXPECT_EQ(readBytes(path("x")), sample()[1].data) << blocks;
    }
}

TEST_F(PackageLibraryTest, RefusedNamesWriteNothing) {
    for (const std::string name : {"../UP.WAV", "SUB/X.WAV", "SUB\\X.WAV", "BEL\a.WAV", ""}) {
        EXPECT_EQ(errorOf([&] { writePackage(grp, dat, {{"OK.WAV", bytesOf("x")}, {name, bytesOf("y")}}); }),
                  kErrBadFileName)
            << name;
        EXPECT_FALSE(fs::exists(grp));
        EXPECT_FALSE(fs::exists(dat));
    }
}

TEST_F(PackageLibraryTest, FailedWriteLeavesTheOlderPackage) {
    writePackage(grp, dat, sample());
    writeBytes(path("a.wav"), bytesOf("AAA"));
    const std::vector<PackageSourceFile> files = {{"A.WAV", path("a.wav")}, {"B.WAV", path("missing.wav")}};
    EXPECT_EQ(errorOf([&] { writePackageFromFiles(grp, dat, files); }), kErrFileNotFound);
    EXPECT_EQ(lib.entryCount(dat), 4);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
    }
}

TEST_F(PackageLibraryTest, PackFromFilesIncludingThePackageItself) {
    writePackage(grp, dat, sample());
    const Bytes oldGrp = readBytes(grp);
    writeBytes(path("b.wav"), patterned(5000, 3));
    // The old data file is read whole before the new one replaces it.
    writePackageFromFiles(grp, dat, std::vector<PackageSourceFile>{{"B.WAV", path("b.wav")}, {"OLD.GRP", grp}});
    ASSERT_EQ(lib.entryCount(dat), 2);
    lib.extractEntry(grp, dat, "OLD.GRP", path("x"), 1);
    EXPECT_EQ(readBytes(path("x")), oldGrp);
    lib.extractEntry(grp, dat, "b.wav", path("x"), 1);
    EXPECT_EQ(readBytes(path("x")), patterned(5000, 3));
}

TEST_F(PackageLibraryTest, BackslashPaths) {
    fs::create_directory(dir_ / "DATA");
    const std::string base = dir_.string() + "\\DATA\\";
    writePackage(base + "S.GRP", base + "S.DAT", sample());
    EXPECT_TRUE(fs::exists(dir_ / "DATA" / "S.GRP"));
    EXPECT_EQ(lib.entryCount(base + "S.DAT"), 4);
    lib.extractEntry(base + "S.GRP", base + "S.DAT", "ZETA.WAV", base + "Z.TMP", 1);
    EXPECT_EQ(readBytes(dir_ / "DATA" / "Z.TMP"), sample()[0].data);
}

}  // namespace
}  // namespace qf
