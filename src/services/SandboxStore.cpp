/*
 * Plays the part of an app store: it takes one purchase at a time, asks through the presenter, and
 * reports the outcome later on a timer. purchase() either refuses through reportNow or leaves the
 * product in pending_ until answer() settles it. A payment stays in unfinished_ until
 * finishTransaction, and init reports those still there again. The counter, the unfinished
 * payments and the owned products are saved together, and a purchase counts only when that save
 * succeeds.
 */
#include "services/SandboxStore.h"

#include <algorithm>

#include "app/UtilityLoadsave.h"
#include "core/GameSettings.h"
#include "core/WholeNumber.h"

using nlohmann::json;

SandboxStore::SandboxStore(Runtime& runtime, UtilityLoadsave& files, StoreKind list)
    : runtime_(runtime), files_(files), list_(list), timers_(runtime) {
    // Read at construction, so that init already has the unfinished payments to repeat.
    load();
}

SandboxStore::~SandboxStore() {
    // Queued reports and the sheet's callback both hold this, so neither may outlive the store.
    timers_.cancelAll();
    presenter_->hide();
}

void SandboxStore::setPresenter(PurchaseSheetPresenter* presenter) {
    // Falling back to the default keeps presenter_ from being null, so the other methods call it
    // unchecked.
    presenter_ = presenter != nullptr ? presenter : &defaultPresenter_;
}

// The list given at construction decides, not the kind passed here; with none the store stays
// inactive and purchase refuses. Calling again replaces the handler and queues the unfinished
// payments once more.
void SandboxStore::init(StoreKind, TransactionHandler handler) {
    if (list_ == StoreKind::none)
        return;
    active_ = true;
    handler_ = std::move(handler);
    // As a real store does for its observer: every payment not yet finished comes again.
    for (const Payment& payment : unfinished_)
        deliver({TransactionState::purchased, payment.product, payment.id, {}, {}}, {}, true);
}

void SandboxStore::purchase(std::string_view productId) {
    const std::string product(productId);
    if (!active_)
        return reportNow(
            {TransactionState::failed, product, {}, "storeNotActive", "The store was not initialised"});
    if (pending_)
        return reportNow({TransactionState::failed,
                          product,
                          {},
                          "purchaseInProgress",
                          "Another purchase is waiting for an answer"});
    const ShopPackage* package = packageOf(productId);
    if (package == nullptr)
        return reportNow(
            {TransactionState::failed, product, {}, "invalidProduct", "This store does not sell it"});
    if (list_ == StoreKind::android && owned_.count(product) > 0)
        return reportNow(
            {TransactionState::failed, product, {}, "itemAlreadyOwned", "The item is already owned"});
    // Set before the sheet shows, so that a presenter answering at once finds the purchase
    // waiting.
    pending_ = product;
    presenter_->show(package->title, package->price, [this](bool confirmed) {
        if (confirmed)
            answer(TransactionState::purchased);
        else
            answer(TransactionState::cancelled, std::string(kCancelledByPlayer),
                   "The player cancelled the payment");
    });
}

// A product named twice is consumed once, since the first pass erases it; products not owned are
// passed over without a report. With an empty handler the reports go to the one from init.
void SandboxStore::consumePurchase(std::vector<std::string> productIds, TransactionHandler handler) {
    if (!active_ || list_ != StoreKind::android)
        return;
    bool changed = false;
    for (const std::string& product : productIds) {
        const auto owned = owned_.find(product);
        if (owned == owned_.end())
            continue;
        deliver({TransactionState::consumed, product, owned->second, {}, {}}, handler);
        owned_.erase(owned);
        changed = true;
    }
    if (changed)
        save();
}

void SandboxStore::finishTransaction(const Transaction& transaction) {
    const auto it = std::find_if(unfinished_.begin(), unfinished_.end(),
                                 [&](const Payment& p) { return p.id == transaction.identifier; });
    if (it == unfinished_.end())
        return;
    unfinished_.erase(it);
    save();
}

