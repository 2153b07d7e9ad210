/*
 * Plays purchases by script and checks what the record, the sandbox store, the notices and the
 * analytics show afterwards. Script builds the text, SlotsRun::run plays it, and each "state" line
 * becomes one entry of r.states, so the indexes in a test follow the order of its "state" lines.
 * Runs given the same data directory share the record and the store's file, which is how restarts
 * and a crash are played. A payment is pending, then reported, credited with its id kept in the
 * record, and finished at the store; the tests stop it at different points and expect one credit.
 * A new record starts with 300,000 coins and 10 gems.
 */
#include <gtest/gtest.h>

#include <set>

#include "e2e/SlotsRun.h"

// The shops played through the real game headless, on the sandbox store. Most runs open the shops with
// the "overlay" command; one goes the player's way, through the lobby's and a board's shop buttons.

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Dearest first, as the rows stand in the shop: row n pays kCoins[n - 1], so row 6 pays 1,200,000.
// The first amount is already past the range of a signed 32-bit integer, hence the 64-bit type.
constexpr std::int64_t kCoins[] = {4000000000, 200000000, 64000000, 12500000, 4000000, 1200000, 220000};
constexpr std::int64_t kGems[] = {7500, 750, 350, 130, 60, 28, 10};

// A script, a line at a time.
struct Script {
    std::string text;

    // Ends every command with a newline and returns the script itself, so calls chain and run in
    // the order written.
    Script& line(const std::string& l) {
        text += l + "\n";
        return *this;
    }
    // Past the loading page into the lobby.
    Script& lobby() { return line("wait 3100"); }
    // Opens a shop and waits until its product list is built (the zoom, then 1000 ms).
    Script& open(const std::string& scene, const std::string& params = "") {
        return line("overlay " + scene + (params.empty() ? "" : " " + params)).line("wait 1200");
    }
    // Selects row, taps Buy and answers the sandbox store; the report's notice is dismissed.
    Script& buy(int row, const std::string& answer = "purchased") {
        // The order matters: the store can answer only a purchase that Buy has started, and a
        // "store" answer with nothing pending ends the run as a script error. The 300 ms let the
        // report arrive, so that there is a notice for "answer 1" to dismiss.
        return line("tap row." + std::to_string(row))
            .line("tap Buy")
            .line("store " + answer)
            .line("wait 300")
            .line("answer 1");
    }
};

// Taking the array by reference keeps its length in the type, so a table of other than seven
// packages does not compile.
std::int64_t sum(const std::int64_t (&amounts)[7]) {
    std::int64_t total = 0;
    for (const std::int64_t a : amounts)
        total += a;
    return total;
}

// Every analytics event name of the run, in order.
Names analytics(const SlotsRun& r) {
    // A state line lists only the events since the one before it, so joining the lists gives each
    // event once. Events after a script's last "state" are not seen.
    Names all;
    for (const json& state : r.states)
        for (const json& name : state["analytics"])
            all.push_back(name.get<std::string>());
    return all;
}

Names matching(const Names& names, const std::string& prefix) {
    Names out;
    for (const std::string& n : names)
        if (n.rfind(prefix, 0) == 0)
            out.push_back(n);
    return out;
}

// The products of the record's handled transactions, checking that no id comes twice.
Names handledProducts(const json& record) {
    Names products;
    std::set<std::string> ids;
    for (const json& t : record["storeTransactions"]) {
        // insert reports false in second when the id is already in the set; the check then fails
        // but the loop goes on, so the product list is still complete.
        EXPECT_TRUE(ids.insert(t["id"].get<std::string>()).second) << t.dump();
        products.push_back(t["product"].get<std::string>());
    }
    return products;
}

// The product id in the default store: appleId("gems", "49.99") ends in "gems49.99". The Android
// store has ids with another prefix, which its test spells out.
std::string appleId(const char* kind, const char* price) {
    return std::string("com.Kestrelplay.slots.") + kind + price;
}

// In the same order as kCoins and kGems, so one index describes one row of both shops: index 2 is
// row 3, 49.99 for 64,000,000 coins or 350 gems.
constexpr const char* kPrices[] = {"189.99", "99.99", "49.99", "19.99", "9.99", "4.99", "1.99"};

}  // namespace

