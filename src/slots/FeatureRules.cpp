/*
 * Holds the table of features a board file can name and the code each one brings: a reader for its
 * parameters and, for some, the change a forced big win makes to reel 1. A name is looked up once,
 * and the rules then work through the entry's hooks and flags, a null hook meaning there is
 * nothing to do. The readers write into the BoardModel, while the big-win hooks only overwrite
 * cells of a grid already filled. The table is constant and lives for the whole run, so pointers
 * and spans into it stay valid.
 */
#include "slots/FeatureRules.h"

#include <string>
#include <vector>

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"
#include "slots/BoardFields.h"
#include "slots/MiniGame.h"

namespace {

std::uint8_t asCell(int symbol) {
    return static_cast<std::uint8_t>(symbol);
}

// 1 to 4 super symbols on reel 1's visible cells (cells 2 to 5 of a four-row board) by
// canyonBigWinDistribution.
void sweepBigWin(const BoardModel& board, Random& random, Grid& grid) {
    auto& reelOne = grid[0];
    const std::uint8_t super = asCell(board.superIndex);
    const int last = board.cellsPerReel();
    // Counts 4, 3 and 2 have branches of their own; the last branch places a single symbol. Cell 1
    // is hidden, so every branch starts at cell 2.
    const int count = UtilityBasic::skewedRandom(random, 4, GlobalVariable::canyonBigWinDistribution);
    if (count == 4) {
        for (int cell = 2; cell <= last; ++cell)
            reelOne[cell - 1] = super;
    } else if (count == 3) {
        const int spared = random.uniform(2, last);
        for (int cell = 2; cell <= last; ++cell) {
            if (cell != spared)
                reelOne[cell - 1] = super;
        }
    } else if (count == 2) {
        // Not a uniform pair: the second cell is drawn below the first.
        const int first = random.uniform(2, last - 1);
        // On a four-row board first is 2, 3 or 4 and second lies between it and 5. The pair 4, 5
        // therefore comes up 1 time in 3, but 2, 3 only 1 in 9. Stopping first at last - 1 leaves
        // room for second.
        const int second = random.uniform(first + 1, last);
        reelOne[first - 1] = super;
        reelOne[second - 1] = super;
    } else {
        reelOne[random.uniform(2, last) - 1] = super;
    }
}

// Every visible cell of reel 1 becomes the fire symbol.
void fireColumnBigWin(const BoardModel& board, Random&, Grid& grid) {
    for (int cell = 2; cell <= board.cellsPerReel(); ++cell)
        grid[0][cell - 1] = asCell(board.fireIndex);
}

void readSuperSpin(BoardFields& fields, BoardModel& board) {
    fields.onlyFields({"superSpin"});
    // The number counts the fire column's own spin: 3 gives 2 held re-spins, and 1 gives none.
    board.SuperSpinNumber = fields.wholeNumber("superSpin", 1, 100);
}

void readExpandingWild(BoardFields& fields, BoardModel& board) {
    fields.onlyFields({"reels"});
    // The loader fills the list; here its rule is checked.
    const std::vector<int> reels = fields.reelList("reels", board.reels);
    // The size is tested first, so front() is not called on an empty list.
    if (reels.size() != 1 || reels.front() == 1)
        fields.refuse("reels", "one reel from 2 to " + std::to_string(board.reels) + " expands");
}

void readPickBonus(BoardFields& fields, BoardModel& board) {
    // "reels" is allowed but not read here; the table's FeatureReels::bonus says which list it
    // fills.
    fields.onlyFields({"reels", "picks", "maxMultiplier"});
    board.miniGameClick = fields.wholeNumber("picks", 1, 100);
    board.miniGameMaxMultiplier = fields.wholeNumber("maxMultiplier", 1, kMiniGameMultiplierLimit);
}

// The table's spans point at these arrays without copying them, so they need static storage.
constexpr SymbolRole kSweepNeeds[] = {SymbolRole::super, SymbolRole::scatter, SymbolRole::wild};
constexpr SymbolRole kFireColumnNeeds[] = {SymbolRole::fire, SymbolRole::scatter, SymbolRole::wild};
constexpr SymbolRole kExpandingWildNeeds[] = {SymbolRole::wild};
constexpr SymbolRole kPickBonusNeeds[] = {SymbolRole::bonus};

// clang-format off
//  name             slot                needs                reels                 parameters         big win           re-spins sweeps expands
constexpr FeatureRules kPlugins[] = {
    {"none",          FeatureSlot::grid,  {},                  FeatureReels::none,  nullptr,           nullptr,          false, false, false},
    {"sweep",         FeatureSlot::grid,  kSweepNeeds,         FeatureReels::none,  nullptr,           sweepBigWin,      false, true,  false},
    {"fireColumn",    FeatureSlot::grid,  kFireColumnNeeds,    FeatureReels::none,  readSuperSpin,     fireColumnBigWin, true,  false, false},
    {"expandingWild", FeatureSlot::grid,  kExpandingWildNeeds, FeatureReels::wild,  readExpandingWild, nullptr,          false, false, true},
    {"pickBonus",     FeatureSlot::bonus, kPickBonusNeeds,     FeatureReels::bonus, readPickBonus,     nullptr,          false, false, false},
};
// clang-format on

}  // namespace

std::string_view symbolRoleName(SymbolRole role) {
    switch (role) {
        case SymbolRole::wild:
            return "wild";
        case SymbolRole::scatter:
            return "scatter";
        case SymbolRole::super:
            return "super";
        case SymbolRole::fire:
            return "fire";
        case SymbolRole::bonus:
            return "bonus";
    }
    return "wild";
}

// The match is exact. "none" is an entry too, so it gives a pointer and not nullptr.
const FeatureRules* findFeature(std::string_view name) {
    for (const FeatureRules& plugin : kPlugins) {
        if (plugin.name == name)
            return &plugin;
    }
    return nullptr;
}

std::span<const FeatureRules> featurePlugins() {
    return kPlugins;
}

const FeatureRules& noFeature() {
    // Relies on "none" staying the first row of the table.
    return kPlugins[0];
}
