/*
 * Ties the feature names of the board files to the functions that make their screen side. Lookups
 * go through findFeatureView, which returns nullptr for an unknown name. featureViewOf
 * dereferences that result untested, which is why checkBoardViews has to pass at start-up first.
 */
#include "board/FeatureViewTable.h"

#include <algorithm>

#include "board/BoardLook.h"
#include "board/CanyonSweepView.h"
#include "board/DeerSuperSpinView.h"
#include "board/JungleWildView.h"
#include "bonus/OverlayParams.h"
#include "core/BoardFiles.h"
#include "slots/BoardFields.h"
#include "slots/BoardLoader.h"
#include "slots/FeatureRules.h"

namespace {

// Gives every view class a maker with the same signature, so that its address fits the table's
// makeView pointer.
template <class View>
std::unique_ptr<BoardFeatureView> makeView(ScreenParts& parts) {
    return std::make_unique<View>(parts);
}

// Kept at namespace scope because the table entry holds only a span over it.
constexpr std::string_view kPickBonusScenes[] = {BonusScene::miniJungle};

const FeatureViewEntry kTable[] = {
    {"sweep", &makeView<CanyonSweepView>, &makeSweepFeature, {}},
    {"fireColumn", &makeView<DeerSuperSpinView>, &makeFireColumnFeature, {}},
    {"expandingWild", &makeView<JungleWildView>, &makeExpandingWildFeature, {}},
    {"pickBonus", nullptr, nullptr, kPickBonusScenes},
    {"none", &makeView<PlainFeatureView>, &makePlainFeature, {}},
};

}  // namespace

std::span<const FeatureViewEntry> featureViewTable() {
    return kTable;
}

const FeatureViewEntry* findFeatureView(std::string_view name) {
    const auto* found = std::find_if(std::begin(kTable), std::end(kTable),
                                     [name](const FeatureViewEntry& entry) { return entry.name == name; });
    return found == std::end(kTable) ? nullptr : found;
}

const FeatureViewEntry& featureViewOf(const BoardData& data) {
    return *findFeatureView(data.feature);
}

std::string checkBoardViews() {
    for (const BoardModel* board : allBoards()) {
        const LoadedBoard& loaded = loadedBoard(*board);
        for (const FeatureRules* feature : loaded.features) {
            const FeatureViewEntry* entry = findFeatureView(feature->name);
            if (entry == nullptr)
                return boardRefusal(loaded.path, "features." + std::string(feature->name),
                                    "a feature with a screen");
        }
        // The grid feature needs more than an entry: "pickBonus" passes the loop above, but its
        // null makeView is refused here.
        const FeatureViewEntry* grid = findFeatureView(board->feature->name);
        if (grid == nullptr || grid->makeView == nullptr)
            return boardRefusal(loaded.path, "features." + std::string(board->feature->name),
                                "a feature with a board view");
        try {
            // Called for its exception alone; the look is dropped, and a refusal's line becomes
            // the result.
            boardLook(*board);
        } catch (const BoardRefused& refused) {
            return refused.line;
        }
    }
    return "";
}