TEST(HeadlessShops, EveryPackageOfBothShopsAndTheBuyAdOfferIsCreditedOnce) {
    TempDir work;
    Script s;
    s.lobby().open("SceneBuyCoins");
    for (int row = 1; row <= 7; ++row)
        s.buy(row);
    // The coin shop's link leads to the gem shop, whose list needs its own wait before a row can
    // be tapped.
    s.line("tap link").line("wait 1100");
    for (int row = 1; row <= 7; ++row)
        s.buy(row);
    s.line("tap Back").line("wait 100");
    s.open("SceneBuyCoins", R"({"showBuyAd":true})")
        .line("tap buyAd")
        .line("store purchased")
        .line("wait 300");
    // The first state is read while the offer's notice is still up, the second once the notice and
    // the offer are gone.
    s.line("state").line("answer 1").line("tap exitAd").line("wait 100").line("state");
    const auto r = SlotsRun::run(work, work.path() / "data", s.text);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);

    EXPECT_EQ(r.states[0]["alert"]["message"], "Transaction successful!");
    const json& record = r.states[1]["record"];
    // The seven packages make 4,281,920,000 coins; with the starting 300,000 and the offer's
    // 4,000,000 the record must hold 4,286,220,000. The gems come to 10 + 8,828 = 8,838.
    EXPECT_EQ(record["totalAmount"], 300000 + sum(kCoins) + 4000000);
    EXPECT_EQ(record["totalGem"], 10 + sum(kGems));
    EXPECT_EQ(record["showReview"], false);
    EXPECT_EQ(record["showBuyAd"], false);
    Names expected;
    for (const char* kind : {"coins", "gems"})
        for (const char* price : kPrices)
            expected.push_back(appleId(kind, price));
    // The offer sells the same product as row 5 of the coin shop, so this product stands twice in
    // the record, under two transaction ids.
    expected.push_back(appleId("coins", "9.99"));
    EXPECT_EQ(handledProducts(record), expected);
    EXPECT_EQ(r.states[1]["store"]["unfinished"], json::array());

    const Names events = analytics(r);
    Names purchases;
    for (const std::int64_t c : kCoins)
        purchases.push_back("purchase_" + std::to_string(c) + "_FromBuyCoins");
    for (const std::int64_t g : kGems)
        purchases.push_back("purchase_" + std::to_string(g) + "_FromBuyGems");
    purchases.push_back("purchase_4000000_FromBuyCoins");
    EXPECT_EQ(matching(events, "purchase_"), purchases);
    EXPECT_EQ(matching(events, "openAdPage_"),
              (Names{"openAdPage_BuyCoins", "openAdPage_BuyGems", "openAdPage_BuyAd"}));
    EXPECT_EQ(matching(events, "closeAdPage_"), (Names{"closeAdPage_BuyGems", "closeAdPage_BuyCoins"}));
    EXPECT_EQ(matching(events, "clickAdPage_"), Names{"clickAdPage_BuyGems_FromBuyCoins"});
    // One such event for each shop, though seven packages were bought in each; the events that
    // name a product come with each purchase instead.
    EXPECT_EQ(matching(events, "checkoutStart_1_"),
              (Names{"checkoutStart_1_FromBuyCoins", "checkoutStart_1_FromBuyGems"}));
    EXPECT_EQ(matching(events, "checkoutStart_com.Kestrelplay.slots.coins9.99_").size(), 2u)
        << "row 5 and the offer";
}

