#include "level/object_files.h"

#include "core/text_helpers.h"
#include "level/object_references.h"
#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {

constexpr std::uint8_t kActionScript = 6;
constexpr std::uint8_t kActionViewOrNothing = 9;
constexpr std::uint8_t kActionStrip = 10;

// A view screen: looked for by its trimmed name, read from it (trimmed of
// leading blanks too when `trimBoth`), listed by it in upper case.
ObjectFile viewScreen(const char* field, const std::string& name, bool trimBoth) {
    const std::string file = TrimFixedString(name);
    return {ObjectFileKind::ViewScreen, field, file, trimBoth ? TrimBlanks(file) : file, comparedFileName(file),
            ansiUpperCase(file)};
}

// A script or a strip: looked for by the name as the object holds it, read
// from and listed by its trimmed name.
ObjectFile listFile(ObjectFileKind kind, const std::string& name) {
    const std::string file = TrimFixedString(name);
    return {kind, "ActionData", file, file, comparedFileName(name), file};
}

}  // namespace

std::string comparedFileName(const std::string& name) { return ansiUpperCase(TrimBlanks(name)); }

bool actionNamesFile(std::uint8_t action, const std::string& actionData) {
    return action == kActionView || action == kActionScript || action == kActionStrip ||
           (action == kActionViewOrNothing && !TrimBlanks(TrimFixedString(actionData)).empty());
}

ObjectFile actionFile(std::uint8_t action, const std::string& actionData) {
    if (action == kActionScript) return listFile(ObjectFileKind::Script, actionData);
    if (action == kActionStrip) return listFile(ObjectFileKind::Strip, actionData);
    return viewScreen("ActionData", actionData, false);
}

bool namesViewObjectFile(const std::string& viewObject) {
    return !TrimBlanks(TrimFixedString(viewObject)).empty();
}

ObjectFile viewObjectFile(const std::string& viewObject) { return viewScreen("ViewObjectFile", viewObject, true); }

}  // namespace qf
