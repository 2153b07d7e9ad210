#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/PaytableLayout.h"

namespace {

// A feature plug-in added to the rules without its paytable words would leave its board's page 3
// silent about it.
TEST(PaytableRules, EveryFeaturePlugInHasItsCards) {
    for (const FeatureRules& feature : featurePlugins()) {
        if (feature.name == noFeature().name)
            continue;
        EXPECT_NE(PaytableLayout::findFeatureCards(feature.name), nullptr) << feature.name;
    }
    EXPECT_EQ(PaytableLayout::findFeatureCards(noFeature().name), nullptr);
}

// Page 3 of the shipped boards: wild and scatter, then each plug-in's card in the table's order
// (Jungle's file names the expanding wild before the pick bonus), the words from the model.
TEST(PaytableRules, ShippedBoardsKeepTheirCards) {
    struct Case {
        const char* key;
        std::vector<std::string> titles;
        std::string lastSentence;
    };
    const Case cases[] = {
        {"canyon",
         {"WILD", "SCATTER: 8 FREE SPINS", "SUPER SYMBOLS"},
         "Super symbols landing on reel 1 race along their rows and turn the symbols of the next reels "
         "into super symbols."},
        {"deer",
         {"WILD", "SCATTER: 8 FREE SPINS", "FIRE COLUMN: SUPER SPIN"},
         "Fire on every row of reel 1 starts a super spin of 3 spins: fire and wild symbols hold while the "
         "other symbols spin again."},
        {"jungle",
         {"WILD", "SCATTER: 8 FREE SPINS", "BONUS GAME", "EXPANDING WILD"},
         "A wild on reel 3 fills its reel and adds wilds to reels 2, 4 and 5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const BoardModel* board = boardForKey(c.key);
        ASSERT_NE(board, nullptr);
        const std::vector<PaytableLayout::RuleCard> cards = PaytableLayout::ruleCards(*board);
        std::vector<std::string> titles;
        for (const PaytableLayout::RuleCard& card : cards)
            titles.push_back(card.title);
        EXPECT_EQ(titles, c.titles);
        ASSERT_FALSE(cards.empty());
        EXPECT_EQ(cards.back().body.back(), c.lastSentence);
    }
    const std::vector<PaytableLayout::RuleCard> jungle = PaytableLayout::ruleCards(*boardForKey("jungle"));
    ASSERT_EQ(jungle.size(), 4u);
    EXPECT_EQ(jungle[2].body.front(),
              "A bonus symbol on each of reels 1, 2 and 3 opens the bonus game: pick 3 stones for coins.");
    EXPECT_EQ(jungle[2].symbol, boardForKey("jungle")->bonusIndex);
}

}  // namespace
