/*
 * Holds the data that tells the four celebrations apart and turns the figures of one opening into
 * the strings shown. The look is fetched by the enum's value, and its texts are later paired by
 * position with the strings made here, so the enum's order, the table's rows and the order of the
 * strings must change together.
 */
#include "bonus/CelebrationLook.h"

#include "app/SceneNames.h"
#include "bonus/OverlayParams.h"
#include "core/GameSettings.h"
#include "core/UtilityBasic.h"

namespace {

using G = GlobalVariable;

constexpr double kPopOut = G::popOutTime;
constexpr double kMegaPopOut = G::megaWinPopOutTime;
// The level-up burst span follows from this: with n = 4 and a first step of 1, copy 16 starts at
// span * 16 / 16, the whole span, and its 800 ms pass ends at 0.65 of this time. Hence the span is
// one pass shorter than 0.65 of it.
constexpr double kLevelPopOut = G::levelClearPopOutTime;
// The titles' gold and the level-up ribbon's white.
constexpr Colour kTitleGold = {1, 0.82, 0.25, 1};
constexpr Colour kRibbonWhite = {1, 0.97, 0.9, 1};

// Built on the first call and kept until the program ends, so a reference into it may be held for
// good, as SceneCelebration does.
const std::array<CelebrationLook, 4>& looks() {
    static const std::array<CelebrationLook, 4> table = {{
        {SceneName::bonusFreeSpin,
         "assets/graphics/freeSpins.png",
         {0, 0},
         {{"FREE", {56, kTitleGold, {80, -38}, {2, 2}, 290}},
          {"SPINS!", {56, kTitleGold, {80, 32}, {2, 2}, 290}}},
         {{80, G::RouletteGold, {-168, -6.75}, {2, 2}, 110}},
         0,
         0,
         0,
         kPopOut,
         false,
         0},
        {SceneName::bonusFreeSpinTotalWin,
         "assets/graphics/freeSpinsWon.png",
         {0, 0},
         {{"TOTAL WIN", {34, kTitleGold, {0, -52}, {2, 2}, 420}}},
         {{46, G::RouletteGold, {0, 22.5}, {2, 2}, 350}},
         3,
         kPopOut * 0.85,
         0,
         kPopOut,
         false,
         0},
        // The bursts end with the ad request: their last pass finishes at 0.65 of the time.
        {SceneName::bonusLevelClear,
         "assets/graphics/unlock.png",
         {0, -13.5},
         {{"LEVEL UP!", {29, kRibbonWhite, {0, -109.5}, {1.5, 1.5}, 270}}},
         {{45, G::RouletteRed, {0, -13.5}, {1, 2}, 80}, {16, G::RouletteRed, {0, 63}, {1, 2}, 200}},
         4,
         kLevelPopOut * 0.65 - BurstSheet::passMs,
         1,
         kLevelPopOut,
         true,
         kLevelPopOut * 0.65},
        {SceneName::bonusMegaWin,
         "assets/graphics/megaWin.png",
         {0, -27},
         {{"MEGA WIN!", {66, kTitleGold, {0, -37}, {3, 3}, 500}}},
         {},
         4,
         kMegaPopOut * 0.85,
         0,
         kMegaPopOut,
         false,
         0},
    }};
    return table;
}

}  // namespace

// operator[] checks no bounds: a new enumerator needs a row at the same position.
const CelebrationLook& celebrationLook(Celebration which) {
    return looks()[static_cast<std::size_t>(which)];
}

// Each case gives as many strings as its look has texts: one, one, two and none. The scene stops
// at the shorter list, so a text added to a look without a string here would not be drawn.
std::vector<std::string> celebrationStrings(Celebration which, const OverlayParams& params,
                                            const GameSettings& record) {
    switch (which) {
        case Celebration::freeSpin:
            return {UtilityBasic::comma(std::int64_t{params.freeSpinNumber})};
        case Celebration::freeSpinTotalWin:
            return {UtilityBasic::comma(params.freeSpinTotalWin)};
        case Celebration::levelClear:
            return {UtilityBasic::comma(
                        static_cast<std::int64_t>(UtilityBasic::calculateLevel(record.totalScore))),
                    "Bonus: " + UtilityBasic::comma(params.levelUpBonus)};
        case Celebration::megaWin:
            return {};
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    return {};
}
