/*
 * Checks the file helpers against a real temporary folder, given names written with backslashes
 * and letter case that differ from the names on disk. Covered are wildcard listing and deletion,
 * the numbers and descriptions of failed operations, copy, rename and folders, whole-file reads
 * and writes, and atomic writes together with the cleanup of their leftover temporary files. It
 * also checks that named pipes and symbolic links are refused. Each test starts from the install
 * folder that SetUp fills, and checks the results through the TempDir under the real names.
 */
#include "platform/runtime/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/package/package_library.h"
#include "platform/runtime/binary_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_file.h"
#include "platform/system/settings_store.h"
#include "tests/support/error_helpers.h"
#include "tests/support/interrupted_write.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::errorOf;

class FilesTest : public ::testing::Test {
protected:
    // Each file holds its own name as content, so its length equals the name's length (Door.wav is
    // 8 bytes) and copies can be traced by content. Folder.TMP is a folder with a file-like name
    // and .hidden.TMP is a hidden file, to show what listings and deletions skip.
    void SetUp() override {
        for (const char* name : {"F_QF000!0.TMP", "f_qf200!0.tmp", "F_QF201!3.TMP", "F_QF1000!0.TMP", "QFTITLE.TMP",
                                 "tune.MCI", "Door.wav", "alarm.WAV", "Zebra.wav", ".hidden.TMP"}) {
            dir_.write(std::string("Install/") + name, name);
        }
        dir_.makeFolder("Install/Folder.TMP");
    }
    // The install folder as the game names it: upper case, backslashes.
    std::string install(const std::string& name = "") const { return dir_.path() + "\\INSTALL\\" + name; }

    test::TempDir dir_;
};

TEST_F(FilesTest, ListingIsFilteredAndSortedWithoutRegardToCase) {
    // Sorting ignores case but otherwise goes character by character, so F_QF1000!0.TMP comes
    // before f_qf200!0.tmp because 1 sorts before 2.
    EXPECT_EQ(listFiles(install(), "*.WAV"), (std::vector<std::string>{"alarm.WAV", "Door.wav", "Zebra.wav"}));
    // Hidden files and folders are not listed.
    EXPECT_EQ(findFiles(install("*.tmp")),
              (std::vector<std::string>{"F_QF000!0.TMP", "F_QF1000!0.TMP", "f_qf200!0.tmp", "F_QF201!3.TMP",
                                        "QFTITLE.TMP"}));
    EXPECT_TRUE(findFiles(install("*.BMP")).empty());
    EXPECT_EQ(errorOf([&] { listFiles(dir_.path("Nowhere"), "*"); }), kErrPathNotFound);
    // A wildcard in the folder part is a bad file name, not a missing path.
    EXPECT_EQ(errorOf([&] { findFiles(dir_.path("*") + "/x.txt"); }), kErrBadFileName);
}

TEST_F(FilesTest, DeleteByPatternTouchesOnlyMatchingFiles) {
    EXPECT_EQ(deleteFiles(install("F_QF2?\?!?.TMP")), 2);
    EXPECT_FALSE(dir_.exists("Install/f_qf200!0.tmp"));
    EXPECT_FALSE(dir_.exists("Install/F_QF201!3.TMP"));
    EXPECT_TRUE(dir_.exists("Install/F_QF1000!0.TMP"));
    EXPECT_TRUE(dir_.exists("Install/F_QF000!0.TMP"));

    // A pattern that matches nothing raises file not found rather than returning zero.
    EXPECT_EQ(errorOf([&] { deleteFiles(install("F_QF2?\?!?.TMP")); }), kErrFileNotFound);
    // The three deleted are F_QF000!0.TMP, F_QF1000!0.TMP and QFTITLE.TMP. The hidden file and the
    // folder are skipped, as in listings.
    EXPECT_EQ(deleteFiles(install("*.TMP")), 3);
    EXPECT_TRUE(dir_.exists("Install/.hidden.TMP"));
    EXPECT_TRUE(dir_.exists("Install/Folder.TMP"));
    EXPECT_TRUE(dir_.exists("Install/tune.MCI"));

    EXPECT_EQ(deleteFiles(install("TUNE.mci")), 1);
    EXPECT_FALSE(dir_.exists("Install/tune.MCI"));
}

