#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Text.h"
#include "ui/TextFit.h"

TEST(TextFit, WholeNumbersAbbreviateToThreeSignificantDigitsCutNotRounded) {
    struct Case {
        const char* number;
        const char* shown;
    };
    const Case cases[] = {
        {"9,999", "9,999"},  // short enough as it is
        {"10,000", "10K"},
        {"220,000", "220K"},
        {"12,500,000", "12.5M"},
        {"4,000,300,000", "4B"},
        {"99,999,999,999", "99.9B"},
        {"1234567890123", "1.23T"},
        {"9,223,372,036,854,775,807", "9.22Qi"},
        {"+250,000,000,000", "+250B"},  // a prize keeps its sign
        {"+9,999", "+9,999"},
        {"+", "+"},
        {"++10,000", "++10,000"},
        {"Bonus: 300,000", "Bonus: 300,000"},  // words are never abbreviated
        {"1,2", "1,2"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFit::abbreviated(c.number), c.shown) << c.number;
}

struct TextFitTest : UiFixture {};

// A number shrinks first; one that would fall below the readable share of its size is abbreviated;
// either way it fits its room, and the text remembers the room for the overflow check.
TEST_F(TextFitTest, ShrinkThenAbbreviateAndKeepTheRoom) {
    Text* text = view.newText("", "Caribbean", 14);
    const double whole = 14 * 0.6 * 9;  // "4,000,300" at the design size (the renderer's 0.6 a character)
    TextFit::show(*text, "4,000,300", 14, whole * 0.8);
    EXPECT_EQ(text->text(), "4,000,300");
    EXPECT_LT(text->fontSize(), 14);
    EXPECT_LE(text->width(), whole * 0.8);
    TextFit::show(*text, "4,000,300", 14, whole * 0.4);
    EXPECT_EQ(text->text(), "4M");
    EXPECT_LE(text->width(), whole * 0.4);
    EXPECT_DOUBLE_EQ(text->room, whole * 0.4);
    EXPECT_TRUE(overflowingTexts(view).empty());
    text->room = 1;
    EXPECT_EQ(overflowingTexts(view), std::vector<const Text*>{text});
    text->isVisible = false;
    EXPECT_TRUE(overflowingTexts(view).empty()) << "hidden texts are not looked at";
}
