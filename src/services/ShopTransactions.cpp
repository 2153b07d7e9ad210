#include "services/ShopTransactions.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameContext.h"
#include "services/ShopCatalogue.h"

namespace ShopTransactions {

namespace {

bool isNoted(const GameSettings& settings, const std::string& id) {
    return std::any_of(settings.storeTransactions.begin(), settings.storeTransactions.end(),
                       [&](const StoreTransaction& t) { return t.id == id; });
}

void note(GameSettings& settings, const Transaction& transaction) {
    auto& noted = settings.storeTransactions;
    noted.push_back({transaction.identifier, transaction.productIdentifier});
    if (noted.size() > kKeptTransactions)
        noted.erase(noted.begin(), noted.end() - static_cast<std::ptrdiff_t>(kKeptTransactions));
}

// Credits a purchase once; the message to show, or nothing for a transaction handled before.
std::optional<std::string> credit(GameContext& ctx, const Transaction& transaction) {
    if (transaction.identifier.empty()) {
        // Without an id a second delivery could not be told from a second purchase.
        std::cerr << "slots: store: a purchase of '" << transaction.productIdentifier
                  << "' came without a transaction id; nothing credited\n";
        return std::string(ShopTexts::unavailable);
    }
    if (isNoted(ctx.gameSettings, transaction.identifier))
        return std::nullopt;
    const auto found = findPackage(transaction.productIdentifier);
    if (!found) {
        std::cerr << "slots: store: transaction '" << transaction.identifier << "' is for '"
                  << transaction.productIdentifier << "', which no shop sells; nothing credited\n";
        ctx.player.update([&](GameSettings& s) { note(s, transaction); });
        return std::string(ShopTexts::unavailable);
    }
    const std::int64_t amount = found->package->amount;
    const bool coins = found->kind == ShopKind::coins;
    ctx.player.credit(coins ? amount : 0, coins ? 0 : amount, [&](GameSettings& s) {
        s.showReview = false;
        s.showBuyAd = false;
        note(s, transaction);
    });
    ctx.analytics->logPurchase(amount, shopLabel(found->kind));
    return std::string(ShopTexts::purchased);
}

}  // namespace

void handle(GameContext& ctx, const Transaction& transaction) {
    std::optional<std::string> message;
    switch (transaction.state) {
        case TransactionState::purchased:
            message = credit(ctx, transaction);
            break;
        case TransactionState::consumed:
            break;
        case TransactionState::cancelled:
            message = std::string(ShopTexts::cancelled);
            break;
        case TransactionState::failed:
            message =
                std::string(ShopTexts::failedPrefix) + transaction.errorType + " " + transaction.errorString;
            break;
        case TransactionState::restored:
            message = std::string(ShopTexts::unknownEvent);
            break;
    }
    if (message) {
        ctx.alerts->showAlert(std::string(ShopTexts::notice), std::move(*message),
                              {std::string(ShopTexts::ok)}, [](int) {});
    }
    ctx.store->finishTransaction(transaction);
}

TransactionHandler handler(GameContext& ctx) {
    GameContext* c = &ctx;
    return [c](const Transaction& transaction) { handle(*c, transaction); };
}

}  // namespace ShopTransactions