bool SandboxStore::answer(TransactionState outcome, std::string errorType, std::string errorString) {
    if (!pending_)
        return false;
    const std::string product = *pending_;
    // Cleared before anything is reported, so a second answer finds nothing to settle and the game
    // may buy again from its handler.
    pending_.reset();
    presenter_->hide();
    if (outcome == TransactionState::purchased && nextTransaction_ == kLastTransaction) {
        // Every id is spent: a payment could not be told from an earlier one.
        reportNow({TransactionState::failed, product, {}, "ledgerFull", "The store's ledger is full"});
        return true;
    }
    Transaction transaction{outcome, product, newTransactionId(), {}, {}};
    if (outcome == TransactionState::purchased) {
        // The payment is taken only once the ledger holds it: it is owed until the game finishes the
        // transaction, and a payment the ledger cannot keep would be lost at the next start.
        unfinished_.push_back({transaction.identifier, transaction.productIdentifier});
        // Kept to undo the entry if the save fails, so that memory does not hold a purchase that
        // was reported as failed.
        const std::optional<std::string> ownedBefore =
            owned_.count(product) > 0 ? std::optional<std::string>(owned_[product]) : std::nullopt;
        if (list_ == StoreKind::android)
            owned_[product] = transaction.identifier;
        if (!save()) {
            unfinished_.pop_back();
            if (ownedBefore)
                owned_[product] = *ownedBefore;
            else
                owned_.erase(product);
            transaction.state = TransactionState::failed;
            transaction.errorType = "ledgerUnsaved";
            transaction.errorString = "The payment could not be recorded; nothing was charged";
            deliver(std::move(transaction), {});
            return true;
        }
        lastPurchase_ = transaction;
        deliver(std::move(transaction), {});
        return true;
    }
    if (outcome == TransactionState::failed) {
        transaction.errorType = errorType.empty() ? "paymentDeclined" : std::move(errorType);
        transaction.errorString =
            errorString.empty() ? "The sandbox declined the payment" : std::move(errorString);
    } else if (outcome == TransactionState::cancelled) {
        transaction.errorType = std::move(errorType);
        transaction.errorString = std::move(errorString);
    }
    // Nothing is owed here, only the advanced counter is new, so the outcome does not depend on
    // this save.
    save();
    deliver(std::move(transaction), {});
    return true;
}

// Sends the same transaction with the same id again, even when it is finished, so the receiver has
// to recognise the repeat. The last purchase is not in the ledger: after a restart this returns
// false until the next one.
bool SandboxStore::replayLast() {
    if (!lastPurchase_)
        return false;
    deliver(*lastPurchase_, {});
    return true;
}

json SandboxStore::takeState() {
    // Indexed by the value of StoreKind, so the order must follow that enum.
    static constexpr const char* kListNames[] = {"none", "apple", "android"};
    json unfinished = json::array();
    for (const Payment& payment : unfinished_)
        unfinished.push_back(payment.id);
    json state = {{"list", kListNames[static_cast<int>(list_)]},
                  {"active", active_},
                  {"pending", pending_ ? json(*pending_) : json(nullptr)},
                  {"unfinished", std::move(unfinished)},
                  {"transactions", std::move(seen_)}};
    // The move leaves seen_ null; a new array makes a call with no reports in between give [] and
    // each report appear in one state only.
    seen_ = json::array();
    return state;
}

const ShopPackage* SandboxStore::packageOf(std::string_view productId) const {
    for (const ShopKind kind : {ShopKind::coins, ShopKind::gems}) {
        for (const ShopPackage& package : shopPackages(kind)) {
            // An empty id is turned away first, so it cannot match a package whose id on this list
            // is empty. The leading :: reaches the free function, which the parameter's name
            // hides.
            if (!productId.empty() && ::productId(package, list_) == productId)
                return &package;
        }
    }
    return nullptr;
}

