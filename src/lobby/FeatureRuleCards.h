#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "slots/BoardLoader.h"
#include "slots/BoardModel.h"
#include "slots/FeatureRules.h"

// The words of the paytable's rule cards, one entry a feature plug-in under the name a board file
// gives it in "features" (the rules' table is slots/FeatureRules.h, the screen's board/
// FeatureViewTable.h). Header only: the asset generator draws the cards' panels from the same list.
namespace PaytableLayout {

// One rule card's symbol, title and sentences (each starting a line of its own).
struct RuleText {
    int symbol;
    std::string title;
    std::vector<std::string> body;
};

// The reels of a list as words: "1, 3 and 5".
inline std::string reelList(std::span<const int> reels) {
    std::string out;
    for (std::size_t i = 0; i < reels.size(); ++i) {
        if (i > 0)
            out += i + 1 == reels.size() ? " and " : ", ";
        out += std::to_string(reels[i]);
    }
    return out;
}

// A plug-in's paytable text: its cards, from the board's model.
struct FeatureCardEntry {
    std::string_view name;  // the plug-in's name, as slots/FeatureRules.h has it
    std::vector<RuleText> (*cards)(const BoardModel& m);
};

// Every plug-in with a paytable card, in the order its cards stand on the page (the pick bonus,
// which plays beside any grid feature, before the expanding wild).
inline std::span<const FeatureCardEntry> featureCardTable() {
    static const FeatureCardEntry table[] = {
        {"sweep",
         [](const BoardModel& m) {
             return std::vector<RuleText>{
                 {m.superIndex,
                  "SUPER SYMBOLS",
                  {"Super symbols landing on reel 1 race along their rows and turn the symbols of the next "
                   "reels into super symbols."}}};
         }},
        {"fireColumn",
         [](const BoardModel& m) {
             return std::vector<RuleText>{
                 {m.fireIndex,
                  "FIRE COLUMN: SUPER SPIN",
                  {"Fire on every row of reel 1 starts a super spin of " + std::to_string(m.SuperSpinNumber) +
                   " spins: fire and wild symbols hold while the other symbols spin again."}}};
         }},
        {"pickBonus",
         [](const BoardModel& m) {
             return std::vector<RuleText>{
                 {m.bonusIndex,
                  "BONUS GAME",
                  {"A bonus symbol on each of reels " + reelList(m.bonusLineIndex) +
                   " opens the bonus game: pick " + std::to_string(m.miniGameClick) + " stones for coins."}}};
         }},
        {"expandingWild",
         [](const BoardModel& m) {
             return std::vector<RuleText>{{m.wildIndex,
                                           "EXPANDING WILD",
                                           {"A wild on reel " + reelList(m.wildLineIndex) +
                                            " fills its reel and adds wilds to reels 2, 4 and 5."}}};
         }},
    };
    return table;
}

// The entry of a plug-in name, or nullptr for a plug-in with no card ("none").
inline const FeatureCardEntry* findFeatureCards(std::string_view name) {
    const auto table = featureCardTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const FeatureCardEntry& e) { return e.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// The cards of a loaded board's features, in the table's order.
inline std::vector<RuleText> featureCards(const BoardModel& m) {
    const std::vector<const FeatureRules*>& features = loadedBoard(m).features;
    std::vector<RuleText> cards;
    for (const FeatureCardEntry& entry : featureCardTable()) {
        const bool chosen = std::any_of(features.begin(), features.end(),
                                        [&](const FeatureRules* f) { return f->name == entry.name; });
        if (!chosen)
            continue;
        for (RuleText& card : entry.cards(m))
            cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace PaytableLayout
