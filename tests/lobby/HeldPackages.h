#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetPackages.h"

// Packages that arrive or fail when the test says so (states); every fetch is counted (fetches).
class HeldPackages final : public AssetPackages {
  public:
    std::map<std::string, PackageState, std::less<>> states;
    std::vector<std::string> fetches;

    // The state the test set, absent until it sets one.
    PackageState state(std::string_view key) const override {
        const auto it = states.find(key);
        return it == states.end() ? PackageState::absent : it->second;
    }
    // Counts the fetch; a package not on hand is then on its way.
    void fetch(std::string_view key) override {
        fetches.emplace_back(key);
        if (state(key) != PackageState::ready)
            states[std::string(key)] = PackageState::fetching;
    }
};