TEST_F(FilesTest, FileOperationErrors) {
    const struct {
        const char* what;
        std::function<void()> statement;
        int error;
    } cases[] = {
        {"length of a missing file", [&] { fileLength(install("NONE.DAT")); }, kErrFileNotFound},
        {"length in a missing folder", [&] { fileLength(dir_.path("No/Such.dat")); }, kErrPathNotFound},
        {"length of a folder", [&] { fileLength(install("FOLDER.TMP")); }, kErrFileNotFound},
        {"delete a missing file", [&] { deleteFiles(install("NONE.DAT")); }, kErrFileNotFound},
        {"delete in a missing folder", [&] { deleteFiles(dir_.path("No/*.TMP")); }, kErrPathNotFound},
        {"delete a folder", [&] { deleteFiles(install("FOLDER.TMP")); }, kErrPathFileAccess},
        {"copy a missing file", [&] { copyFile(install("NONE.DAT"), install("X.DAT")); }, kErrFileNotFound},
        {"copy into a missing folder", [&] { copyFile(install("DOOR.WAV"), dir_.path("No/X.DAT")); }, kErrPathNotFound},
        {"copy onto itself", [&] { copyFile(install("DOOR.WAV"), install("door.wav")); }, kErrPathFileAccess},
        {"copy with a wildcard", [&] { copyFile(install("*.WAV"), install("X.DAT")); }, kErrBadFileName},
        {"rename a missing file", [&] { renameFile(install("NONE.DAT"), install("X.DAT")); }, kErrFileNotFound},
        {"rename onto another file", [&] { renameFile(install("DOOR.WAV"), install("ZEBRA.WAV")); }, kErrFileExists},
        {"make an existing folder", [&] { makeFolder(install("folder.tmp")); }, kErrPathFileAccess},
        {"make a folder in a missing one", [&] { makeFolder(dir_.path("No/New")); }, kErrPathNotFound},
        {"read a missing file", [&] { readFile(install("NONE.DAT")); }, kErrFileNotFound},
        {"write into a missing folder", [&] { writeFile(dir_.path("No/x.txt"), "x"); }, kErrPathNotFound},
        {"write over a folder", [&] { writeFile(install("FOLDER.TMP"), "x"); }, kErrPathFileAccess},
    };
    // Each statement must throw a RuntimeError. One that returns is reported, and any other
    // exception escapes the loop and fails the test.
    for (const auto& c : cases) {
        try {
            c.statement();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
            // The description names the file (or the folder or pattern).
            EXPECT_NE(e.description().find(dir_.path()), std::string::npos) << c.what << ": " << e.description();
        }
    }
    // Nothing was harmed on the way.
    EXPECT_EQ(dir_.read("Install/Door.wav"), "Door.wav");
    EXPECT_EQ(dir_.read("Install/Zebra.wav"), "Zebra.wav");
}

