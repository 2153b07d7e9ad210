#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The in-app store for consumable products, as the game asks it. A mobile build puts the platform's
// billing library behind it (StoreKit, or Google Play billing when the context's storeKind is
// android); this build has a sandbox store. The base class does nothing and is the null object a context
// holds until start-up sets a real one: it is never active, so the shops sell nothing.
//
// Typical use by a shop:
//   store.init(StoreKind::apple, handler);           // each showing; the latest handler hears reports
//   if (store.isActive() && store.canMakePurchases()) store.purchase(id);
//   ... later, on the game's thread: handler({purchased, id, transactionId}) -> credit once, then
//   store.finishTransaction(transaction);             // or the store delivers it again at start-up
//
// Reports never arrive inside a call to the store: always later, on the game's one thread.

// What a transaction report says happened.
enum class TransactionState {
    purchased,  // paid for: the product is owed to the player
    restored,   // an earlier purchase given back by a restore (the game never asks for one)
    consumed,   // an Android purchase used up, so that it can be bought again
    cancelled,  // the player declined the payment
    failed,     // the store could not take the payment
};

// The state as reports name it: "purchased", "restored", "consumed", "cancelled", "failed".
inline std::string_view transactionStateName(TransactionState state) {
    switch (state) {
        case TransactionState::purchased:
            return "purchased";
        case TransactionState::restored:
            return "restored";
        case TransactionState::consumed:
            return "consumed";
        case TransactionState::cancelled:
            return "cancelled";
        case TransactionState::failed:
            return "failed";
    }
    return "failed";
}

// One report of the store. identifier is unique per purchase and the same each time the store
// delivers that purchase again; errorType and errorString are set on failed.
struct Transaction {
    TransactionState state = TransactionState::failed;
    std::string productIdentifier;
    std::string identifier;
    std::string errorType;
    std::string errorString;
};

// The error type of a cancelled transaction the player declined on the store's own sheet (rather
// than one the store cancelled): the player knows, so the game tells nothing more.
inline constexpr std::string_view kCancelledByPlayer = "userCancelled";

using TransactionHandler = std::function<void(const Transaction&)>;

// The kind of store the game sells through, in one place: what --store names, which product list the
// shops show, and which store an initialisation starts. none: no store, nothing is sold.
enum class StoreKind { none, apple, android };

// The kind as --store names it: "none", "apple", "android".
inline std::string_view storeKindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::none:
            return "none";
        case StoreKind::apple:
            return "apple";
        case StoreKind::android:
            return "android";
    }
    return "none";
}

// The kind of a --store name; nullopt for any other text.
inline std::optional<StoreKind> storeKindNamed(std::string_view name) {
    for (StoreKind kind : {StoreKind::none, StoreKind::apple, StoreKind::android}) {
        if (storeKindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

class Store {
  public:
    virtual ~Store() = default;
    // Starts the store (again) and makes handler the receiver of every later report, replacing the
    // one before. Purchases paid for and not yet finished are delivered to it again.
    // kind is apple or android.
    virtual void init(StoreKind /*kind*/, TransactionHandler /*handler*/) {}
    // True once the store has been initialised and serves this device.
    virtual bool isActive() const { return false; }
    // False when the device forbids purchases (parental controls, no account).
    virtual bool canMakePurchases() const { return false; }
    // True where the Apple store serves the app.
    virtual bool isAppleStoreAvailable() const { return false; }
    // Asks for the payment of one product; the outcome comes as a report to the init handler.
    virtual void purchase(std::string_view /*productId*/) {}
    // Android: uses up the owned purchases among productIds, each reported as consumed to handler.
    virtual void consumePurchase(std::vector<std::string> /*productIds*/, TransactionHandler /*handler*/) {}
    // Tells the store that the game is done with a report: a purchase is not delivered again.
    virtual void finishTransaction(const Transaction& /*transaction*/) {}
};