TEST(HeadlessShops, CancelledFailedReplayedAndReselectedPurchasesCreditOnlyWhatWasPaid) {
    TempDir work;
    Script s;
    s.lobby().open("SceneBuyGems");
    s.line("tap row.2")
        .line("tap Buy")
        .line("store cancelled")
        .line("wait 300")
        .line("state")
        .line("answer 1");
    // The player's own Cancel on the sheet: no notice follows it.
    s.line("tap Buy").line("store declined").line("wait 300").line("state");
    // Row 2 is still selected from the first attempt, so Buy needs no new tap on a row after a
    // cancelled or declined purchase.
    s.line("tap Buy")
        .line("store failed cardDeclined Card declined")
        .line("wait 300")
        .line("state")
        .line("answer 1");
    // Paid for Pro (350 gems), then Mini selected before the report comes.
    s.line("tap row.3")
        .line("tap Buy")
        .line("tap row.7")
        .line("state")
        .line("store purchased")
        .line("wait 300");
    // Read before the notice is dismissed; the replay after it must then raise no notice of its
    // own.
    s.line("state").line("answer 1");
    s.line("store replay").line("wait 300").line("state");
    auto r = SlotsRun::run(work, work.path() / "data", s.text);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 6u);

    EXPECT_EQ(r.states[0]["alert"]["message"], "Transaction cancelled by user.");
    EXPECT_EQ(r.states[0]["alert"]["title"], "Notice");
    EXPECT_EQ(r.states[1]["alert"], nullptr);
    EXPECT_EQ(r.states[1]["store"]["pending"], nullptr);
    // Drops the declined purchase's state once it is checked, so from here on 1 is the failure, 2
    // the pending purchase, 3 the credit and 4 the replay. This is why r is not const.
    r.states.erase(r.states.begin() + 1);
    EXPECT_EQ(r.states[1]["alert"]["message"], "Transaction failed, type: cardDeclined Card declined");
    EXPECT_EQ(r.states[1]["record"]["totalGem"], 10) << "nothing credited but on a purchase";
    EXPECT_EQ(r.states[1]["record"]["showReview"], true);
    // Row 7 is selected by now, but the pending product is still that of row 3, and the credit
    // must follow the product.
    EXPECT_EQ(r.states[2]["store"]["pending"], appleId("gems", "49.99"));
    EXPECT_EQ(r.states[3]["record"]["totalGem"], 10 + 350) << "the package paid for, not the one selected";
    EXPECT_EQ(matching(r.states[3]["analytics"], "purchase_"), Names{"purchase_350_FromBuyGems"});

    const json& replayed = r.states[4];
    EXPECT_EQ(replayed["store"]["transactions"].size(), 1u) << "the store did repeat it";
    EXPECT_TRUE(replayed["alert"].is_null());
    EXPECT_EQ(replayed["record"]["totalGem"], 10 + 350);
    EXPECT_EQ(handledProducts(replayed["record"]), Names{appleId("gems", "49.99")});
    // Empty because the list covers only the time since the state before: the repeated transaction
    // logs no second purchase.
    EXPECT_EQ(replayed["analytics"], json::array());
}

TEST(HeadlessShops, APurchaseReportedAfterTheShopClosedOrAfterARestartIsCreditedOnce) {
    TempDir work;
    const auto data = work.path() / "data";
    Script first;
    first.lobby().open("SceneBuyCoins");
    // The shop is closed while the purchase is pending, so the credit and the notice cannot depend
    // on the shop being open.
    first.line("tap row.6").line("tap Buy").line("tap Back").line("wait 100");
    first.line("store purchased").line("wait 300").line("state").line("answer 1");
    // Paid, and the game ends before the report arrives.
    first.open("SceneBuyGems").line("tap Buy").line("store purchased").line("state");
    const auto r1 = SlotsRun::run(work, data, first.text);
    ASSERT_EQ(r1.exitCode, 0) << r1.errors;
    ASSERT_EQ(r1.states.size(), 2u);
    EXPECT_TRUE(r1.states[0]["overlay"].is_null());
    EXPECT_EQ(r1.states[0]["alert"]["message"], "Transaction successful!");
    EXPECT_EQ(r1.states[0]["record"]["totalAmount"], 300000 + 1200000);
    EXPECT_EQ(r1.states[1]["store"]["unfinished"].size(), 1u);
    EXPECT_EQ(r1.states[1]["record"]["totalGem"], 10);

    // Same data directory, so the store still holds the unfinished payment. At 100 ms it has not
    // been delivered; 300 ms later it has been credited and finished.
    const auto r2 = SlotsRun::run(work, data, "wait 100\nstate\nwait 300\nstate\nanswer 1\n");
    ASSERT_EQ(r2.exitCode, 0) << r2.errors;
    EXPECT_EQ(r2.states[0]["record"]["totalGem"], 10) << "not during start-up";
    EXPECT_EQ(r2.states[1]["alert"]["message"], "Transaction successful!");
    EXPECT_EQ(r2.states[1]["record"]["totalGem"], 10 + 130);
    EXPECT_EQ(r2.states[1]["store"]["unfinished"], json::array());
    EXPECT_EQ(matching(r2.states[1]["analytics"], "purchase_"), Names{"purchase_130_FromBuyGems"});

    // A third start, run past the loading page, shows that a finished payment is not delivered
    // again: both balances stay as they were.
    const auto r3 = SlotsRun::run(work, data, "wait 4000\nstate\n");
    ASSERT_EQ(r3.exitCode, 0) << r3.errors;
    EXPECT_EQ(r3.states[0]["record"]["totalGem"], 10 + 130);
    EXPECT_EQ(r3.states[0]["record"]["totalAmount"], 300000 + 1200000);
    EXPECT_EQ(handledProducts(r3.states[0]["record"]),
              (Names{appleId("coins", "4.99"), appleId("gems", "19.99")}));
    EXPECT_TRUE(r3.states[0]["alert"].is_null());
}

