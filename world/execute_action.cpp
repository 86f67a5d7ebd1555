/*
 * Runs one debug action by hand and turns typed debug data into an object index. ExecuteAction
 * checks the action number and logs the action by name. It refuses StartScript with a message box
 * and passes every other action with its data to performActionByHand. Any RuntimeError it raises
 * becomes the current error, is logged and is shown in a message box. debugObjectIndex re-raises
 * conversion and lookup failures with messages that quote the typed data or the ObjectID.
 */
#include "world/execute_action.h"

#include <array>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/log.h"
#include "level/level_tables.h"
#include "level/object_references.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "world/object_actions.h"
#include "world/object_lookups.h"

namespace qf {

namespace {

// The names of the actions 1 to 14 in the log line (entry 0 unused).
constexpr std::array<const char*, 15> kActionNames = {
    "",     "View",        "AddInv", "Swap",    "Show",      "Hide",   "StartScript", "JumpTo",
    "EndLevel", "EndGame", "ShowStrip", "Enable", "Disable", "RemoveInv", "ExitView",
};

// The index of "StartScript" in kActionNames.
constexpr std::int32_t kStartScript = 6;
// The message-box style that both boxes of ExecuteAction pass.
constexpr int kCriticalStyle = 16;

}  // namespace

void ExecuteAction(std::int32_t Action, const std::string& Data) {
    withErrorHandler(
        ErrorHandlingOn(),
        [&] {
            // Checked before indexing kActionNames: 0, negatives and 15 or more return silently,
            // without a log line.
            if (Action < 1 || Action >= static_cast<std::int32_t>(kActionNames.size())) return;
            WriteLog("ExecuteAction:", "Executing Action " + std::to_string(Action) + " (" +
                                           kActionNames[static_cast<std::size_t>(Action)] + ")");
            // The log line comes first, so a refused StartScript is still logged.
            if (Action == kStartScript) {
                // A conversation needs an object as its partner.
                ui::msgBox(
                    "ERROR: Action 'Start ScriptFile' cannot be activate using ExecuteAction !\n"
                    "This action needs to be activate by an object.",
                    kCriticalStyle, "LaunchScriptSeq Error");
                return;
            }
            performActionByHand(Action, Data);
        },
        [](const RuntimeError& e) {
            // The error is recorded before it is logged and shown.
            SetCurrentError(e);
            WriteLog("ExecuteAction:", "Error " + std::to_string(e.number()) + ": " + e.description());
            ui::msgBox("The ExecuteAction Procedure produces an error:\n" + e.description() +
                           "\n\nYou may continue normally.",
                       kCriticalStyle, "ExecuteAction");
        });
}

std::int32_t debugObjectIndex(std::string_view Data) {
    std::int32_t objectID = 0;
    try {
        // The conversion's error keeps its number; only the text is extended, e.g. "abc" gives
        // "<description>: 'abc' is no ObjectID".
        objectID = actionObjectID(Data);
    } catch (const RuntimeError& e) {
        raiseError(e.number(), e.description() + ": '" + std::string(Data) + "' is no ObjectID");
    }
    // Checked by the collection key before GetObjectIDIndex, so an unknown ID such as 42 raises
    // "No object of this level has the ObjectID 42".
    if (!ObjectsCollection.contains("cID" + std::to_string(objectID))) {
        raiseError(kErrInvalidCall, "No object of this level has the ObjectID " + std::to_string(objectID));
    }
    return GetObjectIDIndex(objectID);
}

}  // namespace qf
