/*
 * Checks PackageLibrary, which reads packages made of a data file (T.GRP here) and a directory
 * file (T.DAT) written by writePackage or writePackageFromFiles. Lookup by index or by name is
 * trimmed and ignores letter case. Reading or extracting a member checks the data file against its
 * directory. Outside a OneReading each call reads the directory again, while within one every call
 * uses the same reading. The tests also pin the error number for each kind of miss, how extraction
 * replaces its target, and that a write that fails or is refused leaves the older package as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/package/package_directory.h"
#include "platform/package/package_library.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/error.h"
#include "platform/runtime/record_codec.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::errorOf;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// (i >> 9) changes every 512 bytes, so the pattern does not simply repeat every 256 bytes. A
// member read from a shifted offset, or with another seed, differs.
Bytes patterned(std::size_t size, unsigned seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) {
        b[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 9)) & 0xFF);
    }
    return b;
}

class PackageLibraryTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.path(name); }
    Bytes read(const std::string& name) const { return bytesOf(dir_.read(name)); }
    void write(const std::string& name, const Bytes& bytes) const {
        dir_.write(name, std::string(bytes.begin(), bytes.end()));
    }

    // A package with the members in this order (not sorted by name).
    static std::vector<PackageMember> sample() {
        // A 3000-byte member, a 70000-byte member, an empty one, and 5 bytes holding NUL, CR and
        // LF, so any text conversion or stop at NUL would show.
        return {
            {"ZETA.WAV", patterned(3000, 1)},
            {"Title.Bmp", patterned(70000, 2)},
            {"EMPTY.TXT", {}},
            {"ALPHA.WAV", bytesOf(std::string("a\0b\r\n", 5))},
        };
    }

    test::TempDir dir_;
    // These read dir_, which is declared before them; members are set up in declaration order.
    std::string grp = path("T.GRP");
    std::string dat = path("T.DAT");
    PackageLibrary lib;
};

TEST_F(PackageLibraryTest, RoundTripKeepsOrderNamesSizesAndBytes) {
    const std::vector<PackageMember> members = sample();
    writePackage(grp, dat, members);

    ASSERT_EQ(lib.entryCount(dat), 4);
    // Member 0 is 3000 bytes, yet member 1 starts at 4096: offsets are not simply the running sum
    // of sizes.
    EXPECT_EQ(lib.directory(dat).entries[1].offset, 4096u);  // large members start on a page
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        EXPECT_EQ(lib.entryName(dat, index), members[i].name);
        EXPECT_EQ(lib.entrySize(dat, index), static_cast<std::int32_t>(members[i].data.size()));
        EXPECT_EQ(lib.entryIndex(dat, members[i].name), index);
        const std::string target = path("out" + std::to_string(i));
        // The last argument is a block count; BlocksDoNotChangeTheResult shows that it does not
        // change the bytes.
        lib.extractEntry(grp, dat, members[i].name, target, 1);
        EXPECT_EQ(read("out" + std::to_string(i)), members[i].data) << members[i].name;
        EXPECT_EQ(lib.readEntry(grp, dat, members[i].name), members[i].data) << members[i].name;
    }
    // One buffer read into member after member, in both orders of size,
    // holds each member's bytes alone.
    std::vector<std::uint8_t> buffer;
    // The order 70000, 3000, empty, 5, then 70000 bytes again goes both up and down in size, so a
    // buffer that kept an old length or old bytes would fail the comparison.
    for (const std::size_t i : {std::size_t{1}, std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{1}}) {
        lib.readEntryInto(grp, dat, members[i].name, buffer);
        EXPECT_EQ(buffer, members[i].data) << members[i].name;
    }
}

TEST_F(PackageLibraryTest, NamesMatchTrimmedAndWithoutLetterCase) {
    writePackage(grp, dat, sample());
    EXPECT_EQ(lib.entryIndex(dat, "TITLE.BMP"), 1);
    EXPECT_EQ(lib.entryIndex(dat, " title.bmp  "), 1);
    EXPECT_EQ(lib.entryIndex(dat, "zeta.wav"), 0);
    EXPECT_EQ(lib.entryIndex(dat, "TITLE"), -1);
    // extractEntry trims and ignores letter case just as entryIndex does.
    lib.extractEntry(grp, dat, "  alpha.WAV ", path("a"), 1);
    EXPECT_EQ(read("a"), sample()[3].data);
}

TEST_F(PackageLibraryTest, EmptyPackage) {
    writePackage(grp, dat, {});
    // An empty package writes a zero-length data file, and its directory still parses.
    EXPECT_EQ(fs::file_size(grp), 0u);
    EXPECT_EQ(lib.entryCount(dat), 0);
    EXPECT_EQ(lib.entryIndex(dat, "TITLE.BMP"), -1);
    EXPECT_EQ(errorOf([&] { lib.entryName(dat, 0); }), kErrSubscript);
    // A name-based miss is kErrFileNotFound even here; only calls by index give kErrSubscript.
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
    // A missing file or member gives kErrFileNotFound. An index outside 0 to count - 1, including
    // the -1 that entryIndex returns for a miss, gives kErrSubscript. A folder given as the
    // directory gives kErrPathFileAccess, and a target in a folder that does not exist gives
    // kErrPathNotFound.
    const Case cases[] = {
        {"count of a missing package", [&] { lib.entryCount(missing); }, kErrFileNotFound},
        {"index in a missing package", [&] { lib.entryIndex(missing, "A"); }, kErrFileNotFound},
        {"name in a missing package", [&] { lib.entryName(missing, 0); }, kErrFileNotFound},
        {"size in a missing package", [&] { lib.entrySize(missing, 0); }, kErrFileNotFound},
        {"extract from a missing directory", [&] { lib.extractEntry(grp, missing, "ZETA.WAV", path("x"), 1); }, kErrFileNotFound},
        {"extract from a missing data file", [&] { lib.extractEntry(path("NONE.GRP"), dat, "ZETA.WAV", path("x"), 1); }, kErrFileNotFound},
        {"extract a missing member", [&] { lib.extractEntry(grp, dat, "NONE.WAV", path("x"), 1); }, kErrFileNotFound},
        {"read from a missing data file", [&] { lib.readEntry(path("NONE.GRP"), dat, "ZETA.WAV"); }, kErrFileNotFound},
        {"read a missing member", [&] { lib.readEntry(grp, dat, "NONE.WAV"); }, kErrFileNotFound},
        {"name at -1", [&] { lib.entryName(dat, -1); }, kErrSubscript},
        {"name at count", [&] { lib.entryName(dat, 4); }, kErrSubscript},
        {"size at -1 (an absent member's index)", [&] { lib.entrySize(dat, lib.entryIndex(dat, "NONE")); }, kErrSubscript},
        {"size at count", [&] { lib.entrySize(dat, 4); }, kErrSubscript},
        {"a folder as directory", [&] { lib.entryCount(dir_.path()); }, kErrPathFileAccess},
        {"target in a missing folder", [&] { lib.extractEntry(grp, dat, "ZETA.WAV", path("no/x"), 1); }, kErrPathNotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.call), c.number) << c.what;
    }
    // No failed extraction leaves a target file behind.
    EXPECT_FALSE(fs::exists(path("x")));
}

TEST_F(PackageLibraryTest, DescriptionsSayWhatIsMissing) {
    writePackage(grp, dat, sample());
    try {
        lib.extractEntry(grp, dat, "NONE.WAV", path("x"), 1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.source(), kPackageErrorSource);
        // The description names the member looked for and the directory path as given.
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
    // The data file is cut to 100 bytes or made one byte longer than it was written. A data file
    // shorter or longer than its directory says is refused the same way, before any target is
    // created.
    for (const std::size_t size : {std::size_t(100), fs::file_size(grp) + 1}) {
        fs::resize_file(grp, size);
        EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "ZETA.WAV", path("x"), 1); }), kErrPackageFormat);
        EXPECT_FALSE(fs::exists(path("x")));
    }
}

TEST_F(PackageLibraryTest, CorruptDirectoryOnDiskIsAnError) {
    writePackage(grp, dat, sample());
    Bytes bytes = read("T.DAT");
    // Bytes 8 and 9 are the low bytes of the member count. 0xFFFF entries need far more bytes than
    // the file has, which gives kErrSubscript as in the parse tests; cutting the file to 10 bytes
    // leaves the header short, which gives kErrPackageFormat.
    bytes[8] = 0xFF;  // member count
    bytes[9] = 0xFF;
    write("T.DAT", bytes);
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
    // The same sizes, yet the new names are returned, so nothing kept from the earlier call hides
    // the rewrite.
    EXPECT_EQ(lib.entryName(dat, 0), "ATEZ.WAV");
    EXPECT_EQ(lib.entryIndex(dat, "ZETA.WAV"), -1);
    lib.extractEntry(grp, dat, "ATEZ.WAV", path("x"), 1);
    EXPECT_EQ(read("x"), patterned(3000, 9));
}

// Within one reading every call answers from one reading of the directory;
// the next call after it sees the package as it is again.
TEST_F(PackageLibraryTest, OneReadingReadsTheDirectoryOnce) {
    writePackage(grp, dat, sample());
    {
        // For as long as reading lives, every call answers from the directory as it was first
        // read: after the rewrite to two members, ZETA.WAV is still at index 0 and the count is
        // still 4.
        const PackageLibrary::OneReading reading(lib);
        ASSERT_EQ(lib.entryIndex(dat, "ZETA.WAV"), 0);
        writePackage(grp, dat, {{"ALPHA.WAV", bytesOf("12345")}, {"ZETA.WAV", patterned(3000, 1)}});
        EXPECT_EQ(lib.entryIndex(dat, "ZETA.WAV"), 0);
        EXPECT_EQ(lib.entryCount(dat), 4);
        // The data file no longer matches what was read: refused.
        EXPECT_EQ(errorOf([&] { lib.readEntry(grp, dat, "ZETA.WAV"); }), kErrPackageFormat);
    }
    // With the reading destroyed, the rewritten directory is read, where ZETA.WAV is second.
    EXPECT_EQ(lib.entryIndex(dat, "ZETA.WAV"), 1);
    EXPECT_EQ(lib.readEntry(grp, dat, "ZETA.WAV"), patterned(3000, 1));
}

TEST_F(PackageLibraryTest, ExtractReplacesTargetWhole) {
    writePackage(grp, dat, sample());
    write("x", patterned(100000, 5));
    // The 100000 bytes the target held are gone: it ends up holding exactly the 5 bytes of the
    // member, and an empty member leaves a zero-length file.
    lib.extractEntry(grp, dat, "ALPHA.WAV", path("x"), 1);
    EXPECT_EQ(read("x"), sample()[3].data);
    lib.extractEntry(grp, dat, "EMPTY.TXT", path("x"), 1);
    EXPECT_EQ(fs::file_size(path("x")), 0u);
}

TEST_F(PackageLibraryTest, ExtractReplacesALinkAtTheTargetWithoutWritingThroughIt) {
    writePackage(grp, dat, sample());
    write("victim", bytesOf("keep me"));
    fs::create_symlink(path("victim"), path("link"));
    fs::create_symlink(path("created"), path("dangling"));
    // Both a link to an existing file and a dangling link are replaced by a plain file. The file
    // the first link pointed to keeps its bytes, and the file the dangling link names is never
    // created.
    for (const char* target : {"link", "dangling"}) {
        lib.extractEntry(grp, dat, "ALPHA.WAV", path(target), 1);
        EXPECT_FALSE(fs::is_symlink(path(target))) << target;
        EXPECT_EQ(read(target), sample()[3].data) << target;
    }
    EXPECT_EQ(read("victim"), bytesOf("keep me"));
    EXPECT_FALSE(fs::exists(path("created")));
}

TEST_F(PackageLibraryTest, ExtractNeverWritesOverItsOwnPackage) {
    writePackage(grp, dat, sample());
    const Bytes before = read("T.GRP");
    // Extracting onto either file of the package is refused, and both keep their bytes.
    EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "ZETA.WAV", grp, 1); }), kErrPathFileAccess);
    EXPECT_EQ(errorOf([&] { lib.extractEntry(grp, dat, "ZETA.WAV", dat, 1); }), kErrPathFileAccess);
    EXPECT_EQ(read("T.GRP"), before);
    EXPECT_EQ(lib.entryCount(dat), 4);
}

TEST_F(PackageLibraryTest, BlocksDoNotChangeTheResult) {
    writePackage(grp, dat, sample());
    // A block count of 0 still extracts the whole member.
    for (const std::int32_t blocks : {0, 1, 2, 1000}) {
        lib.extractEntry(grp, dat, "TITLE.BMP", path("x"), blocks);
        EXPECT_EQ(read("x"), sample()[1].data) << blocks;
    }
}

TEST_F(PackageLibraryTest, RefusedNamesWriteNothing) {
    // One bad name among good ones stops the whole write before either output file is created.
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
    write("a.wav", bytesOf("AAA"));
    // The second source does not exist, so the write fails partway. The package on disk still
    // reads as the old four members, and no dot-named file, which the test takes as a temporary
    // file, is left in the folder.
    const std::vector<PackageSourceFile> files = {{"A.WAV", path("a.wav")}, {"B.WAV", path("missing.wav")}};
    EXPECT_EQ(errorOf([&] { writePackageFromFiles(grp, dat, files); }), kErrFileNotFound);
    EXPECT_EQ(lib.entryCount(dat), 4);
    for (const auto& entry : fs::directory_iterator(dir_.root())) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();  // no temporary file left
    }
}

TEST_F(PackageLibraryTest, AnOutputThatIsAlsoAnotherFileOfThePackingIsRefused) {
    writePackage(grp, dat, sample());
    const Bytes oldGrp = read("T.GRP");
    const Bytes oldDat = read("T.DAT");
    write("b.wav", patterned(5000, 3));
    fs::create_symlink(path("T.GRP"), path("LINK.GRP"));
    // The cases are: the same path for both outputs; a link to T.GRP as the data file while T.GRP
    // is the directory; one new file under two spellings, one with "/./"; the existing data file
    // used as a source; and "t.dat" used as a source, which names T.DAT because paths are matched
    // without letter case.
    const struct {
        const char* what;
        std::string grpFile, datFile;
        std::vector<PackageSourceFile> files;
    } cases[] = {
        {"the same name twice", grp, grp, {{"B.WAV", path("b.wav")}}},
        {"a link to the data file", path("LINK.GRP"), grp, {{"B.WAV", path("b.wav")}}},
        {"a new name twice", path("N.GRP"), dir_.path() + "/./N.GRP", {{"B.WAV", path("b.wav")}}},
        {"the data file as a source", grp, dat, {{"B.WAV", path("b.wav")}, {"OLD.GRP", grp}}},
        {"the directory as a source", grp, dat, {{"OLD.DAT", path("t.dat")}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { writePackageFromFiles(c.grpFile, c.datFile, c.files); }), kErrPathFileAccess)
            << c.what;
        // Each refusal leaves both old files unchanged and creates no N.GRP.
        EXPECT_EQ(read("T.GRP"), oldGrp) << c.what;
        EXPECT_EQ(read("T.DAT"), oldDat) << c.what;
        EXPECT_FALSE(fs::exists(path("N.GRP"))) << c.what;
    }
    // writePackage refuses the same path for both outputs too.
    EXPECT_EQ(errorOf([&] { writePackage(dat, dat, sample()); }), kErrPathFileAccess);
    EXPECT_EQ(read("T.DAT"), oldDat);
}

TEST_F(PackageLibraryTest, GamePathsResolveWithoutLetterCase) {
    dir_.makeFolder("data");
    // Backslash separators and an upper-case DATA, while the folder on disk is "data". The files
    // are created under the case given for their names, and later calls find them under other
    // cases.
    const std::string base = dir_.path() + "\\DATA\\";
    writePackage(base + "Sounds.GRP", base + "Sounds.DAT", sample());
    EXPECT_TRUE(dir_.exists("data/Sounds.GRP"));
    EXPECT_EQ(lib.entryCount(base + "SOUNDS.DAT"), 4);
    lib.extractEntry(base + "sounds.grp", base + "SOUNDS.DAT", "ZETA.WAV", base + "F_QF000!0.TMP", 1);
    EXPECT_EQ(read("data/F_QF000!0.TMP"), sample()[0].data);
}

}  // namespace
}  // namespace qf
