/*
 * Drives SandboxStore through whole purchases on a virtual clock and checks what it reports, what
 * it keeps in its ledger file and what it refuses. A purchase takes three steps: purchase() makes
 * a product pending, answer() or the sheet's callback decides it, and advancing the clock past the
 * report delay hands a Transaction to the handler given to init(). That handler appends to the
 * fixture's reports, so a test has to call settle() before it reads them. Stores opened on the
 * same folder share one ledger, which is how a second store stands for the next run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/UtilityLoadsave.h"
#include "platform/Runtime.h"
#include "services/SandboxStore.h"
#include "support/TempDir.h"

namespace {

// The two ids belong to different product lists, so each is also the invalid product for a store
// opened on the other list.
constexpr const char* kDeluxeCoins = "com.Kestrelplay.slots.coins19.99";
constexpr const char* kAndroidMiniGems = "android.kestrelplay.slots.gems1.99";

// Records the sheet the store asks for and answers it as the player would.
class RecordingSheet : public PurchaseSheetPresenter {
  public:
    void show(std::string_view title, double price, std::function<void(bool)> onAnswer) override {
        // std::to_string prints a double with six decimals, so a price of 99.99 is recorded as
        // "99.990000".
        shown.push_back(std::string(title) + " " + std::to_string(price));
        // Kept instead of called, so that the test picks the moment of the answer; the next show()
        // replaces it.
        answer = std::move(onAnswer);
    }
    void hide() override { ++hides; }
    std::vector<std::string> shown;
    std::function<void(bool)> answer;
    int hides = 0;
};

// The members are built in this order because files needs the folder of dir. The stores are locals
// of the test bodies and so are destroyed before the runtime, the files and the reports they refer
// to.
struct SandboxStoreTest : ::testing::Test {
    TempDir dir;
    // The starting second is fixed because it becomes part of the transaction ids, as in
    // "sandbox-1800000000-5".
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    UtilityLoadsave files{dir.path()};
    std::vector<Transaction> reports;

    // Leaves init() to the test, since what a store does before it is part of what is tested. The
    // list given here decides which products are sold.
    std::unique_ptr<SandboxStore> open(StoreKind list) {
        return std::make_unique<SandboxStore>(runtime, files, list);
    }
    TransactionHandler recorder() {
        // Captures the fixture, so the store that keeps this handler must not outlive the test.
        return [this](const Transaction& t) { reports.push_back(t); };
    }
    // Lets every report that is due arrive.
    void settle() { runtime.advance(SandboxStore::kReportDelayMs + 1); }
};

}  // namespace

TEST_F(SandboxStoreTest, APurchaseWaitsForItsAnswerAndIsReportedLater) {
    auto store = open(StoreKind::apple);
    EXPECT_FALSE(store->isActive()) << "not before init";
    store->init(StoreKind::apple, recorder());
    EXPECT_TRUE(store->isActive());
    EXPECT_TRUE(store->isAppleStoreAvailable());
    EXPECT_TRUE(store->canMakePurchases());
    EXPECT_FALSE(store->answer(TransactionState::purchased)) << "nothing waits";

    store->purchase(kDeluxeCoins);
    EXPECT_EQ(store->pending(), kDeluxeCoins);
    settle();
    EXPECT_TRUE(reports.empty()) << "a purchase waits for the player";
    ASSERT_TRUE(store->answer(TransactionState::purchased));
    EXPECT_FALSE(store->pending());
    // One millisecond short of the delay and then two more: the report must be absent at delay - 1
    // and present at delay + 1.
    runtime.advance(SandboxStore::kReportDelayMs - 1);
    EXPECT_TRUE(reports.empty()) << "reports never come inside a call";
    runtime.advance(2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].state, TransactionState::purchased);
    EXPECT_EQ(reports[0].productIdentifier, kDeluxeCoins);
    EXPECT_FALSE(reports[0].identifier.empty());
}

// The three purchases follow each other without settle(), because an answer frees the pending
// place at once even though its report is still to come. One settle() then delivers the three
// reports in the order of the answers.
TEST_F(SandboxStoreTest, CancelledAndFailedAnswersCarryTheirState) {
    auto store = open(StoreKind::apple);
    store->init(StoreKind::apple, recorder());
    store->purchase(kDeluxeCoins);
    store->answer(TransactionState::cancelled);
    store->purchase(kDeluxeCoins);
    store->answer(TransactionState::failed, "cardDeclined", "Insufficient funds");
    store->purchase(kDeluxeCoins);
    // No error type is passed here, so the one expected in reports[2] has to come from the store
    // itself.
    store->answer(TransactionState::failed);
    settle();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].state, TransactionState::cancelled);
    EXPECT_EQ(reports[1].errorType, "cardDeclined");
    EXPECT_EQ(reports[1].errorString, "Insufficient funds");
    EXPECT_FALSE(reports[2].errorType.empty()) << "a failure always says why";
    EXPECT_NE(reports[0].identifier, reports[1].identifier);
    EXPECT_EQ(store->takeState()["unfinished"], nlohmann::json::array()) << "nothing was paid";
}

TEST_F(SandboxStoreTest, RefusedPurchasesAreReportedAsFailed) {
    struct Case {
        StoreKind list;
        bool init;
        std::vector<std::string> purchases;  // the last one is refused
        const char* errorType;
    };
    // The two invalidProduct rows ask one list for the other list's id. In the last row the first
    // purchase is left unanswered, so the second is refused whatever its own product is.
    const Case cases[] = {
        {StoreKind::apple, false, {kDeluxeCoins}, "storeNotActive"},
        {StoreKind::apple, true, {kAndroidMiniGems}, "invalidProduct"},
        {StoreKind::android, true, {kDeluxeCoins}, "invalidProduct"},
        {StoreKind::apple, true, {kDeluxeCoins, "com.Kestrelplay.slots.gems1.99"}, "purchaseInProgress"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the ledger of one case from reaching the store of the
        // next.
        TempDir fresh;
        UtilityLoadsave freshFiles(fresh.path());
        SandboxStore store(runtime, freshFiles, c.list);
        if (c.init)
            store.init(c.list == StoreKind::apple ? StoreKind::apple : StoreKind::android, recorder());
        // Nothing can be lost by clearing after init(), because reports arrive only when the clock
        // is advanced.
        reports.clear();
        for (const std::string& id : c.purchases)
            store.purchase(id);
        settle();
        if (!c.init)
            EXPECT_TRUE(reports.empty()) << "no handler yet";
        else {
            ASSERT_EQ(reports.size(), 1u) << c.errorType;
            EXPECT_EQ(reports[0].state, TransactionState::failed);
            EXPECT_EQ(reports[0].errorType, c.errorType);
            EXPECT_EQ(reports[0].productIdentifier, c.purchases.back());
        }
        // Only the last row has two purchases. Its refused one must neither replace nor clear the
        // product that was pending before it.
        EXPECT_EQ(store.pending().has_value(), c.purchases.size() > 1) << "the first purchase still waits";
    }
}

TEST_F(SandboxStoreTest, WithNoStoreNothingBecomesActive) {
    auto store = open(StoreKind::none);
    // The kind passed to init() cannot switch on a store that was opened with no list.
    store->init(StoreKind::apple, recorder());
    EXPECT_FALSE(store->isActive());
    EXPECT_FALSE(store->isAppleStoreAvailable());
    EXPECT_FALSE(store->canMakePurchases());
}

// Three stores use one ledger in turn: the first is paid but never reports, the second delivers
// and finishes that payment, and the third must find nothing left to deliver.
TEST_F(SandboxStoreTest, APaymentNotFinishedComesAgainWhenTheNextRunInitialisesTheStore) {
    std::string id;
    {
        auto store = open(StoreKind::apple);
        store->init(StoreKind::apple, recorder());
        store->purchase(kDeluxeCoins);
        store->answer(TransactionState::purchased);
        // The run ends before the report arrives.
    }
    runtime.advance(1000);
    EXPECT_TRUE(reports.empty()) << "the old store's timers went with it";

    auto next = open(StoreKind::apple);
    settle();
    EXPECT_TRUE(reports.empty()) << "only once initialised";
    next->init(StoreKind::apple, recorder());
    settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].productIdentifier, kDeluxeCoins);
    id = reports[0].identifier;
    // Being reported does not settle a payment. Its id stays in the ledger until
    // finishTransaction() is called.
    EXPECT_EQ(next->takeState()["unfinished"], nlohmann::json::array({id}));

    // This init schedules the still unfinished payment once more. Finishing it before the clock
    // moves must withdraw that delivery, or the player could be credited twice.
    next->init(StoreKind::apple, recorder());  // a shop opening inits again
    next->finishTransaction(reports[0]);
    settle();
    EXPECT_EQ(reports.size(), 1u) << "finished before the second delivery was due";

    auto third = open(StoreKind::apple);
    third->init(StoreKind::apple, recorder());
    settle();
    EXPECT_EQ(reports.size(), 1u) << "a finished payment never comes again";
    third->purchase(kDeluxeCoins);
    third->answer(TransactionState::purchased);
    settle();
    ASSERT_EQ(reports.size(), 2u);
    // The clock differs little between runs, so the counter kept in the ledger is what has to keep
    // a new id from matching an old one.
    EXPECT_NE(reports[1].identifier, id) << "ids stay unique from run to run";
}

TEST_F(SandboxStoreTest, ReplayDeliversTheLastPurchaseAgainWithItsId) {
    auto store = open(StoreKind::apple);
    store->init(StoreKind::apple, recorder());
    EXPECT_FALSE(store->replayLast());
    store->purchase(kDeluxeCoins);
    store->answer(TransactionState::purchased);
    settle();
    // Finished first, to show that a replay does not depend on the payment still being owed. The
    // repeated id lets a receiver recognise a payment it has already credited.
    store->finishTransaction(reports[0]);
    ASSERT_TRUE(store->replayLast());
    settle();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].identifier, reports[0].identifier);
    EXPECT_EQ(reports[1].state, TransactionState::purchased);
}

// On this list finishing and consuming are separate steps: finishTransaction() ends the delivery,
// while the product cannot be bought again until consumePurchase() releases it.
TEST_F(SandboxStoreTest, AndroidKeepsAPurchaseOwnedUntilItIsConsumed) {
    auto store = open(StoreKind::android);
    store->init(StoreKind::android, recorder());
    store->purchase(kAndroidMiniGems);
    store->answer(TransactionState::purchased);
    settle();
    store->finishTransaction(reports[0]);
    // Refused at once without becoming pending, so the report comes with no answer given.
    store->purchase(kAndroidMiniGems);
    settle();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].errorType, "itemAlreadyOwned");

    // Owned also across runs, until consumed; consuming what is not owned reports nothing.
    store = open(StoreKind::android);
    store->init(StoreKind::android, recorder());
    std::vector<Transaction> consumed;
    // The first id is owned and the second is not, so two requested products give one consumed
    // transaction.
    store->consumePurchase({kAndroidMiniGems, "android.kestrelplay.slots.gems4.99"},
                           [&](const Transaction& t) { consumed.push_back(t); });
    settle();
    ASSERT_EQ(consumed.size(), 1u);
    EXPECT_EQ(consumed[0].state, TransactionState::consumed);
    EXPECT_EQ(consumed[0].productIdentifier, kAndroidMiniGems);
    EXPECT_EQ(reports.size(), 2u) << "consumptions go to the handler given with the request";
    store->purchase(kAndroidMiniGems);
    EXPECT_EQ(store->pending(), kAndroidMiniGems) << "purchasable again";
}

TEST_F(SandboxStoreTest, TheSheetShowsTheProductAndItsAnswerIsThePurchasesAnswer) {
    // Declared before the store, which is given its address: locals are destroyed in reverse
    // order, so the sheet outlives the store.
    RecordingSheet sheet;
    auto store = open(StoreKind::apple);
    store->setPresenter(&sheet);
    store->init(StoreKind::apple, recorder());
    store->purchase("com.Kestrelplay.slots.gems99.99");
    ASSERT_EQ(sheet.shown, (std::vector<std::string>{"Mega Gems Package 99.990000"}));
    sheet.answer(true);
    EXPECT_EQ(sheet.hides, 1);
    store->purchase(kDeluxeCoins);
    sheet.answer(false);
    store->purchase(kDeluxeCoins);
    store->answer(TransactionState::purchased);  // the script answers: the sheet goes
    // One hide for each of the three purchases, whether the sheet or the script gave the answer.
    EXPECT_EQ(sheet.hides, 3);
    settle();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].state, TransactionState::purchased);
    EXPECT_EQ(reports[1].state, TransactionState::cancelled);
    EXPECT_EQ(reports[2].state, TransactionState::purchased);
}

TEST_F(SandboxStoreTest, TheStateListsTheReportsSinceItWasLastRead) {
    auto store = open(StoreKind::apple);
    store->init(StoreKind::apple, recorder());
    store->purchase(kDeluxeCoins);
    // Taken while the purchase still waits. Reading empties the list of transactions but leaves
    // the pending product alone, so the answer below still finds it.
    auto state = store->takeState();
    EXPECT_EQ(state["list"], "apple");
    EXPECT_EQ(state["active"], true);
    EXPECT_EQ(state["pending"], kDeluxeCoins);
    store->answer(TransactionState::cancelled);
    settle();
    state = store->takeState();
    EXPECT_EQ(state["pending"], nullptr);
    ASSERT_EQ(state["transactions"].size(), 1u);
    EXPECT_EQ(state["transactions"][0]["state"], "cancelled");
    EXPECT_EQ(state["transactions"][0]["product"], kDeluxeCoins);
    EXPECT_EQ(store->takeState()["transactions"], nlohmann::json::array());
}

// The payment must be in the ledger before it counts as taken. Otherwise a run that ended before
// the report would lose it, so a failed write turns the purchase into a failure.
TEST_F(SandboxStoreTest, APaymentTheLedgerCannotRecordFailsAndChargesNothing) {
    for (const StoreKind list : {StoreKind::apple, StoreKind::android}) {
        TempDir folder;
        UtilityLoadsave ledger(folder.path());
        const char* product = list == StoreKind::apple ? kDeluxeCoins : kAndroidMiniGems;
        reports.clear();
        {
            SandboxStore store(runtime, ledger, list);
            store.init(list == StoreKind::apple ? StoreKind::apple : StoreKind::android, recorder());
            store.purchase(product);
            // Set after purchase(), so the write that fails is the one made for the answer.
            // answer() still returns true because a purchase was waiting; the failure shows in the
            // report.
            ledger.interruptWrite = [] { return false; };  // a full disk
            ASSERT_TRUE(store.answer(TransactionState::purchased));
            settle();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].state, TransactionState::failed);
            EXPECT_EQ(reports[0].errorType, "ledgerUnsaved");
            EXPECT_TRUE(store.takeState()["unfinished"].empty());
            EXPECT_FALSE(store.replayLast()) << "no payment was taken";

            // Once the disk has room the same product sells (Android: it was never owned).
            ledger.interruptWrite = nullptr;
            store.purchase(product);
            ASSERT_TRUE(store.answer(TransactionState::purchased));
            settle();
            ASSERT_EQ(reports.size(), 2u);
            EXPECT_EQ(reports[1].state, TransactionState::purchased);
        }
        // Opened after the first store is gone and never initialised, so its one entry can only
        // come from the file. Two payments were answered, but the first was never written.
        SandboxStore again(runtime, ledger, list);
        EXPECT_EQ(again.takeState()["unfinished"].size(), 1u) << "only the recorded payment is owed";
    }
}

TEST_F(SandboxStoreTest, ALedgerAtItsLargestCounterRefusesThePaymentInsteadOfOverflowing) {
    // The values are 2^63 - 1, the largest signed 64-bit number, then one below it, then a
    // floating-point number far beyond the range, and 2^64 - 1, which fits only an unsigned type.
    for (const std::string next :
         {"9223372036854775807", "9223372036854775806", "1e300", "18446744073709551615"}) {
        SCOPED_TRACE(next);
        // Written as text rather than through the JSON library, so the reader meets each number
        // exactly as spelled here.
        dir.write(SandboxStore::kFile,
                  "{\"nextTransaction\": " + next + ", \"unfinished\": [], \"owned\": {}}");
        reports.clear();
        auto store = open(StoreKind::apple);
        store->init(StoreKind::apple, recorder());
        for (int purchase = 0; purchase < 3; ++purchase) {
            store->purchase(kDeluxeCoins);
            ASSERT_TRUE(store->answer(TransactionState::purchased));
        }
        settle();
        ASSERT_EQ(reports.size(), 3u);
        // 2^63 - 2 still pays; the counter then stays at its end, where every payment is refused.
        const int paid = next == "9223372036854775806" ? 1 : 0;
        // With 2^63 - 2, paid is 1: report 0 is purchased, while reports 1 and 2 fail with
        // "ledgerFull". With the other values paid is 0 and the three reports fail.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(reports[k].state, k < paid ? TransactionState::purchased : TransactionState::failed)
                << k;
            if (k >= paid)
                EXPECT_EQ(reports[k].errorType, "ledgerFull");
        }
        EXPECT_EQ(store->takeState()["unfinished"].size(), static_cast<std::size_t>(paid));
    }
}

TEST_F(SandboxStoreTest, ALedgerIsReadWithinWhatTheStoreCanHaveWritten) {
    nlohmann::json unfinished = nlohmann::json::array();
    for (int k = 0; k < 500; ++k)
        unfinished.push_back({{"id", "sandbox-" + std::to_string(k)}, {"product", kDeluxeCoins}});
    // An id, and on the next entry a product, of 300 characters: longer than the store would write
    // itself.
    unfinished.push_back({{"id", std::string(300, 'x')}, {"product", kDeluxeCoins}});
    unfinished.push_back({{"id", "sandbox-x"}, {"product", std::string(300, 'p')}});
    dir.write(
        SandboxStore::kFile,
        nlohmann::json{{"nextTransaction", 5.0}, {"unfinished", unfinished}, {"owned", {{"x", 1}}}}.dump());
    auto store = open(StoreKind::apple);
    const nlohmann::json state = store->takeState();
    // The file lists 502 payments, and reading stops at the limit, keeping entries from the front.
    ASSERT_EQ(state["unfinished"].size(), SandboxStore::kMaxUnfinished);
    EXPECT_EQ(state["unfinished"][0], "sandbox-0");
    store->init(StoreKind::apple, recorder());
    store->purchase(kDeluxeCoins);
    store->answer(TransactionState::purchased);
    settle();
    // The payments kept from the file are delivered again after init(), so the new purchase is
    // looked for at the end. Its number is the 5 that the file holds as 5.0.
    EXPECT_EQ(reports.back().identifier, "sandbox-1800000000-5") << "a whole number written with a fraction";
}
