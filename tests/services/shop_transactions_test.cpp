/*
 * Sends store reports straight to ShopTransactions::handle and checks what each leaves behind: the
 * player's balances, the saved record, the notices, the events and the transactions finished with
 * the store. A purchase must be credited once per transaction id and finished only when its record
 * is saved, since an unfinished one is delivered again. The later fixture adds a page storage that
 * confirms saves afterwards, so the finish waits for lastingSaves.poll. One test apart from these
 * checks that product ids lead back to their package.
 */
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "platform/Runtime.h"
#include "services/ShopCatalogue.h"
#include "services/ShopTransactions.h"
#include "services/StoreFakes.h"
#include "services/UtilityAnalytics.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

struct Transactions : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    GameContext ctx{runtime, UtilityLoadsave(dir.path()), 1};
    FakeAlerts alerts;
    FakeStore store;
    RecordingAnalytics analyticsService;
    UtilityAnalytics analytics{nullptr, &analyticsService};
    int saves = 0;
    bool diskFull = false;

    void SetUp() override {
        ctx.alerts = &alerts;
        ctx.store = &store;
        ctx.analytics = &analytics;
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        // Called for each write and counted even when the write is refused; returning false makes
        // it fail, as a full disk would. It is installed after the reset, so saves counts only
        // what the test causes.
        ctx.player.file().interruptWrite = [this] {
            ++saves;
            return !diskFull;
        };
    }
    // Passes the report to the handler directly, with no shop or store init involved. Type and
    // text are empty unless a test needs them.
    void report(TransactionState state, std::string product, std::string id, std::string type = {},
                std::string text = {}) {
        ShopTransactions::handle(
            ctx, {state, std::move(product), std::move(id), std::move(type), std::move(text)});
    }
    // Returns a reference to the live record. Tests that compare before and after must copy it, as
    // "const auto before" does.
    const GameSettings& record() const { return ctx.gameSettings; }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& shown : alerts.open)
            out.push_back(shown.title + ": " + shown.message);
        return out;
    }
};

}  // namespace

TEST_F(Transactions, EveryPackageOfEitherStoreCreditsItsOwnAmountToItsOwnBalance) {
    int n = 0;
    for (const ShopKind kind : {ShopKind::coins, ShopKind::gems}) {
        for (const StoreKind list : {StoreKind::apple, StoreKind::android}) {
            for (const ShopPackage& package : shopPackages(kind)) {
                // A fresh id for each purchase, because a repeated one would be taken for a second
                // delivery and credit nothing.
                const std::string id = "t" + std::to_string(++n);
                const auto before = record();
                analyticsService.names.clear();
                report(TransactionState::purchased, std::string(productId(package, list)), id);
                const bool coins = kind == ShopKind::coins;
                // Both balances are checked each time, so coins credited as gems, or to both,
                // would fail.
                EXPECT_EQ(record().totalAmount - before.totalAmount, coins ? package.amount : 0)
                    << package.title;
                EXPECT_EQ(record().totalGem - before.totalGem, coins ? 0 : package.amount) << package.title;
                EXPECT_EQ(analyticsService.names,
                          (std::vector<std::string>{"purchase_" + std::to_string(package.amount) + "_From" +
                                                    std::string(shopLabel(kind))}));
                EXPECT_EQ(store.finished.back(), id);
                EXPECT_EQ(record().storeTransactions.back(),
                          (StoreTransaction{id, std::string(productId(package, list))}));
            }
        }
    }
    // The start of 300,000 coins plus the seven packages, doubled because each is bought once from
    // either store. The LL makes the whole sum 64-bit.
    EXPECT_EQ(record().totalAmount,
              300000 + 2 * (4000000000LL + 200000000 + 64000000 + 12500000 + 4000000 + 1200000 + 220000));
    EXPECT_EQ(record().totalGem, 10 + 2 * (7500 + 750 + 350 + 130 + 60 + 28 + 10));
    EXPECT_FALSE(record().showReview) << "the review prompt is never offered after a purchase";
    EXPECT_FALSE(record().showBuyAd);
    // 2 shops x 2 stores x 7 packages give 28 notices, one for each purchase.
    EXPECT_EQ(alerts.open.size(), 28u);
    EXPECT_EQ(alerts.open.front().message, "Transaction successful!");
    EXPECT_EQ(alerts.open.front().buttons, (std::vector<std::string>{"OK"}));
}

