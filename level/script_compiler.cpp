/*
 * Turns conversation-item and strip-page source records into runtime records. Each public compile
 * wraps a field-by-field helper in WithFatalHandler, which prefixes the error description and
 * names the field held in `field` at failure time, then stamps the record with the current reading
 * record. The Check functions run the same helpers with no handler, so failures go to their
 * caller; the strip check swaps the picture load for a check of the packed picture.
 */
#include "level/script_compiler.h"

#include "core/error_report.h"
#include "core/media_package.h"
#include "core/text_helpers.h"
#include "level/compile_context.h"

namespace qf {

namespace {

// Entries 0 to count - 1 of a list; the rest stay 0.
template <class Target, class Source>
void copyList(Target& target, const Source& source, std::uint8_t count, const char* countName) {
    // count is a byte, up to 255; each index is checked against the target's capacity before it is
    // written, so a count above the array size is stopped at the first index past it, for example
    // ObjectNots 9 at index 8.
    for (int i = 0; i < count; ++i) {
        checkListIndex(i, static_cast<long long>(target.size()), countName, count);
        target[static_cast<std::size_t>(i)] = source[static_cast<std::size_t>(i)];
    }
}

}  // namespace

namespace {

// The item's fields one by one, `field` naming the one being copied.
ScriptItem compileScriptFields(const ScriptLineSource& Source, std::string& field) {
    ScriptItem r;
    field = "Action";
    r.Action = Source.Action;
    field = "ActionData";
    r.ActionData = Source.ActionData;
    field = "ActivateObject";
    r.ActivateObject = Source.ActivateObject;
    field = "ActivateTime";
    r.ActivateTime = Source.ActivateTime;
    field = "ActivateTimedObject";
    r.ActivateTimedObject = Source.ActivateTimedObject;
    field = "ChoiceID";
    r.ChoiceID = Source.ChoiceID;
    field = "LastItem";
    r.LastItem = Source.LastItem;
    field = "ListChoice";
    r.ListChoice = Source.ListChoice;
    field = "ObjectNot";
    // The list is copied by its source count before the count itself is set, so a bad count fails
    // with field "ObjectNot" rather than "ObjectNots".
    copyList(r.ObjectNot, Source.ObjectNot, Source.ObjectNots, "ObjectNots");
    field = "ObjectReq";
    copyList(r.ObjectReq, Source.ObjectReq, Source.ObjectReqs, "ObjectReqs");
    field = "ObjectNots";
    r.ObjectNots = Source.ObjectNots;
    field = "ObjectReqs";
    r.ObjectReqs = Source.ObjectReqs;
    // ObjText and UserText have the same size, so one index serves both.
    for (std::size_t k = 0; k < r.ObjText.size(); ++k) {
        field = "ObjText";
        r.ObjText[k] = Source.ObjText[k];
        field = "UserText";
        r.UserText[k] = Source.UserText[k];
    }
    field = "ShowItem";
    copyList(r.ShowItem, Source.ShowItem, Source.ShowItems, "ShowItems");
    field = "ShowItems";
    r.ShowItems = Source.ShowItems;
    field = "RaiseInfo";
    r.RaiseInfo = Source.RaiseInfo;
    return r;
}

// The page's fields one by one, its picture loaded by `load` (package,
// directory, name).
template <class Load>
StripFrame compileStripFields(const StripFrameSource& Source, const std::string& PackagePath, std::string& field,
                              Load&& load) {
    StripFrame r;
    // The package path with its last three characters swapped for "DAT": "LEVEL.GRP" gives
    // "LEVEL.DAT"; a path shorter than three characters gives just "DAT".
    const std::string directory = PackagePath.substr(0, PackagePath.size() >= 3 ? PackagePath.size() - 3 : 0) + "DAT";
    field = "StripPicture";
    r.StripPicture = load(PackagePath, directory, TrimFixedString(Source.StripPicture));
    for (std::size_t i = 0; i < r.TalkText.size(); ++i) {
        // Field names carry the slot, as "TalkTop(4)", so a failure points at the entry.
        const std::string index = "(" + std::to_string(i) + ")";
        field = "TalkText" + index;
        r.TalkText[i] = TrimFixedString(Source.TalkText[i]);
        field = "TalkTop" + index;
        r.TalkTop[i] = Source.TalkTop[i];
        field = "TalkVoice" + index;
        r.TalkVoice[i] = TrimFixedString(Source.TalkVoice[i]);
        field = "TalkMusic" + index;
        r.TalkMusic[i] = TrimFixedString(Source.TalkMusic[i]);
    }
    field = "Texts";
    // Copied as stored, with no bound against the 30 slots.
    r.Texts = Source.Texts;
    return r;
}

}  // namespace

ScriptItem CompileScript(const ScriptLineSource& Source, const std::string& /*PackagePath*/) {
    ScriptItem r;
    std::string field = "Initialize";
    WithFatalHandler([&] { r = compileScriptFields(Source, field); },
                     [&](ErrorRecord& error) {
                         error.Description = "Error while compiling Script Structure: " + error.Description;
                         error.Source = "proQuillory:Property " + field;
                     });
    // Stamped after the handler, from the reading record current then.
    r.origin = readingRecord();
    return r;
}

StripFrame CompileStrip(const StripFrameSource& Source, const std::string& PackagePath) {
    StripFrame r;
    std::string field = "Initialize";
    WithFatalHandler(
        [&] {
            r = compileStripFields(Source, PackagePath, field,
                                   [](const std::string& grp, const std::string& dat, const std::string& name) {
                                       return ExtractPicture(grp, dat, name, false);
                                   });
        },
        [&](ErrorRecord& error) {
            error.Description = "Error while compiling Strip Structure: " + error.Description;
            error.Source = "proQuillory:Property " + field;
        });
    r.origin = readingRecord();
    return r;
}

void CheckScriptCompiles(const ScriptLineSource& Source) {
    std::string field;
    (void)compileScriptFields(Source, field);
}

void CheckStripCompiles(const StripFrameSource& Source, const std::string& PackagePath) {
    std::string field;
    (void)compileStripFields(Source, PackagePath, field,
                             [](const std::string& grp, const std::string& dat, const std::string& name) {
                                 // Only checks that the picture can be taken from the package; an
                                 // empty picture is returned in place of a loaded one.
                                 CheckPackedPicture(grp, dat, name);
                                 return ui::Picture();
                             });
}

}  // namespace qf
