// Large Text on a board's HUD: its numbers are drawn larger where their rooms hold them whole, and a
// number never shortens for it: what fits only abbreviated is shown as without Large Text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ScreenFixture.h"
#include "core/GameSettings.h"
#include "platform/Text.h"
#include "support/RecordEdit.h"

namespace {

struct Shown {
    std::string text;
    double size;
};

// The HUD's numbers as drawn: coins, gems, total bet, last win, level.
std::vector<Shown> hudNumbers(const BoardHud& hud) {
    std::vector<Shown> out;
    for (const Text* t :
         {hud.coinsText(), hud.gemsText(), hud.totalBetText(), hud.lastWinText(), hud.levelText()})
        out.push_back({t->text(), t->fontSize()});
    return out;
}

struct LargeTextTest : ScreenTest {
    std::vector<Shown> numbersWith(bool largeText, std::int64_t coins) {
        editRecord(ctx, [&](GameSettings& s) {
            s.largeText = largeText;
            s.totalAmount = coins;
        });
        enter("deer");
        wait(40);
        std::vector<Shown> shown = hudNumbers(screen().hud());
        leave();
        return shown;
    }
};

}  // namespace

TEST_F(LargeTextTest, TheHudsNumbersGrowWhereTheyFitAndNeverShorten) {
    struct Case {
        const char* what;
        std::int64_t coins;
    };
    const Case cases[] = {
        {"a new player's balance", 300000},
        {"a balance that fills its room", 4'000'300'000'000},
        {"the largest balance", INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Shown> plain = numbersWith(false, c.coins);
        const std::vector<Shown> large = numbersWith(true, c.coins);
        ASSERT_EQ(plain.size(), large.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE(plain[i].text);
            EXPECT_EQ(large[i].text, plain[i].text) << "written out as without Large Text";
            EXPECT_GE(large[i].size, plain[i].size - 1e-9);
            EXPECT_LE(large[i].size, plain[i].size * kLargeTextScale + 1e-9);
        }
    }
    // The bet, the level and a new player's balance have room to spare: each is 1.2 times as large.
    const std::vector<Shown> plain = numbersWith(false, 300000);
    const std::vector<Shown> large = numbersWith(true, 300000);
    for (std::size_t i : {0u, 2u, 4u})
        EXPECT_NEAR(large[i].size, plain[i].size * kLargeTextScale, 1e-9) << plain[i].text;
}

// The choice made on the More page over a board reaches its HUD at the next frame, both ways.
TEST_F(LargeTextTest, ABoardFollowsTheChoiceAtTheNextFrame) {
    enter("canyon");
    wait(40);
    const BoardHud& hud = screen().hud();
    const double coins = hud.coinsText()->fontSize(), level = hud.levelText()->fontSize();
    editRecord(ctx, [](GameSettings& s) { s.largeText = true; });
    wait(40);
    EXPECT_NEAR(hud.coinsText()->fontSize(), coins * kLargeTextScale, 1e-9);
    EXPECT_NEAR(hud.levelText()->fontSize(), level * kLargeTextScale, 1e-9);
    editRecord(ctx, [](GameSettings& s) { s.largeText = false; });
    wait(40);
    EXPECT_NEAR(hud.coinsText()->fontSize(), coins, 1e-9);
    EXPECT_NEAR(hud.levelText()->fontSize(), level, 1e-9);
}