TEST_F(Transactions, APurchaseAndTheNoteOfItsTransactionAreOneSave) {
    report(TransactionState::purchased, "com.Kestrelplay.slots.coins4.99", "t1");
    EXPECT_EQ(saves, 1) << "a crash between two saves would credit twice or not at all";
    // Read back from the file, not from memory, so this shows that the credit and the note of t1
    // went out in that one save.
    const auto saved = ctx.player.file().loadTable(GameContext::kRecordFile);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["totalAmount"], 300000 + 1200000);
    EXPECT_EQ((*saved)["storeTransactions"],
              nlohmann::json::parse(R"([{"id":"t1","product":"com.Kestrelplay.slots.coins4.99"}])"));
    EXPECT_EQ((*saved)["showReview"], false);
}

TEST_F(Transactions, APurchaseThatDidNotReachTheFileIsLeftForTheStoreToDeliverAgain) {
    diskFull = true;
    // Captured only to keep the complaint about the failed write out of the test's output.
    testing::internal::CaptureStderr();
    report(TransactionState::purchased, "com.Kestrelplay.slots.gems9.99", "t1");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(record().totalGem, 10 + 60) << "the player has the gems in this run";
    EXPECT_EQ(messages(), (std::vector<std::string>{"Notice: Transaction successful!"}));
    EXPECT_TRUE(store.finished.empty()) << "a crash now would lose a finished purchase";

    // Delivered again while the disk is still full: still known, still not finished.
    testing::internal::CaptureStderr();
    report(TransactionState::purchased, "com.Kestrelplay.slots.gems9.99", "t1");
    testing::internal::GetCapturedStderr();
    // The id is known from memory, but that is not enough to finish it: the record in the file
    // still lacks the purchase.
    EXPECT_TRUE(store.finished.empty());

    diskFull = false;
    // The third delivery credits nothing but gets the record written, and that is what lets the
    // transaction be finished.
    report(TransactionState::purchased, "com.Kestrelplay.slots.gems9.99", "t1");
    EXPECT_EQ(record().totalGem, 10 + 60) << "credited once";
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t1"})) << "finished once the record is in the file";
    const auto saved = ctx.player.file().loadTable(GameContext::kRecordFile);
    EXPECT_EQ((*saved)["totalGem"], 10 + 60);
}

TEST_F(Transactions, AReportDeliveredAgainCreditsNothingAndShowsNothingButIsFinishedAgain) {
    report(TransactionState::purchased, "android.kestrelplay.slots.gems19.99", "t1");
    alerts.open.clear();
    analyticsService.names.clear();
    const auto before = record();
    report(TransactionState::purchased, "android.kestrelplay.slots.gems19.99", "t1");
    // The id alone decides: a known id credits nothing even with another product and shop.
    report(TransactionState::purchased, "com.Kestrelplay.slots.coins189.99",
           "t1");  // the same id, whatever it names
    // Compares the whole record, so a second note of t1 would fail as well as a second credit.
    EXPECT_EQ(record(), before);
    EXPECT_TRUE(alerts.open.empty());
    EXPECT_TRUE(analyticsService.names.empty());
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t1", "t1", "t1"}))
        << "so the store stops delivering it";
}

