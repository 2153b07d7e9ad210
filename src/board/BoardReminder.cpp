#include "board/BoardReminder.h"

#include "app/GameContext.h"
#include "app/PlayReminderPrompt.h"
#include "app/SceneNames.h"
#include "board/BoardControls.h"
#include "board/BoardData.h"
#include "board/SpinDriver.h"
#include "platform/SceneNavigator.h"

BoardReminder::BoardReminder(GameContext& context, SpinDriver& driver, BoardControls& controls)
    : context_(context), driver_(driver), controls_(controls) {}

bool BoardReminder::atRest() const {
    // A chain under way keeps Spin from responding (reels turning, free spins, a super spin), an auto
    // spin hides it, and an overlay (a celebration, the mini game, a shop) covers the board.
    const SpinCycleState& cycle = driver_.cycle().state();
    return !controls_.isHidden() && !driver_.timing().isAutospin && !cycle.freeSpins.isFreespin &&
           !cycle.isSuperSpin && driver_.nextStep() != ChainStep::miniGame &&
           !driver_.state().isSpinPressed && controls_.responds(BoardButton::Spin) &&
           context_.scenes->overlayName().empty();
}

void BoardReminder::update() {
    if (afterHistory_.spin) {
        resumeAfterHistory();
        return;
    }
    if (atRest())
        offer({});
}

void BoardReminder::resumeAfterHistory() {
    if (controls_.isHidden())
        return;
    // The overlay opens at the end of the frame of the answer: seen open first, then gone.
    if (context_.scenes->overlayName() == SceneName::history) {
        afterHistory_.opened = true;
        return;
    }
    if (!afterHistory_.opened || !context_.scenes->overlayName().empty())
        return;
    const std::function<void()> spin = std::move(afterHistory_.spin);
    afterHistory_ = {};
    spin();
}

bool BoardReminder::holdAutoSpin(std::function<void()> spin) {
    // On a hidden board spin is left untouched and the caller gets the same false as when no
    // reminder is due.
    if (controls_.isHidden())
        return false;
    return offer(std::move(spin));
}

bool BoardReminder::offer(std::function<void()> keepPlaying) {
    std::weak_ptr<char> alive = alive_;
    GameContext* context = &context_;
    BoardControls* controls = &controls_;
    BoardReminder* reminder = this;
    return offerPlayReminder(context_, ReminderPlace::board,
                             [alive, context, controls, reminder,
                              keepPlaying = std::move(keepPlaying)](ReminderAnswer answer) mutable {
                                 if (alive.expired() || controls->isHidden())
                                     return;
                                 switch (answer) {
                                     case ReminderAnswer::backToLobby:
                                         context->scenes->gotoScene(BoardScene::menu, SceneEffect::Fade, 100);
                                         return;
                                     case ReminderAnswer::seeHistory:
                                         // Over the board; the auto spin it held waits until the history has
                                         // closed.
                                         controls->showOverlay(SceneName::history,
                                                               controls->overlayOptions());
                                         if (keepPlaying)
                                             reminder->afterHistory_ = {std::move(keepPlaying), false};
                                         return;
                                     case ReminderAnswer::keepPlaying:
                                         if (keepPlaying)
                                             keepPlaying();
                                         return;
                                 }
                             });
}
