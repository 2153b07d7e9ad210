/*
 * Decides when a due play reminder may cover the board and what its answer leads to. Two paths end
 * in the same offer: the frame update, which passes nothing to run afterwards, and the auto-spin
 * hold, which hands over the spin itself. The answer arrives later through a callback, possibly
 * after the board has gone, so the callback carries its own pointers and a weak token instead of
 * this object.
 */
#include "board/BoardReminder.h"

#include "app/GameContext.h"
#include "app/PlayReminderPrompt.h"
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
    if (atRest())
        offer({});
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
    return offerPlayReminder(context_, ReminderPlace::board,
                             [alive, context, controls, keepPlaying = std::move(keepPlaying)](bool keep) {
                                 // The token must be tested first: once it has expired, controls
                                 // may no longer exist to be asked.
                                 if (alive.expired() || controls->isHidden())
                                     return;
                                 if (!keep) {
                                     context->scenes->gotoScene(BoardScene::menu, SceneEffect::Fade, 100);
                                 } else if (keepPlaying) {
                                     keepPlaying();
                                 }
                             });
}
