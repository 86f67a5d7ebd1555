// InitObjectAnimation on small pictures: masked and unmasked frames, masks
// found as loose files, through the name index or only by the library, the
// 40 x 40 icon, and the package index's life.
#include "level/object_pictures.h"

#include <gtest/gtest.h>

#include "platform/gfx/bmp.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/conversions.h"
#include "tests/level/level_fixture.h"

namespace qf {
namespace {

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

// A 4 x 2 frame of distinct colours, and a mask with the figure (black) on
// its left half.
Surface frame(Pixel base) {
    Surface s(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) s.setPixel(x, y, base + static_cast<Pixel>(16 * y + x));
    }
    return s;
}
Surface leftHalfMask() {
    Surface m(4, 2, kWhite);
    m.fillRect({0, 0, 2, 2}, kBlack);
    return m;
}

class ObjectPicturesTest : public test::LevelTest {
protected:
    ObjectPicturesTest() {
        prepareLevel();
        writeGraphics({{"A.BMP", encodeBmp(frame(0x102030))},
                       {"A.MSK", encodeBmp(leftHalfMask())},
                       {"B.BMP", encodeBmp(frame(0x405060))},
                       {" c.bmp ", encodeBmp(frame(0x708090))},
                       {"C.MSK", encodeBmp(leftHalfMask())},
                       {"A.BMP", encodeBmp(frame(0))}});  // a name twice: the first counts
    }

    void writeGraphics(const std::vector<PackageMember>& members) {
        writePackage(levelPath("GRAPHICS.GRP"), levelPath("GRAPHICS.DAT"), members);
    }

    static ObjectRecord object(std::vector<std::string> frames) {
        ObjectRecord o;
        o.ObjectName = "Vaas";
        o.Images = static_cast<std::uint8_t>(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) o.ImageFile[i] = frames[i];
        return o;
    }

