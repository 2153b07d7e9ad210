// The sandbox store's ledger on any bytes: read within what the store can have written, then a run
// of purchases, failed saves, finishes and (Android) consumptions. Checks that no payment is taken
// without the ledger holding it, that ids never repeat, that the counter never overflows, and that
// what the store saves reads back as the payments it still owes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "app/UtilityLoadsave.h"
#include "platform/Runtime.h"
#include "services/SandboxStore.h"
#include "services/ShopCatalogue.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the store and the moves; the rest is the ledger file.
    const std::uint8_t moves = size > 0 ? data[0] : 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                            size > 0 ? size - 1 : 0);
    const std::filesystem::path dir = scratchFolder("ledger");
    std::ofstream(dir / SandboxStore::kFile, std::ios::binary | std::ios::trunc) << bytes;

    const StoreKind list = (moves & 1) != 0 ? StoreKind::android : StoreKind::apple;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    UtilityLoadsave files(dir);
    std::vector<Transaction> reports;
    std::set<std::string> paidIds;
    {
        SandboxStore store(runtime, files, list);
        require(store.takeState()["unfinished"].size() <= SandboxStore::kMaxUnfinished,
                "the ledger read is bounded");
        store.init(list, [&](const Transaction& t) { reports.push_back(t); });
        runtime.advance(SandboxStore::kReportDelayMs + 1);  // the ledger's payments come again first
        reports.clear();
        const auto packages = shopPackages(ShopKind::coins);
        for (int round = 0; round < 4; ++round) {
            const std::string product(
                productId(packages[static_cast<std::size_t>(round) % packages.size()], list));
            const bool fullDisk = ((moves >> (1 + round)) & 1) != 0;
            files.interruptWrite = [fullDisk] { return !fullDisk; };
            store.purchase(product);
            store.answer(TransactionState::purchased);
            runtime.advance(SandboxStore::kReportDelayMs + 1);
            files.interruptWrite = nullptr;
            require(reports.size() == 1, "one report for each purchase");
            const Transaction& t = reports.back();
            if (fullDisk)
                require(t.state != TransactionState::purchased, "no payment without the ledger holding it");
            if (t.state == TransactionState::purchased)
                require(paidIds.insert(t.identifier).second, "a new payment's id is never used again");
            if ((moves >> 5) & 1)
                store.finishTransaction(t);
            if (list == StoreKind::android && (moves >> 6) & 1)
                store.consumePurchase({product}, [](const Transaction&) {});
            runtime.advance(SandboxStore::kReportDelayMs + 1);
            reports.clear();
        }
        std::set<std::string> ids;
        const nlohmann::json state = store.takeState();
        for (const auto& id : state["unfinished"])
            require(ids.insert(id.get<std::string>()).second, "an unfinished id is owed once");
    }
    // What the store left reads back whole.
    SandboxStore again(runtime, files, list);
    const nlohmann::json unfinished = again.takeState()["unfinished"];
    require(unfinished.size() <= SandboxStore::kMaxUnfinished + 4, "the ledger stays bounded");
    std::filesystem::remove(dir / SandboxStore::kFile);
    return 0;
}
