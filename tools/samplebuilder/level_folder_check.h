// Checks a built part's folder the way its loaders will read it: every
// record file through its codec (level/formats), every count within its
// table, every name the records give found in the part's packages (or the
// shared ones), each picture of the size its use wants, and every length
// in the speech lists equal to its sample's true playing time. Returns one
// line per problem; empty when the folder is sound. The sample's tests run
// it on build/game/DEEL1; the engine's end-to-end tests can do the same.
#pragma once

#include <string>
#include <vector>

namespace qf::sample {

std::vector<std::string> checkLevelFolder(const std::string& gameFolder, const std::string& part);

}  // namespace qf::sample
