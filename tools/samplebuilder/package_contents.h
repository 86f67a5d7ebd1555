// A media package read whole, for the checkers of built game folders:
// member names (looked up without regard to letter case) to their bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qf::sample {

class PackageContents {
public:
    // Reads <folder>/<name>.GRP and .DAT; a package that cannot be read, or
    // a member beyond its data, adds a line to `problems` naming it as
    // "<last folder>\<name>" ("DATA\SOUNDS").
    PackageContents(const std::string& folder, const std::string& name, std::vector<std::string>& problems);

    const std::vector<std::uint8_t>* find(const std::string& name) const;
    // The members' names as packed, in packing order.
    const std::vector<std::string>& names() const { return names_; }
    const std::string& displayName() const { return displayName_; }

private:
    std::string displayName_;
    std::vector<std::string> names_;
    std::map<std::string, std::vector<std::uint8_t>> members_;
};

}  // namespace qf::sample