    // Frame `base` with its right half black, as a mask on the left half gives.
    static Surface composed(Pixel base) {
        Surface s = frame(base);
        s.fillRect({2, 0, 2, 2}, kBlack);
        return s;
    }
};

TEST_F(ObjectPicturesTest, MaskedFramesAreBlackOutsideTheFigureAndAFrameWithoutMaskMakesTheObjectOpaque) {
    ObjectRecord o = object({"A.BMP", "B.BMP", "c.bmp"});
    InitObjectAnimation(o);

    ASSERT_NE(o.Image[0], nullptr);
    EXPECT_EQ(*o.Image[0], composed(0x102030));
    EXPECT_EQ(*o.MaskImage[0], leftHalfMask());
    EXPECT_EQ(*o.Image[1], frame(0x405060));  // as stored
    EXPECT_EQ(o.MaskImage[1], nullptr);
    EXPECT_EQ(*o.Image[2], composed(0x708090));
    EXPECT_EQ(o.NoTransparency, 1);
    EXPECT_EQ(o.GraphicsLoaded, kTrue);
    // The index holds every member once, trimmed and upper-cased.
    EXPECT_EQ(PackageNameCount, 6);
    EXPECT_EQ(PackageNameIndex.count(), 5);
    EXPECT_EQ(PackageNameIndex.item("C.BMP"), "C.BMP");

    // Loaded again, NoTransparency stays 1 even for masked frames only.
    o.ImageFile[1] = "A.BMP";
    o.GraphicsLoaded = 0;
    InitObjectAnimation(o);
    EXPECT_EQ(o.NoTransparency, 1);
}

TEST_F(ObjectPicturesTest, TheIconIsFrameZeroScaledToFortyWithItsBackgroundWhenUnmasked) {
    ObjectRecord masked = object({"A.BMP"});
    InitObjectAnimation(masked);
    ASSERT_NE(masked.InvPicture, nullptr);
    EXPECT_EQ(masked.InvPicture->width(), 40);
    EXPECT_EQ(masked.InvPicture->height(), 40);
    EXPECT_EQ(masked.InvPicture->pixel(0, 0), 0x102030U);   // frame cell (0, 0)
    EXPECT_EQ(masked.InvPicture->pixel(39, 39), kBlack);    // frame cell (3, 1), outside the figure

    ObjectRecord plain = object({"B.BMP"});
    InitObjectAnimation(plain);
    EXPECT_EQ(plain.InvPicture->pixel(39, 39), 0x405060U + 16 + 3);
    EXPECT_EQ(plain.NoTransparency, 1);
}

TEST_F(ObjectPicturesTest, RectanglesAndObjectsWithoutFramesGetNoPicturesAndBuildNoIndex) {
    ObjectRecord rect = object({"A.BMP", "B.BMP", "GEEN.BMP"});
    rect.IsRect = 1;
    InitObjectAnimation(rect);
    EXPECT_EQ(rect.GraphicsLoaded, kTrue);
    EXPECT_EQ(rect.Image[0], nullptr);
    EXPECT_EQ(rect.InvPicture, nullptr);

    ObjectRecord none = object({});
    InitObjectAnimation(none);
    EXPECT_EQ(none.GraphicsLoaded, kTrue);
    EXPECT_EQ(none.InvPicture, nullptr);
    EXPECT_EQ(PackageNameCount, 0);
}

TEST_F(ObjectPicturesTest, ALooseMaskInTheLevelFolderIsUsed) {
    saveBmp(leftHalfMask(), levelPath("B.MSK"));
    ObjectRecord o = object({"B.BMP"});
    InitObjectAnimation(o);
    EXPECT_EQ(*o.Image[0], composed(0x405060));
    EXPECT_EQ(o.NoTransparency, 0);
}

TEST_F(ObjectPicturesTest, AMaskThatOnlyTheLibraryFindsIsUsedAndTheObjectStaysOpaque) {
    ObjectRecord first = object({"A.BMP"});
    InitObjectAnimation(first);  // the index now holds the package as it was
    writeGraphics({{"A.BMP", encodeBmp(frame(0x102030))}, {"B.BMP", encodeBmp(frame(0x405060))},
                   {"B.MSK", encodeBmp(leftHalfMask())}});
    ObjectRecord o = object({"B.BMP"});
    InitObjectAnimation(o);
    EXPECT_EQ(*o.Image[0], composed(0x405060));
    EXPECT_EQ(*o.MaskImage[0], leftHalfMask());
    EXPECT_EQ(o.NoTransparency, 1);

    // A new level (the loaders empty the index) reads the new package.
    PackageNameIndex.clear();
    PackageNameCount = 0;
    ObjectRecord again = object({"B.BMP"});
    InitObjectAnimation(again);
    EXPECT_EQ(PackageNameCount, 3);
    EXPECT_EQ(again.NoTransparency, 0);
}

TEST_F(ObjectPicturesTest, AFrameNameTooShortForItsMaskNameIsFatal) {
    ObjectRecord o = object({"A.BMP", "AB"});
    EXPECT_EQ(exitCodeOf([&] { InitObjectAnimation(o); }), 1);
    EXPECT_EQ(report().description, "Error while initializing Object Animation: Invalid procedure call or argument");
    EXPECT_EQ(report().source, "proQuillory:Property MaskImage(1), Object: Vaas");

    prepareLevel("-QFLOADER -NOERRHANDLE");
    EXPECT_THROW(InitObjectAnimation(o), RuntimeError);
}

TEST_F(ObjectPicturesTest, AMissingFrameIsReportedByTheExtraction) {
    ObjectRecord o = object({"GEEN.BMP"});
    EXPECT_EQ(exitCodeOf([&] { InitObjectAnimation(o); }), 1);
    EXPECT_EQ(report().source, "proQuillory:VQRFEV32.dll:ExtractPicture, GRAPHICS.GRP, GEEN.BMP");
}

}  // namespace
}  // namespace qf
