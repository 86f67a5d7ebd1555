#include "world/execute_action.h"

namespace qf {

// Filled in with the debug action executor.
void ExecuteAction(std::int32_t, const std::string&) {}

}  // namespace qf