TEST_F(FilesTest, CopyRenameAndFolders) {
    EXPECT_TRUE(fileExists(install("DOOR.WAV")));
    EXPECT_FALSE(fileExists(install("FOLDER.TMP")));
    EXPECT_TRUE(folderExists(install("FOLDER.TMP")));
    EXPECT_FALSE(fileExists(install("*.WAV")));
    EXPECT_FALSE(fileExists(""));
    EXPECT_EQ(fileLength(install("door.WAV")), 8);

    // Copying onto an existing file named in another letter case overwrites that file under its
    // existing name, QFTITLE.TMP, rather than adding a second file.
    copyFile(install("DOOR.WAV"), install("QFTITLE.TMP"));  // replaces, keeping the real name
    EXPECT_EQ(dir_.read("Install/QFTITLE.TMP"), "Door.wav");
    copyFile(install("DOOR.WAV"), install("Copy.WAV"));
    EXPECT_EQ(dir_.read("Install/Copy.WAV"), "Door.wav");

    // A rename can move a file into another folder, with the backslash in the new name acting as a
    // folder separator.
    renameFile(install("COPY.WAV"), install("FOLDER.TMP\\Moved.wav"));
    EXPECT_EQ(dir_.read("Install/Folder.TMP/Moved.wav"), "Door.wav");
    // Source and target resolve to the same file, and the rename gives it the target's letter
    // case, so no Door.wav is left.
    renameFile(install("DOOR.WAV"), install("DOOR.WAV"));  // a change of case only
    EXPECT_EQ(dir_.read("Install/DOOR.WAV"), "Door.wav");
    EXPECT_FALSE(dir_.exists("Install/Door.wav"));

    makeFolder(install("SAVES"));
    // Folder lookup ignores case too, so install/saves finds Install/SAVES.
    EXPECT_TRUE(folderExists(dir_.path("install/saves")));
    EXPECT_TRUE(dir_.exists("Install/SAVES"));
}

TEST_F(FilesTest, WholeFilesKeepTheirBytes) {
    // A NUL, CR LF and bytes above 0x7F come back unchanged, so no text translation takes place.
    const std::string bytes("a\0\r\n\xE9\xFF", 6);
    writeFile(install("BYTES.BIN"), bytes);
    EXPECT_EQ(readFile(install("bytes.bin")), bytes);
    // The atomic write replaces BYTES.BIN under its existing name even though it is named here in
    // lower case.
    writeFileAtomic(install("bytes.bin"), "new");
    EXPECT_EQ(dir_.read("Install/BYTES.BIN"), "new");
    writeFileAtomic(install("Fresh.bin"), "fresh");
    EXPECT_EQ(dir_.read("Install/Fresh.bin"), "fresh");
}

void failBeforeRename(const std::string&) { throw std::runtime_error("power cut"); }

TEST_F(FilesTest, AtomicWriteThatFailsLeavesTheOldFileWhole) {
    dir_.write("Install/Save.qfs", "old game");
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(dir_.path("Install")), {});

    // Interrupted after the temporary file is written, before the rename.
    setAtomicWriteHookForTesting(&failBeforeRename);
    // The hook runs once the temporary file is complete and before the rename. Its exception
    // propagates out of writeFileAtomic.
    EXPECT_THROW(writeFileAtomic(install("SAVE.QFS"), "new game"), std::runtime_error);
    // The hook is cleared at once so that no later write runs it.
    setAtomicWriteHookForTesting(nullptr);
    EXPECT_EQ(dir_.read("Install/Save.qfs"), "old game");

    // A write that fails: the file size limit makes write() refuse.
    ::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // process. A 4-byte limit is shorter than the new content.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit is restored right after this write, before any check, so a failing expectation
    // cannot leave it in force. The refused write maps to kErrDiskFull.
    const int error = errorOf([&] { writeFileAtomic(install("SAVE.QFS"), "a much longer new game"); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(error, kErrDiskFull);
    // Both failures leave the old content and the folder's entry count as they were, so the
    // temporary file was removed each time.
    EXPECT_EQ(dir_.read("Install/Save.qfs"), "old game");

    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path("Install")), {}), filesBefore);
}

