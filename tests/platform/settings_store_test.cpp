/*
 * Tests SettingsStore, which keeps each application's settings in an INI file under
 * $XDG_CONFIG_HOME, or under $HOME/.config when that variable is not an absolute path. Sections
 * and keys ignore case. Values come back byte for byte while the file itself stays printable
 * ASCII. Names that would leave the folder or break the file format fail with kErrInvalidCall.
 * Each save is written through a temporary file, so a save cut short leaves the old file whole,
 * and leftover temporary files are ignored. Because every store object reads the file, a value
 * saved by one object is seen by a new one.
 */
#include "platform/system/settings_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

constexpr const char* kApp = "Quillory Fable";
constexpr const char* kSection = "CDROM Version";

class SettingsStoreTest : public ::testing::Test {
protected:
    test::TempDir dir_;
    // Declared after dir_, so dir_ already exists when its path is taken here, and every test's
    // config folder lies inside the temporary directory.
    test::ScopedEnv xdg_{"XDG_CONFIG_HOME", dir_.path("config")};
};

TEST_F(SettingsStoreTest, RoundTripInTheUsersConfigFolder) {
    SettingsStore settings(kApp);
    EXPECT_EQ(settings.filePath(), dir_.path("config/Quillory Fable/settings.ini"));
    EXPECT_EQ(settings.get(kSection, "HDInstallLoc", "[not found]"), "[not found]");
    // With no default given, a missing key reads as an empty string.
    EXPECT_EQ(settings.get(kSection, "CDProgLoc"), "");

    settings.save(kSection, "HDInstallLoc", "/home/speler/Quillory");
    settings.save(kSection, "BitsPerPixel", "16");
    settings.save("Other", "BitsPerPixel", "32");
    // This overwrites the existing BitsPerPixel entry rather than adding a second one; the last
    // check reads back "8".
    settings.save(kSection, "bitsperpixel", "8");  // keys ignore case
    EXPECT_EQ(settings.get("cdrom version", "BITSPERPIXEL", "x"), "8");
    EXPECT_EQ(settings.get("Other", "BitsPerPixel"), "32");

    // Another store object (another program) sees the same values.
    EXPECT_EQ(SettingsStore(kApp).get(kSection, "HDInstallLoc"), "/home/speler/Quillory");
    EXPECT_EQ(SettingsStore("Other App").get(kSection, "HDInstallLoc", "-"), "-");

    const std::string file = dir_.read("config/Quillory Fable/settings.ini");
    EXPECT_NE(file.find("[CDROM Version]"), std::string::npos) << file;
    // Entries are written as "key = value".
    EXPECT_NE(file.find("HDInstallLoc = /home/speler/Quillory"), std::string::npos) << file;

    // Returns true only when a key was actually removed, so the second call returns false.
    EXPECT_TRUE(settings.remove(kSection, "HDINSTALLLOC"));
    EXPECT_FALSE(settings.remove(kSection, "HDInstallLoc"));
    EXPECT_EQ(settings.get(kSection, "HDInstallLoc", "gone"), "gone");
    EXPECT_EQ(settings.get(kSection, "BitsPerPixel"), "8");
}

TEST_F(SettingsStoreTest, ValuesAreKeptByteForByte) {
    SettingsStore settings(kApp);
    // Each value holds something an INI line would otherwise lose or misread: edge blanks, quotes,
    // = ; # [ ], backslashes, CR/LF, NUL, high bytes, and text that looks like escapes or a
    // here-document.
    const std::string values[] = {
        "",
        " leading and trailing blanks ",
        "\"quoted\"",
        "a = b ; not a comment # nor this",
        "[Section]",
        "C:\\GAMES\\QUILLORY\\",
        "two\r\nlines\n",
        std::string("nul\0inside", 10),
        "caf\xE9 \x80\xFF",
        "\\x41 is not an escape",
        "<<<END",
        "-HighRate -NoLog -NoHeader",
    };
    for (std::size_t i = 0; i < std::size(values); ++i) settings.save(kSection, "Key" + std::to_string(i), values[i]);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(settings.get(kSection, "Key" + std::to_string(i), "missing"), values[i]) << i;
    }
    // The file stays plain ASCII text, one line per key.
    const std::string file = dir_.read("config/Quillory Fable/settings.ini");
    // Together with the round trip above, this shows the store encodes these values instead of
    // writing them raw.
    for (const char c : file) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (b >= 0x20 && b < 0x7F)) << static_cast<int>(b);
    }
}

