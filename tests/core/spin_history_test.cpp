// The spin history the record keeps: its bounds, its saved form and its repair.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/SpinHistory.h"

using nlohmann::json;

namespace {

// A fixed present handed to createDefault and fromJson, which keeps the results independent of the
// clock; entry times are offsets from it.
constexpr std::int64_t kNow = 1'800'000'000;

// The default grid has three rows of five symbols, with slashes between the rows.
HistorySpin spin(HistorySpinKind kind, std::int64_t win, unsigned features = 0,
                 std::string grid = "1 2 3 4 5/6 7 8 9 10/11 12 13 1 2") {
    // A prize drops the grid, because the saved form refuses a prize that has one.
    return {kind, kind == HistorySpinKind::prize ? std::string() : std::move(grid), win, features};
}

// A paid spin on Canyon at time, with free spins after it.
HistoryEntry entry(std::int64_t time, int freeSpins = 0) {
    HistoryEntry e;
    e.time = time;
    e.board = "SceneBoardCanyon";
    e.totalBet = 5000;
    e.boost = 2;
    // The paid spin goes in first, as a chain without it is refused on reading. It wins 100 and
    // free spin k wins 10 * k, so entry(time, 2) totals 100 + 0 + 10 = 110.
    e.append(spin(HistorySpinKind::paid, 100, freeSpins > 0 ? kFeatureFreeSpins | kFeatureSweep : 0));
    for (int k = 0; k < freeSpins; ++k)
        e.append(spin(HistorySpinKind::free, 10 * k, k == 0 ? kFeatureMegaWin : 0));
    return e;
}

// Measures the history as it appears in the indented record, with its key and indentation
// included. The record needs at least one entry: an empty history is not written, and at() throws
// on a missing key.
std::size_t savedHistoryBytes(const GameSettings& record) {
    return json{{"spinHistory", record.toJson().at("spinHistory")}}.dump(2).size();
}

}  // namespace

TEST(SpinHistory, KeepsTheLatestFiftyEntriesNewestLast) {
    SpinHistory history;
    for (int k = 0; k < 60; ++k)
        history.add(entry(kNow + k));
    ASSERT_EQ(history.size(), kMaxHistoryEntries);
    // Of the entries 0 to 59 the first ten are dropped, so the oldest one left is number 10. at
    // counts from the oldest, newest from the latest.
    EXPECT_EQ(history.at(0).time, kNow + 10) << "the oldest went first";
    EXPECT_EQ(history.newest(0).time, kNow + 59);
}

TEST(SpinHistory, AChainPastItsCapCountsWhatItLeavesOutAndStillAddsItsWin) {
    // One paid and 70 free spins make 71. The total win is 100 + 10 * (0 + ... + 69) = 24,250,
    // including the spins that are not kept.
    const HistoryEntry e = entry(kNow, 70);
    EXPECT_EQ(e.spins.size(), kMaxHistoryChainSpins);
    EXPECT_EQ(e.spinsLeftOut, 71 - static_cast<std::int64_t>(kMaxHistoryChainSpins));
    std::int64_t all = 100;
    for (int k = 0; k < 70; ++k)
        all += 10 * k;
    EXPECT_EQ(e.totalWin, all);

    SpinHistory history;
    history.add(e);
    bool repaired = false;
    const SpinHistory read = SpinHistory::fromJson(history.toJson(), repaired);
    EXPECT_FALSE(repaired);
    // The count of spins left out has to be saved too, since it cannot be worked out from the
    // spins that remain.
    EXPECT_EQ(read, history);
    EXPECT_EQ(read.at(0).spinsLeftOut, e.spinsLeftOut);
}

