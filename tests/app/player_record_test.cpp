/*
 * Drives PlayerRecord against a real save file in a temporary folder. Each test starts with 1000
 * coins and 10 gems, changes them through debit, credit, update, owe or payOwed, and compares the
 * settings in memory with the JSON on disk. The write hook counts saves, which shows which calls
 * reach the file and which stay in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/PlayerRecord.h"
#include "core/LimitedJson.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct PlayerRecordFixture : ::testing::Test {
    // Declared before the player, which is built from its path; the folder therefore also outlives
    // the player.
    TempDir dir;
    PlayerRecord player{UtilityLoadsave(dir.path())};
    int saves = 0;

    void SetUp() override {
        GameSettings start;
        start.totalAmount = 1000;
        start.totalGem = 10;
        player.reset(start);
        // Called during a save; returning true lets the write go through, so this hook only
        // counts.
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
    // A refusal must leave both balances alone even when one of them would have sufficed: 1001
    // coins and 0 gems fails on the coins. Plainly subtracting -5 would have raised the coins to
    // 1005.
    for (const Case c :
         {Case{1000, 10, true, "exactly what the player holds"}, Case{1001, 0, false, "one coin short"},
          Case{0, 11, false, "one gem short"}, Case{1001, 11, false, "both short"},
          Case{-5, 0, false, "a negative debit is a bug, not a gift"}}) {
        SetUp();
        // Zeroed after SetUp, since from the second case on the hook is already in place while
        // reset runs.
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

    // The balances are 1500 and 13 here, so adding kMax to either would overflow a signed 64-bit
    // integer; the sum is clamped to kMax instead.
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

    // The edit is applied except for the balances: startTime becomes 42, while the coins stay at
    // 1000 in memory and in the file.
    player.update([](GameSettings& s) {
        s.startTime = 42;
        s.totalAmount = 999999;  // a bug: balances move only through debit and credit
    });
    EXPECT_EQ(player.settings().startTime, 42);
    EXPECT_EQ(player.settings().totalAmount, 1000);
    EXPECT_EQ(saved()["totalAmount"], 1000);
}

TEST_F(PlayerRecordFixture, ARecordAtTheLargestContentItKeepsIsSavedAndLoadsBackUnchanged) {
    // Every text at its worst: control characters are saved as six-byte escapes.
    const std::string worstText(kMaxStoreTextBytes, '\x01');
    json input = GameSettings::createDefault(1'800'000'000).toJson();
    input["totalAmount"] = kMax;
    input["totalGem"] = kMax;
    input["owedCoins"] = kMax;
    input["unsettledSpin"] = {
        {"board", "SceneBoardJungle"}, {"coins", kMax}, {"countingUp", kMax}, {"totalScore", kMaxTotalScore}};
    // Pads each id to exactly kMaxStoreTextBytes and keeps it distinct by its ending: k = 0 ends
    // in 1000, k = 1 in 1001.
    auto idOf = [](int k) {
        const std::string number = std::to_string(1000 + k);
        return std::string(kMaxStoreTextBytes - number.size(), '\x01') + number;
    };
    // Three times as many transactions as are kept, so two thirds must be dropped; the ids show
    // which ones survive.
    for (int k = 0; k < 3 * static_cast<int>(kMaxStoreTransactions); ++k)
        input["storeTransactions"].push_back({{"id", idOf(k)}, {"product", worstText}});
    // Unknown keys far past the room kept for them: a deep array that pretty-printing blows up, a
    // wide flat one, escaped texts.
    json deep = json::array();
    // Each pass wraps the array so far in a new one behind 40 numbers, ending maxDepth - 2 arrays
    // deep, or maxDepth - 1 levels with the record around them. Pretty-printing puts every number
    // on its own line, indented further at each level, so the text grows far beyond its compact
    // form.
    for (int depth = 0; depth < kJsonFileLimits.maxDepth - 3; ++depth) {
        json level = json(std::vector<int>(40, depth));
        level.push_back(std::move(deep));
        deep = std::move(level);
    }
    ASSERT_LT(deep.dump().size(), 20'000u);
    input["a deep array"] = std::move(deep);
    input["a flat array"] = json(std::vector<int>(300'000, 7));
    for (int k = 0; k < 400; ++k)
        input["text " + std::to_string(k)] = std::string(500, '\x02');
    ASSERT_GT(input.dump(2).size(), 2 * kJsonFileLimits.maxBytes);

    std::vector<std::string> repaired;
    const GameSettings kept = GameSettings::fromJson(input, 1'800'000'000, &repaired);
    EXPECT_EQ(kept.storeTransactions.size(), kMaxStoreTransactions);
    // Stops the test on a wrong count, since back() on an empty list is undefined.
    ASSERT_EQ(kept.storeTransactions.size(), kMaxStoreTransactions);
    EXPECT_EQ(kept.storeTransactions.back().id, idOf(3 * kMaxStoreTransactions - 1)) << "the latest are kept";
    EXPECT_FALSE(kept.unknownKeys.empty());
    EXPECT_FALSE(kept.unknownKeys.contains("a deep array"));
    EXPECT_NE(std::find(repaired.begin(), repaired.end(), "a deep array"), repaired.end());

    player.reset(kept);
    ASSERT_TRUE(player.save());
    const std::size_t size = std::filesystem::file_size(dir.path() / "gamesettings.json");
    EXPECT_LT(size, kJsonFileLimits.maxBytes / 2) << "well under the read cap";
    const LoadResult loaded = player.file().load(PlayerRecord::kRecordFile);
    ASSERT_EQ(loaded.outcome, LoadResult::Outcome::loaded) << loaded.problem;
    std::vector<std::string> repairedAgain;
    // What fromJson keeps must be stable: saving it and loading it again gives an equal record and
    // reports no repairs.
    EXPECT_EQ(GameSettings::fromJson(*loaded.table, 1'800'000'000, &repairedAgain), kept);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(repairedAgain.empty()) << repairedAgain.front();
}

TEST_F(PlayerRecordFixture, OwedCoinsAreSavedWithWhatMarksTheCreditTakenAndPaidStepByStepWithoutSaves) {
    // The fixture holds 10 gems, so a price of 11 is refused as a whole: no save, and the edit
    // that clears newGameBonus is not applied.
    EXPECT_FALSE(player.owe(500, 11, [](GameSettings& s) { s.newGameBonus = false; })) << "gems short";
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(player.settings().newGameBonus);

    // One save carries the gems taken (10 - 4 = 6), the 500 coins owed and the cleared flag, so
    // the file cannot hold one without the others.
    ASSERT_TRUE(player.owe(500, 4, [](GameSettings& s) { s.newGameBonus = false; }));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saved()["owedCoins"], 500);
    EXPECT_EQ(saved()["totalGem"], 6);
    EXPECT_EQ(saved()["newGameBonus"], false);
    // Two steps of 300 against 500 owed: the balance grows by the full 600 to 1600, while the debt
    // goes 500, 200, 0. The file still shows 500 owed until the save below.
    player.payOwed(300);
    player.payOwed(300);  // a step past what is owed still pays, and owes nothing below 0
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(player.settings().totalAmount, 1600);
    EXPECT_EQ(player.settings().owedCoins, 0);
    ASSERT_TRUE(player.save());
    EXPECT_FALSE(saved().contains("owedCoins")) << "absent when nothing is owed";
}
