#pragma once

// A store that records what the shops ask of it; a test sends its reports by hand.

#include <string>
#include <vector>

#include "app/Store.h"

class FakeStore final : public Store {
  public:
    void init(StoreKind name, TransactionHandler h) override {
        calls.push_back(name == StoreKind::apple ? "init apple" : "init android");
        handler = std::move(h);
        initialised = true;
    }
    bool isActive() const override { return initialised && active; }
    bool canMakePurchases() const override { return purchasesAllowed; }
    bool isAppleStoreAvailable() const override { return apple; }
    void purchase(std::string_view productId) override {
        calls.push_back("purchase " + std::string(productId));
    }
    void consumePurchase(std::vector<std::string> productIds, TransactionHandler h) override {
        std::string call = "consume";
        for (const std::string& id : productIds)
            call += " " + id;
        calls.push_back(call);
        consumeHandler = std::move(h);
    }
    void finishTransaction(const Transaction& transaction) override {
        finished.push_back(transaction.identifier);
    }

    bool apple = true;             // the Apple store serves the device
    bool active = true;            // active once initialised
    bool purchasesAllowed = true;  // canMakePurchases
    bool initialised = false;
    std::vector<std::string> calls;
    std::vector<std::string> finished;  // transaction ids, in order
    TransactionHandler handler;
    TransactionHandler consumeHandler;
};