TEST(HeadlessShops, TheAndroidStoreSellsAnOwnedPackageAgainOnlyOnceItIsConsumed) {
    TempDir work;
    Script s;
    s.lobby().open("SceneBuyCoins").buy(7);
    // The store refuses this second Buy by itself, so the script gives no "store" answer.
    s.line("tap Buy").line("wait 300").line("state").line("answer 1");
    // Once the shop has been closed and opened again the first purchase is consumed, and row 7 can
    // be bought a second time.
    s.line("tap Back").line("wait 100").open("SceneBuyCoins").line("state").buy(7).line("state");
    const auto r = SlotsRun::run(work, work.path() / "data", s.text, "--store android");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 3u);
    EXPECT_EQ(r.states[0]["alert"]["message"],
              "Transaction failed, type: itemAlreadyOwned The item is already owned");
    const json consumed = r.states[1]["store"]["transactions"];
    ASSERT_EQ(consumed.size(), 1u) << consumed.dump();
    EXPECT_EQ(consumed[0]["state"], "consumed");
    EXPECT_EQ(consumed[0]["product"], "android.kestrelplay.slots.coins1.99");
    EXPECT_TRUE(r.states[1]["alert"].is_null()) << "a consumption shows nothing";
    // Two credits of 220,000 make 740,000, while the checkout event comes three times, since the
    // refused attempt logs it too.
    EXPECT_EQ(r.states[2]["record"]["totalAmount"], 300000 + 2 * 220000);
    EXPECT_EQ(matching(analytics(r), "checkoutStart_android.kestrelplay.slots.coins1.99_FromBuyCoins").size(),
              3u);
}

TEST(HeadlessShops, WithoutAStoreNothingIsForSale) {
    TempDir work;
    Script s;
    // The notice comes straight from the tap on Buy; there is no store to answer it.
    s.lobby().open("SceneBuyCoins").line("tap Buy").line("state");
    const auto r = SlotsRun::run(work, work.path() / "data", s.text, "--store none");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.states[0]["alert"]["message"], "This product is currently unavailable.");
    EXPECT_EQ(r.states[0]["store"]["active"], false);
}

TEST(HeadlessShops, StoreCommandsThatCannotBeMetAreScriptErrors) {
    TempDir work;
    // In turn: two answers with nothing pending, a replay with nothing sold, no word at all, an
    // unknown word, and a word too many.
    for (const char* script : {"store purchased\n", "store cancelled\n", "store replay\n", "store\n",
                               "store paid\n", "store cancelled now\n"}) {
        const auto r = SlotsRun::run(work, work.path() / "data", script);
        EXPECT_EQ(r.exitCode, 2) << script;
        EXPECT_NE(r.errors.find("script line 1"), std::string::npos) << r.errors;
    }
    const auto bad = SlotsRun::run(work, work.path() / "data", "", "--store amazon");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("--store"), std::string::npos) << bad.errors;
}

