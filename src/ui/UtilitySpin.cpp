#include "ui/UtilitySpin.h"

#include "app/GameContext.h"
#include "platform/Runtime.h"

namespace UtilitySpin {

namespace {
constexpr int kSteps = 10;
constexpr double kStepMs = 500.0 / kSteps;
}  // namespace

void updateScore(GameContext& context, std::int64_t amount) {
    if (amount <= 0) {
        return;
    }
    const std::int64_t step = amount / kSteps;
    GameContext* ctx = &context;
    context.runtime.performWithDelay(
        kStepMs, [ctx, step] { ctx->player.credit(step); }, kSteps - 1);
    context.runtime.performWithDelay((kSteps - 1) * kStepMs, [ctx, remainder = amount - (kSteps - 1) * step] {
        ctx->player.credit(remainder);
    });
}

}  // namespace UtilitySpin
