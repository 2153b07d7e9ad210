/*
 * Pays coins out in timed steps, so that a balance is seen counting up. One scheduler serves both
 * kinds of payment, which differ in the credit function each step calls: owed coins for bonuses,
 * won coins for spins. The amount is booked in the player's record first and the steps only move
 * it on, so booking must precede the count-up.
 */
#include "ui/UtilitySpin.h"

#include <algorithm>

#include "app/GameContext.h"
#include "platform/Runtime.h"

namespace UtilitySpin {

namespace {

constexpr int kSteps = 10;
// The time from the count-up's start to its last step, by CountUpPace.
constexpr double kCountUpMs[] = {450, 150};

// Ten steps of amount through credit: nine equal ones spread to the pace's end, the remainder with
// the last of them.
void countUp(GameContext& context, std::int64_t amount, void (*credit)(GameContext&, std::int64_t),
             CountUpPace pace = CountUpPace::design) {
    if (amount <= 0) {
        return;
    }
    // The pace's enum value indexes the table, so both must keep the same order.
    const double stepMs = kCountUpMs[static_cast<int>(pace)] / (kSteps - 1);
    // Integer division: 1234 gives nine steps of 123 (1107) and a last one of 127, while 7 gives
    // nine steps of 0 and then all 7.
    const std::int64_t step = amount / kSteps;
    // The timers hold this pointer, so the context must outlive them.
    GameContext* ctx = &context;
    context.runtime.performWithDelay(
        stepMs, [ctx, step, credit] { credit(*ctx, step); }, kSteps - 1);
    context.runtime.performWithDelay(
        (kSteps - 1) * stepMs,
        [ctx, credit, remainder = amount - (kSteps - 1) * step] { credit(*ctx, remainder); });
}

}  // namespace

bool updateScore(GameContext& context, std::int64_t amount,
                 const std::function<void(GameSettings&)>& markTaken, std::int64_t gems) {
    if (amount <= 0 && !markTaken && gems == 0)
        return true;
    const bool owed = context.player.owe(std::max<std::int64_t>(0, amount), gems, [&](GameSettings& record) {
        if (markTaken)
            markTaken(record);
    });
    if (owed)
        countUp(context, amount, [](GameContext& ctx, std::int64_t coins) { ctx.player.payOwed(coins); });
    return owed;
}

void countUpWon(GameContext& context, std::int64_t amount, CountUpPace pace) {
    countUp(
        context, amount, [](GameContext& ctx, std::int64_t coins) { ctx.player.creditWon(coins); }, pace);
}

void payWon(GameContext& context, std::int64_t amount) {
    const auto& spin = context.gameSettings.unsettledSpin;
    if (amount > 0 && spin && spin->coins > 0)
        context.player.beginWonPayment(amount);
    countUpWon(context, amount, context.gameSettings.quickSpin ? CountUpPace::quick : CountUpPace::design);
}

}  // namespace UtilitySpin
