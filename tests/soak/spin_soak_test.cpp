// A soak of the spin rules: a player on auto spin, boosting in turn by 1 to 5, plays SLOTS_SOAK_SPINS
// paid spins per board through the board's own spin cycle, with the balances kept as the game keeps
// them. Every coin and gem is accounted for exactly, nothing overflows, and the live heap does not
// grow with the number of spins.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <limits>

#include "board/LoadedBoards.h"
#include "core/GameSettings.h"
#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "slots/BoardModel.h"
#include "slots/MiniGame.h"
#include "slots/SpinCycle.h"

// The address sanitizer's count of the bytes in use, when the soak runs under it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

#ifndef SLOTS_SOAK_SPINS
#define SLOTS_SOAK_SPINS 100000
#endif

namespace {

// Bytes of heap in use now (under the address sanitizer, its own count: freed memory waiting in its
// quarantine is not in use).
std::size_t liveHeapBytes() {
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

// Where every coin and gem went, each sum kept apart from the balances it explains.
struct Ledger {
    std::int64_t coinsStart = 0, coinsBet = 0, coinsWon = 0, levelUpBonuses = 0, miniGamePrizes = 0;
    std::int64_t gemsStart = 0, gemsBet = 0;
};

// The game's balance arithmetic, checked: a wrap or a balance below 0 fails the soak.
void take(std::int64_t& balance, std::int64_t amount) {
    ASSERT_GE(amount, 0);
    ASSERT_GE(balance, amount) << "the player ran short";
    balance -= amount;
}
void give(std::int64_t& balance, std::int64_t amount) {
    ASSERT_GE(amount, 0);
    ASSERT_FALSE(__builtin_add_overflow(balance, amount, &balance)) << "a balance overflowed";
}

class SoakPlayer {
  public:
    SoakPlayer(std::string_view id, std::uint64_t seed)
        : board_(boardOf(id)), random_(seed), record_(start()), cycle_(board_, record_.totalScore) {
        ledger_.coinsStart = record_.totalAmount;
        ledger_.gemsStart = record_.totalGem;
    }

    // One paid spin and every spin it leads to: its super spin, its free spins, its mini game.
    void paidSpin(int useBoostNumber) {
        NextSpin next = NextSpin::none;
        bool first = true;
        do {
            next = playSpin(useBoostNumber, first);
            first = false;
            if (testing::Test::HasFatalFailure())
                return;
        } while (next == NextSpin::respin || next == NextSpin::freeSpin);
        ASSERT_EQ(next, NextSpin::autoSpin);
    }

    const GameSettings& record() const { return record_; }
    const Ledger& ledger() const { return ledger_; }
    std::int64_t paidSpins() const { return paidSpins_; }

  private:
    // A player rich enough never to be refused: the soak is about the rules, not the funds check.
    static GameSettings start() {
        GameSettings record = GameSettings::createDefault(1'800'000'000);
        record.totalAmount = 1'000'000'000'000'000;
        record.totalGem = 1'000'000'000'000;
        return record;
    }

    NextSpin playSpin(int useBoostNumber, bool first) {
        const SpinRequest request = cycle_.requestSpin(record_, useBoostNumber);
        EXPECT_EQ(request.refused, FundsShort::none);
        EXPECT_EQ(request.kind == SpinKind::Paid, first) << "only the first spin of a chain is paid";
        if (request.kind == SpinKind::Paid) {
            // The stake is the total bet and the boost's gems, nothing else.
            EXPECT_EQ(request.coins, board_.totalBet(record_.lineMultiplier));
            EXPECT_EQ(request.gems, useBoostNumber > 1 ? useBoostNumber : 0);
            take(record_.totalAmount, request.coins);
            take(record_.totalGem, request.gems);
            give(ledger_.coinsBet, request.coins);
            give(ledger_.gemsBet, request.gems);
            cycle_.generatePaid(record_, useBoostNumber, random_);
            ++paidSpins_;
        } else {
            EXPECT_EQ(request.coins, 0);
            EXPECT_EQ(request.gems, 0);
            cycle_.generateUnpaid(random_);
        }
        const StopPlan plan = cycle_.planStop();
        if (plan.startsSuperSpin)
            cycle_.startSuperSpin();
        if (plan.feature != StopFeature::none)
            cycle_.applyTransform(random_);

        const Settlement settlement = cycle_.settle(record_, useBoostNumber, /*isAutospin=*/true);
        if (!settlement.evaluated)
            return settlement.next;
        const SpinResult& result = cycle_.result();
        EXPECT_EQ(settlement.credit, result.winNumber * record_.lineMultiplier * useBoostNumber);
        give(record_.totalAmount, settlement.credit);
        give(ledger_.coinsWon, settlement.credit);
        if (settlement.scored) {
            EXPECT_GE(settlement.totalScore, record_.totalScore);
            record_.totalScore = settlement.totalScore;
        }
        if (settlement.overlay == SpinOverlay::miniGame) {
            for (int pick = 0; pick < kMiniGameClick; ++pick) {
                const std::int64_t prize =
                    miniGamePrize(random_, kMiniGameMaxMultiplier, miniGameMinBonus(record_.lineMultiplier));
                give(record_.totalAmount, prize);
                give(ledger_.miniGamePrizes, prize);
            }
        }
        EXPECT_LE(settlement.levelUpBonus, GlobalVariable::levelUpMaxBonus);
        give(record_.totalAmount, settlement.levelUpBonus);
        give(ledger_.levelUpBonuses, settlement.levelUpBonus);
        return settlement.next;
    }

    const BoardModel& board_;
    Random random_;
    GameSettings record_;
    SpinCycle cycle_;
    Ledger ledger_;
    std::int64_t paidSpins_ = 0;
};

class SpinSoak : public testing::TestWithParam<std::string_view> {};

}  // namespace

TEST_P(SpinSoak, EveryCoinAndGemIsAccountedForAndMemoryStaysFlat) {
    constexpr std::int64_t kSpins = SLOTS_SOAK_SPINS;
    SoakPlayer player(GetParam(), 20240601 + boardOf(GetParam()).number);
    std::size_t heapAfterWarmUp = 0;
    for (std::int64_t spin = 0; spin < kSpins; ++spin) {
        player.paidSpin(1 + static_cast<int>(spin % 5));
        if (HasFatalFailure() || HasFailure())
            FAIL() << "at paid spin " << spin + 1;
        if (spin + 1 == kSpins / 100)
            heapAfterWarmUp = liveHeapBytes();
    }
    const std::size_t heapAtEnd = liveHeapBytes();

    const GameSettings& record = player.record();
    const Ledger& ledger = player.ledger();
    EXPECT_EQ(player.paidSpins(), kSpins);
    EXPECT_EQ(record.totalSpinTimes.Total, kSpins);
    EXPECT_EQ(
        ledger.coinsStart + ledger.coinsWon + ledger.levelUpBonuses + ledger.miniGamePrizes - ledger.coinsBet,
        static_cast<std::int64_t>(record.totalAmount));
    EXPECT_EQ(ledger.gemsStart - ledger.gemsBet, static_cast<std::int64_t>(record.totalGem));
    // Boosts 1 to 5 in turn: 2 + 3 + 4 + 5 gems every five spins.
    EXPECT_EQ(ledger.gemsBet,
              static_cast<std::int64_t>(kSpins / 5 * 14 + (kSpins % 5 >= 2 ? 2 : 0) +
                                        (kSpins % 5 >= 3 ? 3 : 0) + (kSpins % 5 >= 4 ? 4 : 0)));
    EXPECT_GT(ledger.coinsWon, 0);
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + 64 * 1024) << "the live heap grew with the spins";
}

INSTANTIATE_TEST_SUITE_P(Boards, SpinSoak, testing::Values("canyon", "deer", "jungle"),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });
