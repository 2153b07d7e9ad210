#pragma once

#include <string_view>

// Where a board's pictures and sounds stand in a build that fetches them apart from the game (the
// browser build, one package per board). A board is entered only once its package is on hand.
enum class PackageState { absent, fetching, ready, failed };

// The key of the package of what the lobby and its menus draw and play, which the browser build
// fetches while the loading page shows.
inline constexpr std::string_view kLobbyPackage = "lobby";

class AssetPackages {
  public:
    virtual ~AssetPackages() = default;
    // The state of the package of the board whose asset folder is key ("canyon"), or of the lobby's
    // (kLobbyPackage).
    virtual PackageState state(std::string_view key) const = 0;
    // Starts fetching key's package unless it is on its way or on hand; a failed one is tried again.
    virtual void fetch(std::string_view key) = 0;
};

// Every board's files are in the asset root already: the native build and the tests.
class LocalPackages final : public AssetPackages {
  public:
    PackageState state(std::string_view) const override { return PackageState::ready; }
    void fetch(std::string_view) override {}
};