TEST_F(SettingsStoreTest, NamesThatWouldEscapeOrBreakTheFileAreRefused) {
    // Each name is empty, a dot name, a path that leaves the folder, contains a separator, or
    // contains a wildcard.
    for (const char* app : {"", ".", "..", "../escape", "a/b", "a\\b", "a*"}) {
        EXPECT_EQ(test::errorOf([&] { SettingsStore s(app); }), kErrInvalidCall) << app;
    }
    SettingsStore settings(kApp);
    for (const char* section : {"", "a]b", " lead", "line\nbreak"}) {
        EXPECT_EQ(test::errorOf([&] { settings.save(section, "k", "v"); }), kErrInvalidCall) << section;
    }
    for (const char* key : {"", "a=b", "; comment", "#x", "[x", "trail ", "tab\tkey"}) {
        EXPECT_EQ(test::errorOf([&] { settings.save(kSection, key, "v"); }), kErrInvalidCall) << key;
    }
    EXPECT_FALSE(dir_.exists("escape"));
}

// Called with the path of the finished temporary file before it replaces the real one. Throwing
// here stands in for a failure at that moment.
void failWithTheNewFileWritten(const std::string& tempPath) {
    // The temporary file is complete at this point.
    EXPECT_NE(readFile(tempPath).find("NEW"), std::string::npos);
    throw std::runtime_error("power cut");
}

TEST_F(SettingsStoreTest, AnInterruptedSaveLeavesTheOldFileWhole) {
    SettingsStore settings(kApp);
    settings.save(kSection, "Display", "OLD");
    const std::string before = dir_.read("config/Quillory Fable/settings.ini");

    // The hook is global. EXPECT_THROW does not stop the test, so the reset on the next line
    // always runs and later saves are unaffected.
    setAtomicWriteHookForTesting(&failWithTheNewFileWritten);
    EXPECT_THROW(settings.save(kSection, "Display", "NEW"), std::runtime_error);
    setAtomicWriteHookForTesting(nullptr);
    EXPECT_EQ(dir_.read("config/Quillory Fable/settings.ini"), before);
    EXPECT_EQ(settings.get(kSection, "Display"), "OLD");

    // A temporary file left by a crash is ignored and does not get in the way.
    dir_.write("config/Quillory Fable/.settings.ini.AbC123", "[CDROM Version]\nDisplay = HALF");
    EXPECT_EQ(settings.get(kSection, "Display"), "OLD");
    settings.save(kSection, "Display", "NEW");
    EXPECT_EQ(settings.get(kSection, "Display"), "NEW");
}

TEST_F(SettingsStoreTest, FallsBackToDotConfigAndReadsBrokenFilesAsEmpty) {
    // A relative path is not used, so the store falls back to HOME.
    test::ScopedEnv noXdg("XDG_CONFIG_HOME", "relative/is/ignored");
    test::ScopedEnv home("HOME", dir_.path("home"));
    SettingsStore settings(kApp);
    EXPECT_EQ(settings.filePath(), dir_.path("home/.config/Quillory Fable/settings.ini"));

    // Stray bytes, text outside any section, and an unclosed section header.
    dir_.write("home/.config/Quillory Fable/settings.ini", "garbage\x01\xFF no section\n[CDROM Version\nx");
    EXPECT_EQ(settings.get(kSection, "Display", "default"), "default");
    settings.save(kSection, "Display", "ok");
    EXPECT_EQ(settings.get(kSection, "Display"), "ok");
}

}  // namespace
}  // namespace qf