TEST(HeadlessShops, AnUnfinishedPaymentForAProductNoShopSellsCreditsNothing) {
    TempDir work;
    const auto data = work.path() / "data";
    std::filesystem::create_directories(data);
    // The directory has to exist first, as a file stream does not create it. The stream is a
    // temporary, so the file is written and closed before the game starts.
    std::ofstream(data / "sandboxstore.json")
        << R"({"nextTransaction": 5, "unfinished": [{"id": "sandbox-1-4", "product": "com.Kestrelplay.slots.vip"}]})";
    const auto r = SlotsRun::run(work, data, "wait 400\nstate\nanswer 1\nwait 4000\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.states[0]["alert"]["message"], "This product is currently unavailable.");
    EXPECT_EQ(r.states[0]["record"]["totalAmount"], 300000);
    EXPECT_EQ(r.states[0]["record"]["totalGem"], 10);
    EXPECT_EQ(r.states[0]["store"]["unfinished"], json::array()) << "finished, so never delivered again";
    // The unknown product is named in the error output although the run itself ends with exit code
    // 0.
    EXPECT_NE(r.errors.find("com.Kestrelplay.slots.vip"), std::string::npos) << r.errors;
}

TEST(HeadlessShops, APaymentCreditedButNotFinishedBeforeACrashIsNotCreditedAgain) {
    TempDir work;
    const auto data = work.path() / "data";
    // The first run credits and saves, then ends before telling the store: the record knows the id,
    // the store still holds the payment.
    const auto r1 =
        SlotsRun::run(work, data, Script{}.lobby().open("SceneBuyGems").buy(1).line("state").text);
    ASSERT_EQ(r1.exitCode, 0) << r1.errors;
    const json id = r1.states[0]["record"]["storeTransactions"][0]["id"];
    // Opening the file empties it, so the store's own account of the finished payment is replaced
    // by one that still owes it under the same id. The extra pair of braces makes "unfinished" a
    // list holding one object.
    std::ofstream(data / "sandboxstore.json")
        << json{{"nextTransaction", 9},
                {"unfinished", {{{"id", id}, {"product", appleId("gems", "189.99")}}}}}
               .dump();

    const auto r2 = SlotsRun::run(work, data, "wait 400\nstate\n");
    ASSERT_EQ(r2.exitCode, 0) << r2.errors;
    EXPECT_EQ(r2.states[0]["store"]["transactions"].size(), 1u) << "the store delivered it again";
    // The id is already in the record, so the second delivery adds nothing to the 7,510 gems and
    // shows no notice, yet it is finished so that the store lets go of it.
    EXPECT_EQ(r2.states[0]["record"]["totalGem"], 10 + 7500);
    EXPECT_TRUE(r2.states[0]["alert"].is_null());
    EXPECT_EQ(r2.states[0]["store"]["unfinished"], json::array());
}

TEST(HeadlessShops, TheLobbyAndABoardOpenTheShopsAndWhatIsBoughtThereIsCredited) {
    TempDir work;
    Script s;
    s.lobby().line("tap BuyCoins").line("wait 1200").buy(7);  // the lobby's coin shop: 220,000 coins
    s.line("tap Back").line("wait 200").line("state");        // 0
    s.line("tap Buy2").line("wait 1200").buy(7);              // the lobby's gem shop: 10 gems
    s.line("tap Back").line("wait 200");
    s.line("tap SceneBoardDeer").line("wait 400");
    s.line("tap Buy").line("wait 2000").buy(6);         // a board's coin shop: 1,200,000 coins
    s.line("tap Back").line("wait 200").line("state");  // 1
    const auto r = SlotsRun::run(work, work.path() / "data", s.text);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["scene"], "SceneMenu");
    // 520,000 coins after the lobby's purchase, then 1,720,000 after the board's; the gem shop's
    // row 7 brings the gems from 10 to 20.
    EXPECT_EQ(r.states[0]["record"]["totalAmount"], 300000 + kCoins[6]);
    EXPECT_EQ(r.states[1]["scene"], "SceneBoardDeer");
    EXPECT_TRUE(r.states[1]["overlay"].is_null());
    EXPECT_EQ(r.states[1]["record"]["totalAmount"], 300000 + kCoins[6] + kCoins[5]);
    EXPECT_EQ(r.states[1]["record"]["totalGem"], 10 + kGems[6]);
    EXPECT_EQ(handledProducts(r.states[1]["record"]).size(), 3u) << "each purchase once";
}
