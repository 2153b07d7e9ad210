// A dialog's texts at a larger share of their sizes (Large Text): the title, the message and the
// button labels grow, the card grows to hold the message, and a word too wide for its room is drawn
// smaller to fit it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AlertCard.h"
#include "platform/AlertDialog.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/StageFixture.h"
#include "platform/Text.h"

namespace {

void collect(const DisplayObject& o, std::vector<const Text*>& texts,
             std::vector<const RoundedRect*>& cards) {
    if (const auto* t = dynamic_cast<const Text*>(&o))
        texts.push_back(t);
    if (const auto* r = dynamic_cast<const RoundedRect*>(&o))
        cards.push_back(r);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collect(*o.childAt(i), texts, cards);
}

struct Drawn {
    std::vector<const Text*> texts;  // title, message lines, then the button labels
    double cardHeight = 0;
};

struct AlertScaleTest : StageFixture {
    AlertDialog alerts{stage};

    Drawn open(double scale, const std::string& title, const std::string& message) {
        alerts.setTextScale([scale] { return scale; });
        alerts.showAlert(title, message, {"OK", "Later"}, nullptr);
        Drawn d;
        std::vector<const RoundedRect*> rects;
        collect(stage.alertLayer(), d.texts, rects);
        // The card's face is the second rounded rectangle (after its rim).
        if (rects.size() > 1)
            d.cardHeight = rects[1]->height();
        return d;
    }
};

}  // namespace

TEST_F(AlertScaleTest, LargerTextsGrowTheCardAndStillFitTheirRooms) {
    const std::string message =
        "You have played for 1 hour. Your balance went from 300,000 to 254,300 coins.";
    const Drawn plain = open(1, "Time for a Break?", message);
    alerts.answer(1);
    runtime.advance(500);
    const Drawn large = open(1.2, "Time for a Break?", message);
    ASSERT_FALSE(plain.texts.empty());
    EXPECT_DOUBLE_EQ(plain.texts.front()->fontSize(), AlertCard::kTitleSize);
    EXPECT_DOUBLE_EQ(large.texts.front()->fontSize(), AlertCard::kTitleSize * 1.2);
    EXPECT_DOUBLE_EQ(large.texts[1]->fontSize(), AlertCard::kMessageSize * 1.2);
    EXPECT_DOUBLE_EQ(large.texts.back()->fontSize(), AlertCard::kButtonSize * 1.2);
    EXPECT_GT(large.cardHeight, plain.cardHeight) << "the card holds the larger message";
    EXPECT_GE(large.texts.size(), plain.texts.size()) << "the message may wrap onto more lines";
    EXPECT_TRUE(overflowingTexts(stage.alertLayer()).empty());
    alerts.answer(1);
    runtime.advance(500);

    // A title wider than the card is drawn smaller, within it.
    const Drawn wide = open(1.2, std::string(60, 'W'), "Short.");
    EXPECT_LT(wide.texts.front()->fontSize(), AlertCard::kTitleSize * 1.2);
    EXPECT_TRUE(overflowingTexts(stage.alertLayer()).empty());
}
