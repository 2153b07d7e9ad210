#pragma once

#include "platform/AssetPackages.h"

namespace web {

// The boards' packages as the page fetches them (web/page.js, Module.slotsPackages): each is fetched
// once and unpacked into the game's file system. Where the page has no packages (Node), every board
// is on hand.
class WebPackages final : public AssetPackages {
  public:
    PackageState state(std::string_view key) const override;
    void fetch(std::string_view key) override;
};

}  // namespace web
