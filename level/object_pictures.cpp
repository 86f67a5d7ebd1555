/*
 * Loads an object's frame pictures from the level's picture package, pairing each frame with a
 * mask when one is found as a loose file in the level folder or as a package member.
 * ensurePackageNameIndex fills the shared PackageNameIndex once per level, while PackageNameCount
 * is 0, and packageNameIndexHolds looks names up in it. InitObjectAnimation runs inside a fatal
 * handler and updates `step` before each stage, so an error's source names the stage it reached.
 * Frame 0 then becomes the inventory icon.
 */
#include "level/object_pictures.h"

#include "core/error_report.h"
#include "core/folders.h"
#include "core/media_package.h"
#include "core/text_helpers.h"
#include "level/sequence_state.h"
#include "platform/gfx/raster.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/files.h"

namespace qf {

Collection<std::string> PackageNameIndex;
std::int16_t PackageNameCount = 0;

namespace {

// Same key form as comparedFileName, so " door.msk" and "DOOR.MSK" share one key.
std::string indexKey(std::string_view name) { return ansiUpperCase(TrimBlanks(name)); }

std::string levelFolder() { return AppDir + LevelDir + "\\"; }

// Frame i with everything outside the figure black: the mask inverted
// (figure white, surroundings black) and ANDed onto the frame at (0, 0).
ui::Picture maskedFrame(const Surface& frame, const Surface& mask) {
    Surface inverted = mask;
    ropRect(inverted, inverted.bounds(), rop::kDstInvert);
    Surface composed = frame;
    blit(composed, 0, 0, inverted, inverted.bounds(), rop::kSrcAnd);
    return ui::makePicture(std::move(composed));
}

}  // namespace

std::string LevelGraphicsGrp() { return levelFolder() + "GRAPHICS.GRP"; }
std::string LevelGraphicsDat() { return levelFolder() + "GRAPHICS.DAT"; }

// A name that stands twice in the package is indexed once: look-ups find
// the first member of a name anyway.
void ensurePackageNameIndex() {
    // A package with no members leaves the count at 0, so it is read again on every call.
    if (PackageNameCount != 0) return;
    const std::string dat = LevelGraphicsDat();
    const std::int32_t count = PackageLib().entryCount(dat);
    PackageNameCount = cInt(count);
    for (std::int32_t k = 0; k < count; ++k) {
        const std::string key = indexKey(PackageLib().entryName(dat, k));
        if (!PackageNameIndex.contains(key)) PackageNameIndex.add(key, key);
    }
}

bool packageNameIndexHolds(const std::string& name) {
    ensurePackageNameIndex();
    const std::string key = indexKey(name);
    std::string found;
    // Any error from the look-up is ignored and leaves `found` as it was, so only a stored item
    // equal to the key gives true.
    IgnoreErrorsAlways([&] { found = PackageNameIndex.item(key); });
    return found == key;
}

void InitObjectAnimation(ObjectRecord& Obj) {
    if (Obj.IsRect != 0) {
        Obj.GraphicsLoaded = kTrue;
        return;
    }
    std::string step = "Initialize";
    WithFatalHandler(
        [&] {
            // The frames' names are read from the object's record.
            const ReadingRecord where(Obj.origin, "Images");
            const std::string folder = levelFolder();
            const std::string grp = LevelGraphicsGrp();
            const std::string dat = LevelGraphicsDat();

            // The mask is extracted while `step` still reads MaskImage(n), and the frame only
            // after `step` reads Image(i), so a failure names the picture that failed.
            const auto compose = [&](std::size_t i, const std::string& frameName, const std::string& maskName) {
                Obj.MaskImage[i] = ExtractPicture(grp, dat, maskName, false);
                step = "Image(" + std::to_string(i) + ")";
                const ui::Picture frame = ExtractPicture(grp, dat, frameName, false);
                Obj.Image[i] = maskedFrame(*frame, *Obj.MaskImage[i]);
            };

            for (int n = 0; n < Obj.Images; ++n) {
                const auto i = static_cast<std::size_t>(n);
                step = "MaskImage(" + std::to_string(n) + ")";
                // Keeps Images above 20 from indexing past the arrays: the error comes at n = 20,
                // before ImageFile[20] is read.
                checkRange(n, 0, kObjectImageSlots - 1);
                const ReadingRecordField field(Obj.origin, "ImageFile", n);
                const std::string frameName = TrimFixedString(Obj.ImageFile[i]);
                if (frameName.size() < 3) raiseError(kErrInvalidCall);
                // "DOOR.BMP" gives "DOOR.MSK"; a name shorter than 3 characters raises an invalid
                // call just above.
                const std::string maskName = frameName.substr(0, frameName.size() - 3) + "MSK";

                ensurePackageNameIndex();
                if (fileExists(folder + maskName) || packageNameIndexHolds(maskName)) {
                    compose(i, frameName, maskName);
                    continue;
                }
                step = "NoTransparency";
                Obj.NoTransparency = 1;
                // The package is asked once more, through its own entry look-up, so a mask found
                // here is still composed while NoTransparency stays 1.
                if (PackageLib().entryIndex(dat, TrimBlanks(maskName)) >= 0) {
                    compose(i, frameName, maskName);
                } else {
                    step = "Image(" + std::to_string(n) + ")";
                    Obj.Image[i] = ExtractPicture(grp, dat, frameName, false);
                }
            }

            if (Obj.Images > 0) {
                step = "InvPicture";
                const Surface& frame = *Obj.Image[0];
                // The white fill is covered entirely, because frame 0 is stretched over the icon's
                // full 40 x 40 bounds.
                Surface icon(kInventoryIconSize, kInventoryIconSize, 0xFFFFFF);
                stretchBlit(icon, icon.bounds(), frame, frame.bounds());
                Obj.InvPicture = ui::makePicture(std::move(icon));
            }
            step = "GraphicsLoaded";
            Obj.GraphicsLoaded = kTrue;
        },
        [&](ErrorRecord& error) {
            error.Description = "Error while initializing Object Animation: " + error.Description;
            error.Source = "proQuillory:Property " + step + ", Object: " + TrimFixedString(Obj.ObjectName);
        });
}

}  // namespace qf
