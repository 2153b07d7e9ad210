#include "services/ShopTransactions.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameContext.h"
#include "core/UtilityBasic.h"
#include "services/ShopCatalogue.h"

namespace ShopTransactions {

namespace {

bool isNoted(const GameSettings& settings, const std::string& id) {
    return std::any_of(settings.storeTransactions.begin(), settings.storeTransactions.end(),
                       [&](const StoreTransaction& t) { return t.id == id; });
}

void note(GameSettings& settings, const Transaction& transaction) {
    auto& noted = settings.storeTransactions;
    // The product is only a note for the reader; the id (never longer, see credit) is what counts.
    noted.push_back({transaction.identifier, transaction.productIdentifier.substr(0, kMaxStoreTextBytes)});
    if (noted.size() > kKeptTransactions)
        noted.erase(noted.begin(), noted.end() - static_cast<std::ptrdiff_t>(kKeptTransactions));
}

// What a report comes to: the notice to show, if any, and whether the store may forget it.
struct Outcome {
    std::optional<std::string> message;
    bool finish = true;
    bool onceLasting = false;  // the message and the finish wait until the save lasts
};

// Credits a purchase once. The store is told it is finished only once the record holding the credit
// and the transaction's id is in the file: else the next run's start-up gets it again, and credits
// it then if this run's credit never reached the file.
Outcome credit(GameContext& ctx, const Transaction& transaction) {
    if (transaction.identifier.empty() || transaction.identifier.size() > kMaxStoreTextBytes) {
        // Without an id a second delivery could not be told from a second purchase, nor with one
        // longer than the record keeps.
        std::cerr << "slots: store: a purchase of '" << UtilityBasic::printable(transaction.productIdentifier)
                  << "' came without a usable transaction id; nothing credited\n";
        return {std::string(ShopTexts::unavailable)};
    }
    if (isNoted(ctx.gameSettings, transaction.identifier))
        return {std::nullopt, ctx.player.save()};
    const auto found = findPackage(transaction.productIdentifier);
    if (!found) {
        std::cerr << "slots: store: transaction '" << UtilityBasic::printable(transaction.identifier)
                  << "' is for '" << UtilityBasic::printable(transaction.productIdentifier)
                  << "', which no shop sells; nothing credited\n";
        ctx.player.update([&](GameSettings& s) { note(s, transaction); });
        return {std::string(ShopTexts::unavailable)};
    }
    const std::int64_t amount = found->package->amount;
    const bool coins = found->kind == ShopKind::coins;
    const bool saved = ctx.player.credit(coins ? amount : 0, coins ? 0 : amount, [&](GameSettings& s) {
        s.showReview = false;
        s.showBuyAd = false;
        note(s, transaction);
    });
    ctx.analytics->logPurchase(amount, shopLabel(found->kind));
    return {std::string(ShopTexts::purchased), saved, saved};
}

void tellAndFinish(GameContext& ctx, const Transaction& transaction,
                   const std::optional<std::string>& message, bool finish) {
    if (message) {
        ctx.alerts->showAlert(std::string(ShopTexts::notice), *message, {std::string(ShopTexts::ok)},
                              [](int) {});
    }
    if (finish)
        ctx.store->finishTransaction(transaction);
}

}  // namespace

void handle(GameContext& ctx, const Transaction& transaction) {
    Outcome outcome;
    switch (transaction.state) {
        case TransactionState::purchased:
            outcome = credit(ctx, transaction);
            break;
        case TransactionState::consumed:
            break;
        case TransactionState::cancelled:
            // A cancel the player made on the store's sheet needs no notice; one the store made does.
            if (transaction.errorType != kCancelledByPlayer)
                outcome.message = std::string(ShopTexts::cancelled);
            break;
        case TransactionState::failed:
            outcome.message =
                std::string(ShopTexts::failedPrefix) + transaction.errorType + " " + transaction.errorString;
            break;
        case TransactionState::restored:
            outcome.message = std::string(ShopTexts::unknownEvent);
            break;
    }
    if (outcome.onceLasting) {
        // Where saves are written back to lasting storage later (the browser), the purchase is done
        // only once its save is there: a save that never gets there leaves it to the next start-up.
        GameContext* c = &ctx;
        ctx.lastingSaves.whenLasting([c, transaction, message = std::move(outcome.message)](bool lasting) {
            if (lasting)
                tellAndFinish(*c, transaction, message, true);
        });
        return;
    }
    tellAndFinish(ctx, transaction, outcome.message, outcome.finish);
}

TransactionHandler handler(GameContext& ctx) {
    GameContext* c = &ctx;
    return [c](const Transaction& transaction) { handle(*c, transaction); };
}

StoreKind startStore(GameContext& ctx) {
    Store& store = *ctx.store;
    StoreKind kind = StoreKind::none;
    if (ctx.storeKind == StoreKind::android)
        kind = StoreKind::android;
    else if (store.isAppleStoreAvailable())
        kind = StoreKind::apple;
    if (kind != StoreKind::none)
        store.init(kind, handler(ctx));
    return kind;
}

}  // namespace ShopTransactions
