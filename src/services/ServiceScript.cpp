/*
 * Connects script commands and state fields to the running services. Each command checks its words
 * first, then acts, and returns an empty string on success or the error text otherwise. A wrongly
 * formed command therefore changes nothing.
 */
#include "services/ServiceScript.h"

#include "platform/ScriptRegistry.h"
#include "services/Services.h"

namespace {

// "store purchased", "store cancelled", "store declined", "store failed [TYPE [TEXT...]]", "store
// replay". declined is the player's Cancel on the store's sheet; cancelled, a cancel of the store's own.
std::string storeCommand(SandboxStore& store, const std::vector<std::string>& args) {
    static const char* const kUsage =
        "store takes purchased, cancelled, declined, failed [TYPE [TEXT]] or replay";
    if (args.empty())
        return kUsage;
    const std::string& word = args[0];
    // Handled apart from the words below because it shares the outcome of "cancelled" and differs
    // by the error type it passes.
    if (word == "declined") {
        if (args.size() != 1)
            return kUsage;
        return store.answer(TransactionState::cancelled, std::string(kCancelledByPlayer),
                            "The player cancelled the payment")
                   ? ""
                   : "no purchase is waiting for an answer";
    }
    if (word == "replay") {
        if (args.size() != 1)
            return kUsage;
        return store.replayLast() ? "" : "no purchase has been made to replay";
    }
    TransactionState outcome;
    if (word == "purchased")
        outcome = TransactionState::purchased;
    else if (word == "cancelled")
        outcome = TransactionState::cancelled;
    else if (word == "failed")
        outcome = TransactionState::failed;
    else
        return kUsage;
    // Extra words are accepted after "failed" alone.
    if (outcome != TransactionState::failed && args.size() != 1)
        return kUsage;
    // The second word is the type and the rest are joined with single spaces: "failed E1 no
    // network" gives type "E1" and text "no network". A bare "failed" leaves both empty.
    std::string type = args.size() > 1 ? args[1] : "", text;
    for (std::size_t i = 2; i < args.size(); ++i)
        text += (i > 2 ? " " : "") + args[i];
    return store.answer(outcome, std::move(type), std::move(text)) ? ""
                                                                   : "no purchase is waiting for an answer";
}

}  // namespace

void registerServiceScriptCommands(Services& services, ScriptCommands& commands, StateFields& fields) {
    // The registered functions keep this pointer, so services must outlive their last call.
    Services* s = &services;
    commands.add("ad", [s](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "complete" && args[0] != "close"))
            return "ad takes one word: complete or close";
        const bool ended = args[0] == "complete" ? s->completeVideo() : s->closeVideo();
        return ended ? "" : "no video is showing";
    });
    commands.add("store",
                 [s](const std::vector<std::string>& args) { return storeCommand(s->store(), args); });
    // Reading these fields empties the lists behind them, so two reads in a row do not return the
    // same events.
    fields.add("ads", [s] { return s->takeAdsState(); });
    fields.add("analytics", [s] { return s->takeAnalyticsState(); });
    fields.add("store", [s] { return s->store().takeState(); });
}