TEST(SpinHistory, TheSavedHistoryStaysWithinItsByteBudgetDroppingTheOldest) {
    GameSettings record = GameSettings::createDefault(kNow);
    // With 59 free spins in each chain the byte budget is reached before the limit on entries.
    for (int k = 0; k < 50; ++k)
        record.spinHistory.add(entry(kNow + k, 59));
    const std::size_t saved = savedHistoryBytes(record);
    // The history decides what to drop by this running count, so it must match the written text to
    // the byte; a drift would drop entries too early or let the file outgrow its budget.
    EXPECT_EQ(record.spinHistory.savedBytes(), saved) << "the running count is the saved size";
    EXPECT_LE(saved, kMaxHistoryBytes);
    EXPECT_LT(record.spinHistory.size(), kMaxHistoryEntries) << "long chains leave room for fewer";
    EXPECT_GT(saved + 3000, kMaxHistoryBytes) << "but as many as fit";
    // Room is made at the old end, so the entry added last is still there.
    EXPECT_EQ(record.spinHistory.newest(0).time, kNow + 49);
    // The whole record with the largest unknown keys stays well under half its read cap.
    EXPECT_LT(record.toJson().dump(2).size() + kMaxUnknownKeyBytes, 512u * 1024);

    // Read back, it needs no repair and keeps the same count.
    bool repaired = false;
    EXPECT_EQ(SpinHistory::fromJson(record.spinHistory.toJson(), repaired), record.spinHistory);
    EXPECT_FALSE(repaired);

    // Read from a file written otherwise (reals for whole numbers, a member of a newer version), it is
    // counted as it will be saved again.
    json other = record.spinHistory.toJson();
    for (json& e : other) {
        // As a real the time prints with a trailing .0, and the note adds over 500 bytes to each
        // entry. Counting the text as read would therefore give too large a size.
        e["time"] = e["time"].get<double>();
        e["note"] = std::string(500, 'x');
    }
    GameSettings reread = GameSettings::createDefault(kNow);
    reread.spinHistory = SpinHistory::fromJson(other, repaired);
    EXPECT_EQ(reread.spinHistory.savedBytes(), savedHistoryBytes(reread));
    EXPECT_EQ(reread.spinHistory, record.spinHistory);
}

TEST(SpinHistory, AFullRecordWithItsHistoryRoundTripsUnchanged) {
    GameSettings record = GameSettings::createDefault(kNow);
    for (int k = 0; k < 50; ++k) {
        // The chains vary between no, one and two free spins, and the prize below closes each of
        // them with a spin that has no grid.
        HistoryEntry e = entry(kNow + k, k % 3);
        e.board = k % 2 == 0 ? "SceneBoardDeer" : "SceneBoardJungle";
        e.append(spin(HistorySpinKind::prize, 2500));
        record.spinHistory.add(e);
    }
    std::vector<std::string> repaired;
    // Going through text, not just through the json object, also catches values that change when
    // printed and parsed again.
    const GameSettings read = GameSettings::fromJson(json::parse(record.toJson().dump(2)), kNow, &repaired);
    EXPECT_TRUE(repaired.empty()) << repaired.front();
    EXPECT_EQ(read, record);
    EXPECT_EQ(read.toJson(), record.toJson());
}

// An empty history is left out of the saved record, and a missing key reads as empty without being
// reported as a repair.
TEST(SpinHistory, ANewRecordSavesNoHistoryAndAnOldOneNeedsNoRepair) {
    const GameSettings fresh = GameSettings::createDefault(kNow);
    EXPECT_FALSE(fresh.toJson().contains("spinHistory"));
    std::vector<std::string> repaired;
    EXPECT_TRUE(GameSettings::fromJson(fresh.toJson(), kNow, &repaired).spinHistory.empty());
    EXPECT_TRUE(repaired.empty());
}

TEST(SpinHistory, ASpinTextRoundTripsAndABadOneIsRefused) {
    const HistorySpin full = spin(HistorySpinKind::free, 1234, kFeatureFreeSpins | kFeatureMegaWin);
    // Four fields are split by semicolons: kind, win, features split by commas, and grid. Empty
    // fields keep their semicolons, which is why a prize ends in two.
    EXPECT_EQ(historySpinText(full), "free;1234;freeSpins,megaWin;1 2 3 4 5/6 7 8 9 10/11 12 13 1 2");
    EXPECT_EQ(historySpinFromText(historySpinText(full)), full);
    EXPECT_EQ(historySpinText(spin(HistorySpinKind::prize, 50)), "prize;50;;");

    // Refusal is all or nothing: a text with one bad part gives no spin at all, not a spin with
    // that part left out.
    for (const char* bad : {
             "",                                // nothing
             "paid;-1;;1 2 3 4 5",              // a negative win
             "paid;1.5;;1 2 3 4 5",             // a fraction
             "paid;99999999999999999999;;1 2",  // past 64 bits
             "bonus;1;;1 2 3 4 5",              // an unknown kind
             "paid;1;jackpot;1 2 3 4 5",        // an unknown feature
             "paid;1;sweep,sweep;1 2 3 4 5",    // a feature twice
             "paid;1;;",                        // a spin without its grid
             "prize;1;;1 2 3",                  // a prize with one
             "paid;1;;1 2 3 4 5/1 2 3 4",       // rows of different lengths
             "paid;1;;1 2 3 4 5 6",             // six reels
             "paid;1;;1/2/3/4/5",               // five rows
             "paid;1;;1 0 3 4 5",               // symbol 0
             "paid;1;;1 256 3 4 5",             // past the largest symbol
             "paid;1;;1  2 3 4",                // an empty symbol
             "paid;1;;1 2 3 4 5;extra",         // a fifth field
         }) {
        EXPECT_FALSE(historySpinFromText(bad)) << bad;
    }
}

