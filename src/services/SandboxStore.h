#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Store.h"
#include "platform/Runtime.h"
#include "platform/TimerGroup.h"
#include "services/ShopCatalogue.h"

class UtilityLoadsave;

// Draws the sandbox store's confirmation of a purchase. The default draws nothing (headless, tests):
// the purchase then waits for answer(). The window's sheet calls onAnswer(true) on confirm and
// onAnswer(false) on cancel.
class PurchaseSheetPresenter {
  public:
    virtual ~PurchaseSheetPresenter() = default;
    // A purchase of title at price (US dollars) waits for the player's answer.
    virtual void show(std::string_view /*title*/, double /*price*/,
                      std::function<void(bool confirmed)> /*onAnswer*/) {}
    // The purchase has been answered; remove the sheet.
    virtual void hide() {}
};

// The local in-app store, like a store's test mode. It sells the fourteen products of one identifier
// list (Apple's or Android's; with none it never becomes active). A purchase waits for an answer
// (the sheet's, or answer()); a payment is kept in "sandboxstore.json" beside the player record until
// the game finishes its transaction, so a run that ends before that gets it delivered again when the
// next run initialises the store. Every report comes kReportDelayMs after what caused it, on the
// runtime's timers. Android's store keeps a product owned from its purchase until it is consumed,
// and refuses to sell it again meanwhile. One purchase waits at a time.
class SandboxStore : public Store {
  public:
    static constexpr double kReportDelayMs = 250;
    static constexpr const char* kFile = "sandboxstore.json";
    // The ledger's counter stops here: a purchase answered at it is refused ("ledgerFull").
    static constexpr std::int64_t kLastTransaction = std::numeric_limits<std::int64_t>::max();
    // Unfinished payments read back from the ledger, at most (one purchase waits at a time, and the
    // game finishes each soon after its report), so a damaged file cannot flood memory or stderr.
    static constexpr std::size_t kMaxUnfinished = 100;

    // The store of list, keeping its state in files' folder. runtime and files must outlive it.
    SandboxStore(Runtime& runtime, UtilityLoadsave& files, StoreKind list);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // Where confirmations are drawn; null (the default) draws nothing. Not owned.
    void setPresenter(PurchaseSheetPresenter* presenter);

    // Active from now on (never with StoreKind::none); unfinished payments are delivered again.
    void init(StoreKind name, TransactionHandler handler) override;
    bool isActive() const override { return active_; }
    bool canMakePurchases() const override { return list_ != StoreKind::none; }
    bool isAppleStoreAvailable() const override { return list_ == StoreKind::apple; }
    // Waits for an answer; reports failed at once for a product it does not sell, while another
    // purchase waits, before init, or (Android) for a product still owned.
    void purchase(std::string_view productId) override;
    // Android: each owned product of productIds is no longer owned, reported as consumed to handler.
    void consumePurchase(std::vector<std::string> productIds, TransactionHandler handler) override;
    // The transaction's payment is no longer delivered again.
    void finishTransaction(const Transaction& transaction) override;

    // Answers the waiting purchase: purchased takes the payment once the ledger holds it (when the
    // ledger cannot be saved, or its counter is at kLastTransaction, the purchase is reported failed
    // and nothing is charged), cancelled or failed (with the error's type and text: for cancelled,
    // kCancelledByPlayer when the player declined on the sheet) do not. False when no purchase waits.
    bool answer(TransactionState outcome, std::string errorType = {}, std::string errorString = {});
    // Delivers the last purchased report once more, as a store sometimes repeats one. False when
    // nothing has been purchased in this run.
    bool replayLast();

    // The product of the purchase waiting for an answer, if any.
    const std::optional<std::string>& pending() const { return pending_; }
    StoreKind list() const { return list_; }
    // The headless state's "store": {list, active, pending (product or null), unfinished (ids),
    // transactions (each report delivered since the last call: state, product, id)}.
    nlohmann::json takeState();

  private:
    struct Payment {
        std::string id;
        std::string product;
    };
    const ShopPackage* packageOf(std::string_view productId) const;
    std::string newTransactionId();
    void deliver(Transaction transaction, TransactionHandler handler, bool onlyIfUnfinished = false);
    void reportNow(Transaction transaction);  // a refusal: a fresh id, no payment
    bool isUnfinished(const std::string& id) const;
    void load();
    bool save();  // false when the ledger could not be written

    Runtime& runtime_;
    UtilityLoadsave& files_;
    StoreKind list_;
    PurchaseSheetPresenter defaultPresenter_;
    PurchaseSheetPresenter* presenter_ = &defaultPresenter_;
    TransactionHandler handler_;
    bool active_ = false;
    std::optional<std::string> pending_;
    std::int64_t nextTransaction_ = 1;
    std::vector<Payment> unfinished_;
    std::map<std::string, std::string> owned_;  // Android: product -> transaction id
    std::optional<Transaction> lastPurchase_;
    TimerGroup timers_;
    nlohmann::json seen_ = nlohmann::json::array();
};
