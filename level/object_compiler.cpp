/*
 * Builds a runtime ObjectRecord from an ObjectSource inside WithFatalHandler. Before each copy,
 * `field` is set to the property being copied, so the error handler can name the property that was
 * in progress when an error struck. The Action is compiled only after every field has been copied.
 */
#include "level/object_compiler.h"

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/log.h"
#include "core/text_helpers.h"
#include "level/compile_context.h"

namespace qf {

ObjectRecord CompileObject(const ObjectSource& Source, const std::string& /*PackagePath*/) {
    ObjectRecord r;
    // origin is set before any field is copied.
    r.origin = readingRecord();
    // An error raised before the first copy is reported under the property "Initialize".
    std::string field = "Initialize";
    WithFatalHandler(
        [&] {
            field = "Action";
            r.Action = Source.Action;
            field = "ActionData";
            r.ActionData = Source.ActionData;
            field = "ActivateObject";
            r.ActivateObject = Source.ActivateObject;
            field = "ActivateTime";
            r.ActivateTime = Source.ActivateTime;
            field = "ActivateCount";
            r.ActivateCount = Source.ActivateCount;
            field = "ActivateTimedObject";
            r.ActivateTimedObject = Source.ActivateTimedObject;
            field = "Effect";
            r.Effect = Source.Effect;
            field = "EffectData";
            r.EffectData = Source.EffectData;
            field = "Enabled";
            r.Enabled = Source.Enabled;
            field = "GraphicsLoaded";
            // Both fields are 0 whatever the source holds.
            r.GraphicsLoaded = 0;
            field = "NoTransparency";
            r.NoTransparency = 0;
            field = "Images";
            // Only slots 0 to Images - 1 are copied, and the other slots keep their default value.
            // checkListIndex runs before each write with `field` already naming that slot, so an
            // Images count larger than kObjectImageSlots stops at the first index outside the
            // array.
            for (int i = 0; i < Source.Images; ++i) {
                field = "ImageFile(" + std::to_string(i) + ")";
                checkListIndex(i, kObjectImageSlots, "Images", Source.Images);
                r.ImageFile[static_cast<std::size_t>(i)] = TrimFixedString(Source.ImageFile[static_cast<std::size_t>(i)]);
            }
            field = "ImageDelay";
            r.ImageDelay = Source.ImageDelay;
            field = "ImageCount";
            // Example: ImageCount 0 with ImageDelay 5 gives 5, while ImageCount 3 stays 3.
            r.ImageCount = Source.ImageCount == 0 ? Source.ImageDelay : Source.ImageCount;
            field = "ImageNum";
            r.ImageNum = Source.ImageNum;
            // `field` names "Images" again because the count itself is copied here.
            field = "Images";
            r.Images = Source.Images;
            field = "InvAtInv";
            r.InvAtInv = Source.InvAtInv;
            field = "IsRect";
            r.IsRect = Source.IsRect;
            field = "LoseAtUse";
            r.LoseAtUse = Source.LoseAtUse;
            field = "MousePointer";
            r.MousePointer = Source.MousePointer;
            field = "NoAddToInventory";
            r.NoAddToInventory = Source.NoAddToInventory;
            field = "NoLogPrint";
            r.NoLogPrint = Source.NoLogPrint;
            field = "ObjectID";
            r.ObjectID = Source.ObjectID;
            field = "ObjectName";
            r.ObjectName = TrimFixedString(Source.ObjectName);
            field = "RaiseAction";
            r.RaiseAction = Source.RaiseAction;
            // Every slot of RaiseData is copied, however many RaiseDatas the source declares.
            for (std::size_t i = 0; i < r.RaiseData.size(); ++i) {
                field = "RaiseData(" + std::to_string(i) + ")";
                r.RaiseData[i] = Source.RaiseData[i];
            }
            field = "RaiseDatas";
            r.RaiseDatas = Source.RaiseDatas;
            field = "RaiseDelay";
            r.RaiseDelay = Source.RaiseDelay;
            field = "RaiseCount";
            r.RaiseCount = Source.RaiseCount;
            field = "UseRaiseInfo";
            r.UseRaiseInfo = Source.UseRaiseInfo;
            field = "ViewObjectFile";
            r.ViewObjectFile = Source.ViewObjectFile;
            field = "ViewObjectText";
            r.ViewObjectText = Source.ViewObjectText;
            field = "Visible";
            r.Visible = Source.Visible;
            field = "WalkTo";
            r.WalkTo = Source.WalkTo;
            field = "WalkInFront";
            r.WalkInFront = Source.WalkInFront;

            // At this point `field` still reads "WalkInFront", so an error in this step or in the
            // log write is reported under that name.
            r.Action = CompiledAction(r.Action);
            // Only a NoLogPrint of exactly 1 logs the warning.
            if (r.NoLogPrint == 1) {
                WriteLog("CompileObject:",
                         "\tWARNING: Object '" + r.ObjectName + "' will not print his events to the log !");
            }
        },
        [&](ErrorRecord& error) {
            // The source names the untrimmed Source.ObjectName, not the trimmed r.ObjectName.
            error.Description =
                "Error while compiling Object Structure: " + error.Description;
            error.Source = "proQuillory:Property " + field + ", Object: " + Source.ObjectName;
        });
    return r;
}

// Example: 9 with "-GODMODE" gives 0, 9 without it stays 9, and every other action passes through
// unchanged.
std::uint8_t CompiledAction(std::uint8_t action) { return action == 9 && HasSwitch("-GODMODE") ? 0 : action; }

}  // namespace qf
