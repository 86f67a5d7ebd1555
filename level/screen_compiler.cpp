/*
 * Turns screen and view-screen source records into runtime records, copying each field while a
 * local `field` string names the property under way, so the failure handler given to
 * WithFatalHandler can label the error with it. CompileScreen also keeps a RecordOrigin and looks
 * up every slot's object ID. The view-screen copy lives in one helper shared by CompileViewScreen,
 * which labels failures, and CheckViewScreenCompiles, which lets them reach its caller.
 */
#include "level/screen_compiler.h"

#include "core/error_report.h"
#include "core/text_helpers.h"
#include "level/compile_context.h"
#include "level/world_services.h"

namespace qf {

// Uses the current reading record as the origin.
ScreenRecord CompileScreen(const ScreenSource& Source, const std::string& PackagePath) {
    return CompileScreen(Source, PackagePath, readingRecord());
}

ScreenRecord CompileScreen(const ScreenSource& Source, const std::string& /*PackagePath*/, const RecordOrigin& origin) {
    ScreenRecord r;
    r.origin = origin;
    std::string field = "Initialize";
    // The second lambda runs on a failure and puts `field`, as it stood then, into the error's
    // source; for Objects 51 the loop reaches i = 50 with field "ObjectID", so a rejection by
    // checkListIndex there is reported under that name.
    WithFatalHandler(
        [&] {
            field = "Background";
            r.Background = "#" + TrimFixedString(Source.Background);
            for (int i = 0; i < Source.Objects; ++i) {
                const auto s = static_cast<std::size_t>(i);
                field = "ObjectID";
                {
                    // Scoped in braces so the reading context covers only this check and ends
                    // before the next step.
                    const ReadingFile where(origin.of("Objects"));
                    checkListIndex(i, kScreenObjectSlots, "Objects", Source.Objects);
                }
                r.ObjectID[s] = Source.ObjectID[s];
                field = "InitializeSize";
                {
                    const ReadingFile where(origin.of("ObjectID", i));
                    const ReadingSlot slot(i);
                    // The index is not kept; the call is made for its lookup of the ID.
                    GetObjectIDIndex(r.ObjectID[s]);
                }
                field = "ObjectHeight";
                r.ObjectHeight[s] = Source.ObjectHeight[s];
                field = "ObjectWidth";
                r.ObjectWidth[s] = Source.ObjectWidth[s];
                field = "ObjectX";
                r.ObjectX[s] = Source.ObjectX[s];
                field = "ObjectY";
                r.ObjectY[s] = Source.ObjectY[s];
            }
            field = "Objects";
            r.Objects = Source.Objects;
            field = "OnScreen";
            // Always 0 here, whatever the source holds.
            r.OnScreen = 0;
            field = "StepSound1";
            r.StepSound1 = Source.StepSound1;
            field = "StepSound2";
            r.StepSound2 = Source.StepSound2;
        },
        [&](ErrorRecord& error) { error.Source = "proQuillory:Property " + field; });
    return r;
}

std::string SavedScreenBackground(const std::string& stored) {
    std::string background = "#" + TrimFixedString(stored);
    // Prefix test: stored "#HALL" gives "##HALL", cut to "#HALL"; stored "HALL" gives "#HALL"
    // unchanged.
    if (background.rfind("##", 0) == 0) background.erase(0, 1);
    return background;
}

namespace {

ViewScreenRecord compileViewScreenFields(const ViewScreenSource& Source, std::string& field) {
    ViewScreenRecord r;
    field = "Background";
    r.Background = "#" + TrimFixedString(Source.Background);
    for (int i = 0; i < Source.Objects; ++i) {
        const auto s = static_cast<std::size_t>(i);
        field = "ObjectHeight";
        checkListIndex(i, kViewScreenObjectSlots, "Objects", Source.Objects);
        r.ObjectHeight[s] = Source.ObjectHeight[s];
        field = "ObjectID";
        r.ObjectID[s] = Source.ObjectID[s];
        field = "ObjectWidth";
        r.ObjectWidth[s] = Source.ObjectWidth[s];
        field = "ObjectX";
        r.ObjectX[s] = Source.ObjectX[s];
        field = "ObjectY";
        r.ObjectY[s] = Source.ObjectY[s];
    }
    field = "Objects";
    r.Objects = Source.Objects;
    field = "OnScreen";
    r.OnScreen = 0;
    return r;
}

}  // namespace

ViewScreenRecord CompileViewScreen(const ViewScreenSource& Source, const std::string& /*PackagePath*/) {
    ViewScreenRecord r;
    std::string field = "Initialize";
    WithFatalHandler([&] { r = compileViewScreenFields(Source, field); },
                     [&](ErrorRecord& error) {
                         error.Description = "Error while compiling View Screen Structure: " + error.Description;
                         error.Source = "proQuillory:Property " + field;
                     });
    // Set after the handler returns, from the reading record current then.
    r.origin = readingRecord();
    return r;
}

// No handler wraps this call, so a failure reaches the caller and the field name is dropped.
void CheckViewScreenCompiles(const ViewScreenSource& Source) {
    std::string field;
    (void)compileViewScreenFields(Source, field);
}

}  // namespace qf