TEST_F(FilesTest, TheNewFilesOfWritesKilledBeforeTheirRenameAreFoundAndDeletedAlone) {
    dir_.write("Install/Save.qfs", "old game");
    // killedAtomicWrite leaves behind the temporary file of an atomic write stopped before its
    // rename and returns that file's name. Here the target exists in one case and does not exist
    // yet in the other.
    const std::string replacing = test::killedAtomicWrite(install("SAVE.QFS"), "new game");
    const std::string fresh = test::killedAtomicWrite(install("Nieuw.qfs"), "new game");
    const std::string sound = test::killedAtomicWrite(install("F_QF000!0.TMP"), "new sound");
    EXPECT_EQ(dir_.read("Install/" + replacing), "new game");
    // Near misses of the form (a user's hidden file of the form without its
    // mark among them), and a link and a folder of the form itself.
    const std::vector<std::string> near = {
        ".Save.qfs",           ".Save.qfs.Ab12Cd",     ".Save.qfs.qfw-Ab12C",    ".Save.qfs.qfw-Ab12Cd3",
        ".Save.qfs.qfw-Ab1-Cd", ".Save.qfs.qfw.Ab12Cd", ".Save.qfs.qfwAb12Cd",    ".Save.qfs.QFW-Ab12Cd",
        ".Save.qfsqfw-Ab12Cd", "Save.qfs.qfw-Ab12Cd",  ".Save.qfx.qfw-Ab12Cd",   "..Save.qfs.qfw-Ab12Cd",
        "..qfs.qfw-Ab12Cd",    ".qfs.qfw-Ab12Cd",      ".Save.qfs.qfw-Ab12Cd.x", ".qfw-Ab12Cd"};
    // Each near miss differs from the form of .Link.qfs.qfw-Ab12Cd in one detail and must survive.
    // Examples are five or seven characters after qfw-, a hyphen among them, upper-case QFW, a
    // missing or doubled leading dot, or a trailing .x.
    for (const std::string& name : near) dir_.write("Install/" + name, "keep");
    dir_.write("outside/victim.qfs", "keep");
    // A link and a folder named exactly in the form must also be kept, and the link must not be
    // followed to the file outside.
    std::filesystem::create_symlink(dir_.path("outside/victim.qfs"), dir_.path("Install/.Link.qfs.qfw-Ab12Cd"));
    dir_.makeFolder("Install/.Folder.qfs.qfw-Ab12Cd");
    // Every file here counts as changed before then.
    const auto later = std::chrono::system_clock::now() + std::chrono::hours(1);

    // Only the two leftovers whose target matches *.qfs are deleted. The one written for
    // F_QF000!0.TMP waits for its own pattern.
    EXPECT_EQ(deleteInterruptedWrites(install(), "*.qfs", later), 2);
    EXPECT_FALSE(dir_.exists("Install/" + replacing));
    EXPECT_FALSE(dir_.exists("Install/" + fresh));
    EXPECT_EQ(dir_.read("Install/Save.qfs"), "old game");
    for (const std::string& name : near) EXPECT_EQ(dir_.read("Install/" + name), "keep") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.path("Install/.Link.qfs.qfw-Ab12Cd")));
    EXPECT_EQ(dir_.read("outside/victim.qfs"), "keep");
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path("Install/.Folder.qfs.qfw-Ab12Cd")));
    EXPECT_TRUE(dir_.exists("Install/" + sound));  // another kind of target

    EXPECT_EQ(deleteInterruptedWrites(install(), "*.TMP", later), 1);
    EXPECT_FALSE(dir_.exists("Install/" + sound));
    // A second pass finds nothing to delete, and a missing folder gives path not found.
    EXPECT_EQ(deleteInterruptedWrites(install(), "*.qfs", later), 0);
    EXPECT_EQ(errorOf([&] { deleteInterruptedWrites(dir_.path("Nowhere"), "*.qfs", later); }), kErrPathNotFound);
}

TEST_F(FilesTest, OnlyNewFilesOfWritesChangedBeforeTheGivenTimeAreDeleted) {
    using std::chrono::seconds;
    const auto start = std::chrono::system_clock::now() - std::chrono::hours(1);
    // How long after the given time each file was last changed, and whether it goes.
    const std::pair<std::chrono::system_clock::duration, bool> cases[] = {
        {-std::chrono::hours(24), true}, {-seconds(1), true}, {-std::chrono::nanoseconds(1), true},
        {seconds(0), false},             {seconds(1), false}, {std::chrono::hours(2), false}};
    std::vector<std::string> names;
    for (const auto& [after, goes] : cases) {
        names.push_back(test::killedAtomicWrite(install("Spel" + std::to_string(names.size()) + ".qfs"), "new"));
        test::setModifiedTime(dir_.path("Install/" + names.back()), start + after);
    }
    // Only files changed strictly before the given time go. The one changed a nanosecond earlier
    // is deleted and the one changed exactly at start stays, so three of six are deleted.
    EXPECT_EQ(deleteInterruptedWrites(install(), "*.qfs", start), 3);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(dir_.exists("Install/" + names[i]), !cases[i].second) << i;
}

