#include <gtest/gtest.h>

#include <limits>

#include "app/PlayerRecord.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct PlayerRecordFixture : ::testing::Test {
    TempDir dir;
    PlayerRecord player{UtilityLoadsave(dir.path())};
    int saves = 0;

    void SetUp() override {
        GameSettings start;
        start.totalAmount = 1000;
        start.totalGem = 10;
        player.reset(start);
        player.file().interruptWrite = [this] {
            ++saves;
            return true;
        };
    }
    json saved() const { return json::parse(dir.read("gamesettings.json")); }
};

}  // namespace

TEST_F(PlayerRecordFixture, DebitTakesBothBalancesOrNothing) {
    struct Case {
        std::int64_t coins, gems;
        bool taken;
        const char* what;
    };
    for (const Case c :
         {Case{1000, 10, true, "exactly what the player holds"}, Case{1001, 0, false, "one coin short"},
          Case{0, 11, false, "one gem short"}, Case{1001, 11, false, "both short"},
          Case{-5, 0, false, "a negative debit is a bug, not a gift"}}) {
        SetUp();
        saves = 0;
        EXPECT_EQ(player.debit(c.coins, c.gems), c.taken) << c.what;
        EXPECT_EQ(player.settings().totalAmount, c.taken ? 1000 - c.coins : 1000) << c.what;
        EXPECT_EQ(player.settings().totalGem, c.taken ? 10 - c.gems : 10) << c.what;
        EXPECT_EQ(saves, c.taken ? 1 : 0) << c.what << ": a refused debit saves nothing";
    }
}

TEST_F(PlayerRecordFixture, CreditSavesAndStopsAtTheLargestBalance) {
    player.credit(500, 3);
    EXPECT_EQ(saved()["totalAmount"], 1500);
    EXPECT_EQ(saved()["totalGem"], 13);

    player.credit(kMax, kMax);
    EXPECT_EQ(player.settings().totalAmount, kMax) << "saturates instead of wrapping negative";
    EXPECT_EQ(player.settings().totalGem, kMax);
    player.credit(-100);
    EXPECT_EQ(player.settings().totalAmount, kMax) << "a negative credit takes nothing";
}

TEST_F(PlayerRecordFixture, UpdateSavesOtherKeysButNeverTheBalances) {
    player.update([](GameSettings& s) { s.soundOn = false; });
    EXPECT_EQ(saved()["soundOn"], false);
    EXPECT_EQ(saves, 1);

    player.update([](GameSettings& s) {
        s.startTime = 42;
        s.totalAmount = 999999;  // a bug: balances move only through debit and credit
    });
    EXPECT_EQ(player.settings().startTime, 42);
    EXPECT_EQ(player.settings().totalAmount, 1000);
    EXPECT_EQ(saved()["totalAmount"], 1000);
}
