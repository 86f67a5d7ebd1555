#include "core/media_package.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/temp_files.h"
#include "platform/gfx/bmp.h"
#include "platform/package/package_writer.h"
#include "tests/core/core_fixture.h"

namespace qf {
namespace {

class MediaPackageTest : public test::CoreTest {
protected:
    Surface title{4, 3, 0x336699};
    std::string grp, dat;

    void SetUp() override {
        prepare();
        dir.makeFolder("game/DATA");
        grp = AppDir + "DATA\\GRAPHICS.GRP";
        dat = AppDir + "DATA\\GRAPHICS.DAT";
        writePackage(dir.path("game/DATA/GRAPHICS.GRP"), dir.path("game/DATA/GRAPHICS.DAT"),
                     {{"TITLE.BMP", encodeBmp(title)}, {"KALYLOGO.AVI", {1, 2, 3}}});
    }
};

// Without a kept copy the scratch file would be deleted at once: the member
// is decoded in memory, and the install folder is not touched (it need not
// even exist).
TEST_F(MediaPackageTest, APictureWithoutAKeptCopyComesStraightFromThePackage) {
    const ui::Picture picture = ExtractPicture(grp, dat, "TITLE.BMP", false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, title);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("install")));

    std::filesystem::remove_all(dir.path("install"));
    EXPECT_TRUE(ExtractPicture(grp, dat, "TITLE.BMP", false));
}

TEST_F(MediaPackageTest, AKeptCopyGoesThroughTheScratchFile) {
    const ui::Picture picture = ExtractPicture(grp, dat, "TITLE.BMP", true);
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, title);
    EXPECT_TRUE(fileExists(installPath("TITLE.BMP")));
    EXPECT_TRUE(fileExists(installPath(kPictureScratchTemp)));
}

// The member's index goes to the size untested: an absent member fails
// there, with the subscript error.
TEST_F(MediaPackageTest, AnAbsentMemberFailsAtItsSize) {
    EXPECT_EQ(exitCodeOf([&] { ExtractFile(grp, dat, "NONE.AVI", InstallDir + "NONE.AVI", false); }), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_NE(app->messageBoxes()[0].text.find("Error:    \t\t9\nSource:   \t\t"
                                               "proQuillory:VQRFEV32.dll:ExtractFile, GRAPHICS.GRP, NONE.AVI"),
              std::string::npos)
        << app->messageBoxes()[0].text;
}

// A clip extracted for the time it plays goes however the player is left:
// by remove(), or with the scope that a quit from the desktop unwinds (once
// it stayed in the install folder). The package's own loose file, which
// the install folder holds where it is the package's folder, is played
// where it lies and stays.
TEST_F(MediaPackageTest, AnExtractionForTheTimeItPlaysGoesHoweverItIsLeft) {
    const std::string target = InstallDir + "KALYLOGO.AVI";
    {
        TemporaryExtraction clip(grp, dat, "KALYLOGO.AVI", target);
        EXPECT_EQ(readFile(target), std::string("\x01\x02\x03", 3));
        clip.remove();
        EXPECT_FALSE(fileExists(target));
        clip.remove();
    }
    EXPECT_EQ(exitCodeOf([&] {
                  TemporaryExtraction clip(grp, dat, "KALYLOGO.AVI", target);
                  ASSERT_TRUE(fileExists(target));
                  throw ProgramEnd(0);
              }),
              0);
    EXPECT_FALSE(fileExists(target));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("install")));

    dir.write("game/DATA/KALYLOGO.AVI", "loose");
    const std::string loose = AppDir + "DATA\\KALYLOGO.AVI";
    {
        TemporaryExtraction clip(grp, dat, "KALYLOGO.AVI", loose);
        clip.remove();
    }
    { const TemporaryExtraction clip(grp, dat, "KALYLOGO.AVI", loose); }
    EXPECT_EQ(readFile(loose), "loose");
}

}  // namespace
}  // namespace qf
