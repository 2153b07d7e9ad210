#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "board/BoardFeature.h"
#include "board/BoardFeatureView.h"

// The screen side of the feature plug-ins, under the names a board file gives them in "features"
// (the rules side's table is slots/FeatureRules.h): each brings its layers' view, its presentation
// and timing, and the overlays its spins open.
struct FeatureViewEntry {
    std::string_view name;  // "sweep", "fireColumn", "expandingWild", "pickBonus", "none"
    // The grid feature's layers and presentation; nullptr for a plug-in with no grid view (the pick
    // bonus, which plays in its own scene).
    std::unique_ptr<BoardFeatureView> (*makeView)(ScreenParts& parts);
    std::unique_ptr<BoardFeature> (*makeFeature)(FeatureView& view);
    std::span<const std::string_view> scenes;  // the overlays its spins open beyond the boards' own
};

// Every plug-in that has a screen side.
std::span<const FeatureViewEntry> featureViewTable();

// The entry of a plug-in name, or nullptr for a name with no screen side.
const FeatureViewEntry* findFeatureView(std::string_view name);

// The entry of a board's grid feature (its data's feature name); the board must have passed
// checkBoardViews.
const FeatureViewEntry& featureViewOf(const BoardData& data);

// Checks every loaded board's screen side: its look (board/BoardLook.h) and a view for each of its
// features. Gives the first refusal line, "<file>: <field>: <rule>", or "" when every board has a
// screen. Call it at start-up, after the boards are loaded.
std::string checkBoardViews();