// Each damaged history is repaired alone: the balances and every other key read as saved.
TEST(SpinHistory, ADamagedHistoryIsRepairedAloneAndNeverCostsTheBalances) {
    // The amount and quickSpin differ from those of a new record, so a read that fell back to the
    // defaults would show.
    GameSettings record = GameSettings::createDefault(kNow);
    record.totalAmount = 123'456'789;
    record.totalGem = 77;
    record.quickSpin = true;
    // This entry is the one the cases damage; the one after it stays sound. So one entry is left
    // when a single entry is bad, and none when the whole value is not a list.
    record.spinHistory.add(entry(kNow - 20, 2));
    record.spinHistory.add(entry(kNow - 10));
    const json good = record.toJson();
    const json goodEntry = good["spinHistory"][0];

    struct Case {
        const char* what;
        json history;
        std::size_t kept;  // entries left
    };
    // Changes one key in a fresh copy of the first entry, so no case carries over the damage of
    // another.
    auto with = [&](const char* key, json value) {
        json e = goodEntry;
        e[key] = std::move(value);
        return json::array({e, good["spinHistory"][1]});
    };
    auto without = [&](const char* key) {
        json e = goodEntry;
        e.erase(key);
        return json::array({e, good["spinHistory"][1]});
    };
    // A bad entry is dropped whole, never patched: even one unreadable spin in the chain, or a
    // leftOut of 0, costs the entry.
    const Case cases[] = {
        {"not a list", json{{"a", 1}}, 0},
        {"a number", 5, 0},
        {"an entry that is not an object", json::array({1, good["spinHistory"][1]}), 1},
        {"no time", without("time"), 1},
        {"a negative time", with("time", -5), 1},
        {"a text bet", with("totalBet", "5000"), 1},
        {"a boost of 6", with("boost", 6), 1},
        {"a boost of 0", with("boost", 0), 1},
        {"a negative win", with("win", -1), 1},
        {"an unknown board", with("board", "SceneBoardMoon"), 1},
        {"a board that is not a text", with("board", 3), 1},
        {"no spins", with("spins", json::array()), 1},
        {"spins not a list", with("spins", "paid;0;;1 2 3 4 5"), 1},
        {"a bad grid", with("spins", json::array({"paid;0;;1 2 x 4 5"})), 1},
        {"a chain without its paid spin", with("spins", json::array({"free;0;;1 2 3 4 5"})), 1},
        {"two paid spins", with("spins", json::array({"paid;0;;1 2 3 4 5", "paid;0;;1 2 3 4 5"})), 1},
        {"a chain past its cap", with("spins", json(std::vector<std::string>(61, "paid;0;;1 2 3 4 5"))), 1},
        {"a zero left out", with("leftOut", 0), 1},
    };
    for (const Case& c : cases) {
        json stored = good;
        stored["spinHistory"] = c.history;
        std::vector<std::string> repaired;
        const GameSettings read = GameSettings::fromJson(stored, kNow, &repaired);
        // The report names the top-level key once, even when the damage lies deep inside one
        // entry.
        EXPECT_EQ(repaired, std::vector<std::string>{"spinHistory"}) << c.what;
        EXPECT_EQ(read.spinHistory.size(), c.kept) << c.what;
        if (c.kept == 1) {
            // With the damaged entry gone, the second one moves up to index 0.
            EXPECT_EQ(read.spinHistory.at(0), record.spinHistory.at(1))
                << c.what << ": the sound entry stays";
        }
        // The history is taken out of both sides, so that everything else can be compared exactly
        // with what was saved.
        json others = read.toJson();
        json expected = good;
        others.erase("spinHistory");
        expected.erase("spinHistory");
        EXPECT_EQ(others, expected) << c.what;
    }

    // More than fifty saved: the oldest go, the repair is named.
    json many = json::array();
    for (int k = 0; k < 55; ++k) {
        json e = goodEntry;
        e["time"] = kNow + k;
        many.push_back(e);
    }
    bool repaired = false;
    // Dropping entries while reading counts as a repair, unlike the trimming done by add. Of the
    // times kNow to kNow + 54 the first five go, which leaves kNow + 5 as the oldest.
    const SpinHistory read = SpinHistory::fromJson(many, repaired);
    EXPECT_TRUE(repaired);
    ASSERT_EQ(read.size(), kMaxHistoryEntries);
    EXPECT_EQ(read.at(0).time, kNow + 5);
}
