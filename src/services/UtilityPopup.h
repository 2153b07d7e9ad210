#pragma once

#include <cstdint>

#include "app/GameServices.h"

struct GameContext;

// The review prompt: a dialog asking a player who has just won big to rate the game. Offered at most
// once per 31 paid spins, and never again once the player has rated, declined or bought anything. It
// keeps no state of its own; everything lives in the player record.
class UtilityPopup final : public ReviewPrompt {
  public:
    // The dialog's texts, and the 1-based indices of its answers.
    static constexpr const char* kTitle = "LIKE THE GAME?";
    static constexpr const char* kMessage = "Please give us a 5-Star Rating. Thanks for your support!";
    static constexpr const char* kRate = "Rate";
    static constexpr const char* kRemindLater = "Remind Me Later";
    static constexpr const char* kNoThanks = "No, Thanks";
    enum Answer { rate = 1, remindLater = 2, noThanks = 3 };

    // Uses the context's record, runtime, shared timers and its alerts, analytics, device and settings
    // (each may be null: what needs it is then skipped). context must outlive this.
    explicit UtilityPopup(GameContext& context) : context_(context) {}

    // True when the prompt is due: showReview is set, level >= 3, more than 30 paid spins since the last
    // grant, and win >= winMultiplierToReview x lineMultiplier x lines (ten times the total bet). On
    // true it records the spin counter as the grant and saves; on false it changes nothing.
    bool shouldShowReview(std::int64_t win, int lines, int level) override;

    // Pauses the timers of waiting (the board's pending auto spin or free spin), reports
    // openAdPage_Review and shows the dialog; its answer goes to onCompleteForRate and resumes nothing.
    void generateReviewPopup(TimerGroup* waiting = nullptr) override;

    // The dialog's answer: Rate (showReview off, saved, reported, store page opened), Remind Me Later
    // (reported only) or No, Thanks (showReview off, saved, reported). Other indices do nothing.
    void onCompleteForRate(int buttonIndex);

  private:
    GameContext& context_;
};
