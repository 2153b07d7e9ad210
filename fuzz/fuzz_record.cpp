// The player record's loader on any bytes: the file read within its limits, set aside or loaded, and
// every key read into its range. Checks that what the game keeps always reads back unchanged.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "app/UtilityLoadsave.h"
#include "core/GameSettings.h"
#include "core/GlobalVariable.h"
#include "core/LimitedJson.h"
#include "core/SpinHistory.h"

namespace {

// A fixed time instead of the system clock, so the same bytes give the same result on every run.
constexpr std::int64_t kNow = 1'800'000'000;

// Both ends count as inside.
bool inRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// Looks only at the record fromJson built, not at the file's bytes, so a failure here means a
// value got through the loader unclamped. The first broken range aborts the run.
void checkRanges(const GameSettings& r) {
    constexpr std::int64_t kCount = 1'000'000'000'000'000;
    require(r.totalAmount >= 0 && r.totalGem >= 0, "balances are never negative");
    require(std::isfinite(r.totalScore) && r.totalScore >= 0 && r.totalScore <= 1e11, "score in range");
    // A saved clock may lie ahead of now by at most its own interval: kNow + bonusInterval passes,
    // one more fails.
    require(inRange(r.startTime, 0, kNow + GlobalVariable::bonusInterval), "startTime in range");
    require(inRange(r.menuBonusStartTime, 0, kNow + GlobalVariable::menuBonusInterval),
            "menu clock in range");
    require(inRange(r.firstStartTime, 0, kNow + GlobalVariable::showAdTime), "firstStartTime in range");
    // The big-win frequency starts at 1 and has a ceiling of each board's own, while a spin
    // counter may be 0.
    for (const BoardIdentity& board : boardIdentities()) {
        require(inRange(r.bigWinFrequency.at(board.number), 1, board.bigWinMaxFrequency),
                "big-win frequency");
        require(inRange(r.totalSpinTimes.boards.at(board.number), 0, kCount), "board counters in range");
    }
    for (std::int64_t count :
         {r.totalBoostTimes, r.lastReviewSpinNumber, r.buyAdFrequency, r.totalSpinTimes.Total}) {
        require(inRange(count, 0, kCount), "counters in range");
    }
    if (r.unsettledSpin) {
        require(r.unsettledSpin->coins >= 0 && r.unsettledSpin->countingUp >= 0, "owed coins never negative");
        // The score is optional within an unsettled spin; its absence passes, and a present one
        // keeps the limits of the record's totalScore.
        require(!r.unsettledSpin->totalScore ||
                    (*r.unsettledSpin->totalScore >= 0 && *r.unsettledSpin->totalScore <= 1e11),
                "owed score in range");
    }
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    // The bet must equal an entry of the grid; a value between two entries fails.
    require(std::find(grid.begin(), grid.end(), r.lineMultiplier) != grid.end(), "bet on the grid");
    require(inRange(r.freeCoinsAdNextShowTime, 0, kNow + GlobalVariable::bonusInterval),
            "free-coins clock in range");
    require(r.owedCoins >= 0, "owed coins never negative");
    require(inRange(r.musicVolume, 0, 100) && inRange(r.effectsVolume, 0, 100), "volumes in range");
    require(r.playReminderMinutes == 0 ||
                std::find(std::begin(kPlayReminderChoices), std::end(kPlayReminderChoices),
                          r.playReminderMinutes) != std::end(kPlayReminderChoices),
            "play reminder off or one of its choices");
    require(r.storeTransactions.size() <= kMaxStoreTransactions, "store transactions within their count");
    for (const StoreTransaction& t : r.storeTransactions) {
        require(t.id.size() <= kMaxStoreTextBytes && t.product.size() <= kMaxStoreTextBytes,
                "store transactions within their sizes");
    }
    require(r.spinHistory.size() <= kMaxHistoryEntries && r.spinHistory.savedBytes() <= kMaxHistoryBytes,
            "spin history within its bounds");
    // The entry and byte limits above cover the history as a whole, so each chain's length is
    // checked on its own.
    for (std::size_t i = 0; i < r.spinHistory.size(); ++i)
        require(r.spinHistory.at(i).spins.size() <= kMaxHistoryChainSpins,
                "a history chain within its bound");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path dir = scratchFolder("record");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // load reads them; trunc drops whatever an earlier input left under the name.
    std::ofstream(dir / "gamesettings.json", std::ios::binary | std::ios::trunc) << bytes;

    UtilityLoadsave file(dir);
    const LoadResult loaded = file.load("gamesettings.json");
    // Damaged input ends here: the bytes must survive unchanged under keptAs and the old name must
    // be gone, so setting aside is a move, not a copy.
    if (loaded.outcome == LoadResult::Outcome::setAside) {
        std::ifstream kept(loaded.keptAs, std::ios::binary);
        const std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        require(keptBytes == bytes, "the set-aside copy holds the damaged bytes");
        require(!std::filesystem::exists(dir / "gamesettings.json"), "the name is free after setting aside");
        // Without this, the copies of many inputs would pile up in the scratch folder.
        std::filesystem::remove(loaded.keptAs);
        return 0;
    }
    require(loaded.outcome == LoadResult::Outcome::loaded, "a regular file is loaded or set aside");
    require(loaded.table && loaded.table->is_object(), "a loaded table is an object");

    // Repairs are allowed in this first pass, since the input may hold anything; only the second
    // pass must need none.
    std::vector<std::string> repaired;
    const GameSettings record = GameSettings::fromJson(*loaded.table, kNow, &repaired);
    checkRanges(record);

    // What the game saves reads back as the same record, with nothing left to repair.
    const nlohmann::json saved = record.toJson();
    const std::string text = saved.dump(2);
    // The text is measured with its indentation, and exactly half the cap already fails.
    require(text.size() < kJsonFileLimits.maxBytes / 2, "the saved record stays well under the read cap");
    // Goes through the limited parser, so a record nested deeper than maxDepth fails here; the
    // object check has to come before fromJson takes the value.
    const nlohmann::json reread = parseLimitedJson(text, kJsonFileLimits.maxDepth);
    require(reread.is_object(), "the saved record is a JSON object within the limits");
    std::vector<std::string> repairedAgain;
    // Uses the same kNow as the first pass, because the clock limits depend on it and another time
    // could change a value that was in range.
    const GameSettings again = GameSettings::fromJson(reread, kNow, &repairedAgain);
    require(repairedAgain.empty(), "a saved record needs no repair");
    require(again == record, "a saved record reads back unchanged");
    // The saved file stays in the folder until the next input overwrites it.
    require(file.saveTable(saved, "gamesettings.json"), "the record saves");
    return 0;
}