TEST_F(Transactions, AProductNoShopSellsCreditsNothingAndIsNamedOnce) {
    const auto before = record();
    testing::internal::CaptureStderr();
    report(TransactionState::purchased, "com.other.game.coins", "t9");
    report(TransactionState::purchased, "com.other.game.coins", "t9");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(record().totalAmount, before.totalAmount);
    EXPECT_EQ(record().totalGem, before.totalGem);
    EXPECT_TRUE(record().showReview) << "nothing was bought";
    EXPECT_EQ(messages(), (std::vector<std::string>{"Notice: This product is currently unavailable."}));
    EXPECT_NE(errors.find("com.other.game.coins"), std::string::npos) << errors;
    // The first line break must be the last character, so there is exactly one line. Empty output
    // would pass this too, as npos equals size() - 1 for size 0, but the check above rules that
    // out.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_TRUE(analyticsService.names.empty());
    // Both deliveries are finished even though nothing was credited, so the store isn't left
    // repeating a product that can't be delivered.
    EXPECT_EQ(store.finished.size(), 2u);
}

TEST_F(Transactions, APurchaseWithoutATransactionIdCreditsNothing) {
    testing::internal::CaptureStderr();
    // Without an id a repeat could not be told from a new purchase, so it is neither credited nor
    // noted, only reported on stderr.
    report(TransactionState::purchased, "com.Kestrelplay.slots.coins1.99", "");
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(record().totalAmount, 300000);
    EXPECT_TRUE(record().storeTransactions.empty());
}

TEST_F(Transactions, OtherOutcomesShowTheirNoticeAndCreditNothing) {
    struct Case {
        TransactionState state;
        const char* type;
        const char* text;
        const char* message;  // null: no dialog
    };
    // A cancellation is silent only with the type userCancelled; without a type it gets its
    // notice. The failure text joins type and text with a space, so two empty strings leave two
    // spaces after the colon.
    const Case cases[] = {
        {TransactionState::cancelled, "", "", "Transaction cancelled by user."},
        // Declined by the player on the store's own sheet: they know already.
        {TransactionState::cancelled, "userCancelled", "The player cancelled the payment", nullptr},
        {TransactionState::failed, "paymentDeclined", "Card expired",
         "Transaction failed, type: paymentDeclined Card expired"},
        {TransactionState::failed, "", "", "Transaction failed, type:  "},
        {TransactionState::restored, "", "", "Unknown event"},
        {TransactionState::consumed, "", "", nullptr},
    };
    const auto before = record();
    int n = 0;
    for (const Case& c : cases) {
        alerts.open.clear();
        // Each case has its own id, so none can be mistaken for a repeat of the one before.
        const std::string id = "t" + std::to_string(++n);
        report(c.state, "com.Kestrelplay.slots.coins19.99", id, c.type, c.text);
        if (c.message)
            EXPECT_EQ(messages(), (std::vector<std::string>{std::string("Notice: ") + c.message}));
        else
            EXPECT_TRUE(alerts.open.empty()) << "a consumption or the player's own cancel needs no notice";
        // Each outcome is finished with the store, also those that show nothing.
        EXPECT_EQ(store.finished.back(), id);
    }
    EXPECT_EQ(record(), before) << "nothing credited, nothing noted";
    EXPECT_TRUE(analyticsService.names.empty());
}

TEST_F(Transactions, TheRecordKeepsTheLatestHandledTransactions) {
    const std::size_t kept = ShopTransactions::kKeptTransactions;
    for (std::size_t i = 1; i <= kept + 5; ++i)
        report(TransactionState::purchased, "com.Kestrelplay.slots.gems1.99", "t" + std::to_string(i));
    ASSERT_EQ(record().storeTransactions.size(), kept);
    // Five more than the limit push out the oldest five, t1 to t5, so t6 is now the first.
    EXPECT_EQ(record().storeTransactions.front().id, "t6");
    EXPECT_EQ(record().storeTransactions.back().id, "t" + std::to_string(kept + 5));
    const auto before = record();
    report(TransactionState::purchased, "com.Kestrelplay.slots.gems1.99", "t" + std::to_string(kept + 5));
    EXPECT_EQ(record().totalGem, before.totalGem) << "the latest are still known";
}