TEST_F(FilesTest, NoReaderWaitsForANamedPipe) {
    // A pipe would hold an open until something writes to it: every reader
    // refuses it at once as no regular file.
    ASSERT_EQ(::mkfifo(dir_.path("Install/pipe").c_str(), 0600), 0);
    const std::string pipe = install("PIPE");
    const struct {
        const char* what;
        std::function<void()> statement;
    } cases[] = {
        {"read", [&] { readFile(pipe); }},
        {"lines", [&] { readLines(pipe); }},
        {"log line", [&] { appendLine(pipe, "x"); }},
        {"records", [&] { BinaryFile(pipe, FileAccess::Read); }},
        {"copy", [&] { copyFile(pipe, install("X.DAT")); }},
        {"package directory", [&] { PackageLibrary().directory(pipe); }},
    };
    // Readers and writers alike fail at once with kErrPathFileAccess, including the record file
    // and the package directory. Any of them that opened the pipe would block the test here.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.statement), kErrPathFileAccess) << c.what;
    // The settings file: a reader sees no settings, a writer is refused.
    const test::ScopedEnv config("XDG_CONFIG_HOME", dir_.path("config"));
    SettingsStore store("Piped");
    std::filesystem::create_directories(store.filePath().parent_path());
    ASSERT_EQ(::mkfifo(store.filePath().c_str(), 0600), 0);
    // get falls back to the given default, as if there were no settings file.
    EXPECT_EQ(store.get("Section", "Key", "default"), "default");
    EXPECT_EQ(errorOf([&] { store.save("Section", "Key", "value"); }), kErrPathFileAccess);
}

TEST_F(FilesTest, WritesReplaceALinkAndNeverWriteThroughIt) {
    dir_.write("victim", "keep me");
    namespace fs = std::filesystem;
    // create_symlink fails on an existing name, so the old entry is removed first. Each case is
    // tried with a link to an existing file and with a link to a name that does not exist.
    const auto link = [&](const char* name, const std::string& to) {
        fs::remove(dir_.path(name));
        fs::create_symlink(to, dir_.path(name));
    };
    // Whole files are written as new files put in the link's place.
    const struct {
        const char* what;
        std::function<void()> statement;
    } replacing[] = {
        {"write", [&] { writeFile(install("LINK"), "new"); }},
        {"atomic write", [&] { writeFileAtomic(install("LINK"), "new"); }},
        {"copy", [&] { copyFile(install("DOOR.WAV"), install("LINK")); }},
        {"log line", [&] { appendLine(install("LINK"), "x"); }},
    };
    for (const auto& c : replacing) {
        for (const std::string& target : {dir_.path("victim"), dir_.path("created")}) {
            link("Install/link", target);
            c.statement();
            // After each statement the link has been replaced by a file, the victim is untouched
            // and the dangling target was never created.
            EXPECT_FALSE(fs::is_symlink(dir_.path("Install/link"))) << c.what;
            EXPECT_FALSE(dir_.exists("created")) << c.what;
        }
    }
    // Records written in place at a position refuse a link.
    for (const std::string& target : {dir_.path("victim"), dir_.path("created")}) {
        link("Install/link", target);
        // A read-write record file opened through a link fails with kErrPathFileAccess rather than
        // writing into the link's target.
        EXPECT_EQ(errorOf([&] { BinaryFile(install("LINK"), FileAccess::ReadWrite).put(1, Bytes{1}); }),
                  kErrPathFileAccess);
        EXPECT_FALSE(dir_.exists("created"));
    }
    EXPECT_EQ(dir_.read("victim"), "keep me");
}

}  // namespace
}  // namespace qf
