/*
 * Decides when to ask for a rating, shows the dialog and acts on the answer. generateReviewPopup
 * checks no condition itself, so shouldShowReview has to be asked first; the chosen button then
 * comes back through onCompleteForRate. Both ends meet in the player record, where showReview and
 * lastReviewSpinNumber decide later requests.
 */
#include "services/UtilityPopup.h"

#include "app/AppSettings.h"
#include "app/GameContext.h"
#include "platform/Alerts.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/TimerGroup.h"
#include "services/UtilityAnalytics.h"

namespace {
// More than this many paid spins must lie between two prompts.
constexpr std::int64_t kSpinsBetweenPrompts = 30;
constexpr int kLevelForReview = 3;
}  // namespace

bool UtilityPopup::shouldShowReview(std::int64_t win, int lines, int level) {
    const GameSettings& record = context_.gameSettings;
    const std::int64_t total = record.totalSpinTimes.Total;
    const std::int64_t totalBet = record.lineMultiplier * lines;
    // After a grant at spin 100, spin 130 is refused (30 <= 30) and spin 131 passes. With
    // lineMultiplier 2 and 50 lines, totalBet is 100, so a multiplier of ten needs a win of 1000.
    if (!record.showReview || level < kLevelForReview ||
        total - record.lastReviewSpinNumber <= kSpinsBetweenPrompts ||
        win < GlobalVariable::winMultiplierToReview * totalBet) {
        return false;
    }
    // The grant is recorded before the dialog appears, so a dialog left unanswered also starts the
    // wait.
    context_.player.update([total](GameSettings& s) { s.lastReviewSpinNumber = total; });
    return true;
}

void UtilityPopup::generateReviewPopup(TimerGroup* waiting) {
    // The boards ask only between spins, but a spin scheduled meanwhile must wait for the answer.
    if (waiting != nullptr)
        waiting->pauseAll();
    context_.analytics->logAdPageOpen("Review");
    context_.alerts->showAlert(kTitle, kMessage, {kRate, kRemindLater, kNoThanks},
                               [this](int buttonIndex) { onCompleteForRate(buttonIndex); });
}

void UtilityPopup::onCompleteForRate(int buttonIndex) {
    Analytics& analytics = *context_.analytics;
    const auto declined = [](GameSettings& s) { s.showReview = false; };
    switch (buttonIndex) {
        case rate:
            context_.player.update(declined);
            analytics.logAdPageClick("Review", "Review");
            context_.device->openURL(context_.settings->rateURL);
            break;
        // showReview stays on, so the prompt can return once the recorded grant is more than 30
        // spins old.
        case remindLater:
            analytics.logAdPageClick("Review", "RemindLater");
            break;
        case noThanks:
            context_.player.update(declined);
            analytics.logAdPageClick("Review", "NoThanks");
            break;
        default:
            break;  // a dialog dismissed without an answer
    }
}