TEST(ShopCatalogue, ProductIdsFindTheirShopAndRow) {
    for (const ShopKind kind : {ShopKind::coins, ShopKind::gems}) {
        const auto packages = shopPackages(kind);
        for (int row = 1; row <= 7; ++row) {
            for (const StoreKind list : {StoreKind::apple, StoreKind::android}) {
                // A round trip: each package's id in either list must lead back to the same shop
                // and row. Rows count from 1, the packages from 0.
                const auto found = findPackage(productId(packages[row - 1], list));
                ASSERT_TRUE(found);
                EXPECT_EQ(found->kind, kind);
                EXPECT_EQ(found->row, row);
            }
        }
    }
    EXPECT_FALSE(findPackage(""));
    // One character short of a real id: the match has to be exact, not by prefix.
    EXPECT_FALSE(findPackage("com.Kestrelplay.slots.coins19.9"));
    EXPECT_EQ(productId(shopPackages(ShopKind::coins)[4], StoreKind::none), "");
}

namespace {

// A browser's storage, written back after each save as the page would, with a switch that makes
// the write-backs fail.
struct PageStorage {
    // A save is lasting once stored has caught up with requested. A failed write-back leaves
    // stored where it was, so the gap remains for a retry to close.
    StorageReport report;
    void saved() { ++report.requested; }
    void writeBack(bool ok) {
        report.failing = !ok;
        if (ok)
            report.stored = report.requested;
    }
};

struct LastingTransactions : Transactions {
    PageStorage page;
    void SetUp() override {
        // The base goes first, as it resets the player. Saves made by that reset would come before
        // afterSave is set and are not counted.
        Transactions::SetUp();
        ctx.player.file().afterSave = [this](std::string_view) { page.saved(); };
        ctx.lastingSaves.setReport([this] { return page.report; });
    }
};

}  // namespace

TEST_F(LastingTransactions, APurchaseIsDoneOnlyOnceItsSaveIsInLastingStorage) {
    report(TransactionState::purchased, "com.Kestrelplay.slots.gems9.99", "t1");
    EXPECT_EQ(record().totalGem, 10 + 60);
    // One save is requested and none stored. Unlike a plain file save, the success notice is held
    // back here along with the finish.
    ctx.lastingSaves.poll(alerts);
    EXPECT_TRUE(messages().empty()) << "not yet written back";
    EXPECT_TRUE(store.finished.empty());

    // The write-backs fail: the player is told once, the purchase still waits, new ones are refused.
    page.writeBack(false);
    ctx.lastingSaves.poll(alerts);
    // The second poll sees the same failure and must stay quiet, or the player would be told at
    // each poll.
    ctx.lastingSaves.poll(alerts);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Notice: Your progress can't be saved on this device right now"}));
    EXPECT_FALSE(ctx.lastingSaves.lasting());
    EXPECT_TRUE(store.finished.empty());

    // A retry gets through: the purchase is done.
    page.writeBack(true);
    // Now stored equals requested, and the poll both shows the success notice and finishes t1,
    // without a new report from the store.
    ctx.lastingSaves.poll(alerts);
    EXPECT_TRUE(ctx.lastingSaves.lasting());
    EXPECT_EQ(messages().back(), "Notice: Transaction successful!");
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(ctx.lastingSaves.waiting(), 0u);

    // A second run of failures is told again.
    page.saved();
    page.writeBack(false);
    ctx.lastingSaves.poll(alerts);
    // The failure, the success and the new failure make three: a write-back that worked in between
    // lets the warning be shown again.
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(LastingTransactions, WithoutStorageAPurchaseIsLeftToTheStoreAndThePlayerIsToldOnce) {
    // Here no save can ever last, which differs from failing write-backs: the notice is another
    // one, and neverKept() tells the two apart.
    page.report.kept = false;
    report(TransactionState::purchased, "com.Kestrelplay.slots.gems9.99", "t1");
    ctx.lastingSaves.poll(alerts);
    ctx.lastingSaves.poll(alerts);
    EXPECT_TRUE(ctx.lastingSaves.neverKept());
    EXPECT_EQ(
        messages(),
        (std::vector<std::string>{
            "Notice: This device can't keep your progress, so it will be lost when the game is closed."}));
    EXPECT_TRUE(store.finished.empty()) << "delivered again where a save can last";
}