// At wall second 1000 with the counter at 7 this gives "sandbox-1000-7" and moves on to 8. The new
// counter is only in memory, so callers save afterwards.
std::string SandboxStore::newTransactionId() {
    // The wall clock keeps ids apart even if the store's file is lost while the record keeps them.
    const std::string id =
        "sandbox-" + std::to_string(runtime_.wallSeconds()) + "-" + std::to_string(nextTransaction_);
    // The last counter value stays: no payment is taken at it (answer), so its id is never one's.
    if (nextTransaction_ < kLastTransaction)
        ++nextTransaction_;
    return id;
}

// Reports a refusal under an id of its own, leaving pending_ as it is. The report still waits for
// the timer, so the handler does not run inside purchase().
void SandboxStore::reportNow(Transaction transaction) {
    transaction.identifier = newTransactionId();
    save();
    deliver(std::move(transaction), {});
}

bool SandboxStore::isUnfinished(const std::string& id) const {
    return std::any_of(unfinished_.begin(), unfinished_.end(), [&](const Payment& p) { return p.id == id; });
}

void SandboxStore::deliver(Transaction transaction, TransactionHandler handler, bool onlyIfUnfinished) {
    timers_.after(kReportDelayMs, [this, transaction = std::move(transaction), handler = std::move(handler),
                                   onlyIfUnfinished] {
        // Checked when the timer fires, not when the report is queued, so a payment finished in
        // between is not reported again.
        if (onlyIfUnfinished && !isUnfinished(transaction.identifier))
            return;
        seen_.push_back({{"state", transactionStateName(transaction.state)},
                         {"product", transaction.productIdentifier},
                         {"id", transaction.identifier}});
        // Reports of a purchase go to the handler of the latest init.
        const TransactionHandler to = handler ? handler : handler_;  // a copy: the handler may init again
        if (to)
            to(transaction);
    });
}

void SandboxStore::load() {
    const auto table = files_.loadTable(kFile);
    if (!table)
        return;
    if (const auto next = table->find("nextTransaction"); next != table->end()) {
        const WholeNumber read = wholeNumber(*next);
        // A number too large to hold counts as the last one, which stops payments instead of
        // reusing ids. Zero or less becomes 1, and other kinds leave the counter as it was.
        if (read.kind == WholeNumber::above)
            nextTransaction_ = kLastTransaction;
        else if (read.kind == WholeNumber::value)
            nextTransaction_ = std::max<std::int64_t>(1, read.number);
    }
    // Within what this store can have written: texts no longer than the record keeps, and a bounded
    // number of payments (one waits at a time, and each is finished soon after it is reported).
    auto fits = [](const json& product, const json& id) {
        return product.is_string() && id.is_string() &&
               product.get_ref<const std::string&>().size() <= kMaxStoreTextBytes &&
               id.get_ref<const std::string&>().size() <= kMaxStoreTextBytes;
    };
    if (const auto list = table->find("unfinished"); list != table->end() && list->is_array()) {
        for (const json& entry : *list) {
            if (unfinished_.size() == kMaxUnfinished)
                break;
            // A missing key reads as null and fails the check, so entry["id"] is reached only when
            // it exists. A bad entry is skipped and the rest are kept.
            if (entry.is_object() && fits(entry.value("product", json()), entry.value("id", json())))
                unfinished_.push_back({entry["id"].get<std::string>(), entry["product"].get<std::string>()});
        }
    }
    if (const auto owned = table->find("owned"); owned != table->end() && owned->is_object()) {
        for (const auto& [product, id] : owned->items()) {
            if (fits(product, id))
                owned_[product] = id.get<std::string>();
        }
    }
}

// Writes the whole ledger each time. The waiting purchase is not in it, so one left unanswered at
// exit is forgotten with nothing owed. answer() relies on the result to decide whether a payment
// was taken.
bool SandboxStore::save() {
    json unfinished = json::array();
    for (const Payment& payment : unfinished_)
        unfinished.push_back({{"id", payment.id}, {"product", payment.product}});
    return files_.saveTable(
        {{"nextTransaction", nextTransaction_}, {"unfinished", std::move(unfinished)}, {"owned", owned_}},
        kFile);
}
