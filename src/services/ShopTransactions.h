#pragma once

#include <cstddef>

#include "app/Store.h"
#include "core/GameSettings.h"

struct GameContext;

// The shops' one handler of the store's transaction reports. It does not belong to a shop: a report
// that comes while no shop is open, or at start-up for a purchase an earlier run did not finish, is
// handled the same way. Every report is finished with the store once handled, a purchase only once
// the record holding it has been saved (a failed save leaves it to come again at the next start-up)
// and, where saves are written back to lasting storage later (the browser), only once that save is
// there: its notice and the finish wait until then (LastingSaves::whenLasting).
//
//   purchased  the package of the transaction's own product (either store's identifier) is credited
//              to totalAmount or totalGem, showReview and showBuyAd become false, and the transaction
//              is noted in storeTransactions, all in one save; "Notice" / "Transaction successful!";
//              logPurchase(amount, the product's shop label). A transaction already noted credits
//              nothing and shows nothing. A product no shop sells credits nothing, is noted (so it
//              is named on stderr only once) and shows "This product is currently unavailable."
//   consumed   nothing credited, no dialog (the answer to the shop's request at showing).
//   cancelled  "Notice" / "Transaction cancelled by user."
//   failed     "Notice" / "Transaction failed, type: " + errorType + " " + errorString
//   other      "Notice" / "Unknown event"
namespace ShopTransactions {

// How many handled transactions the record keeps, the latest ones: far more than a store ever
// delivers again.
inline constexpr std::size_t kKeptTransactions = kMaxStoreTransactions;

// Handles one report as above, through the context's player record, alerts, analytics and store.
void handle(GameContext& ctx, const Transaction& transaction);

// A handler for the store calling handle on ctx, which must outlive the store's use of it.
TransactionHandler handler(GameContext& ctx);

// Starts the context's store with handler(ctx), the one place that picks the store: Google Play
// billing when the context's storeKind is android, else the Apple store where the store says it serves
// the app. Gives the kind started, whose product list the shops sell from (none: nothing started).
StoreKind startStore(GameContext& ctx);

}  // namespace ShopTransactions
