#include "ui/UtilitySpin.h"

#include <algorithm>

#include "app/GameContext.h"
#include "platform/Runtime.h"

namespace UtilitySpin {

namespace {

constexpr int kSteps = 10;
constexpr double kStepMs = 500.0 / kSteps;

// Ten steps of amount through credit: nine equal ones every 50 ms and the remainder at 450 ms.
void countUp(GameContext& context, std::int64_t amount, void (*credit)(GameContext&, std::int64_t)) {
    if (amount <= 0) {
        return;
    }
    const std::int64_t step = amount / kSteps;
    GameContext* ctx = &context;
    context.runtime.performWithDelay(
        kStepMs, [ctx, step, credit] { credit(*ctx, step); }, kSteps - 1);
    context.runtime.performWithDelay(
        (kSteps - 1) * kStepMs,
        [ctx, credit, remainder = amount - (kSteps - 1) * step] { credit(*ctx, remainder); });
}

}  // namespace

void updateScore(GameContext& context, std::int64_t amount) {
    countUp(context, amount, [](GameContext& ctx, std::int64_t coins) { ctx.player.credit(coins); });
}

void countUpWon(GameContext& context, std::int64_t amount) {
    countUp(context, amount, [](GameContext& ctx, std::int64_t coins) { ctx.player.creditWon(coins); });
}

void payWon(GameContext& context, std::int64_t amount) {
    const auto& spin = context.gameSettings.unsettledSpin;
    if (amount > 0 && spin && spin->coins > 0) {
        context.player.update([amount](GameSettings& record) {
            UnsettledSpin& owed = *record.unsettledSpin;
            const std::int64_t moved = std::min(amount, owed.coins);
            owed.coins -= moved;
            owed.countingUp += moved;
        });
    }
    countUpWon(context, amount);
}

}  // namespace UtilitySpin
