/*
 * Ties a board's controls, spin driver, actions and reminder to the frame loop and the shared
 * context. onCreate starts the countdown, onShow the other per-frame work, and onHide ends all of
 * it before paying what is still owed. A request for auto spin can take a detour through a panel,
 * whose answer comes back as a flag in the context that is polled each frame.
 */
#include "board/Board.h"

#include "app/GameContext.h"
#include "app/GameServices.h"
#include "app/SceneNames.h"
#include "platform/Audio.h"

Board::Board(GameContext& context, const BoardModel& board, BoardPresentation& presentation)
    : context_(context),
      data_(boardData(board)),
      presentation_(presentation),
      controls_(context, board, presentation),
      driver_(context, data_, presentation, controls_),
      actions_(context, data_, controls_, driver_),
      reminder_(context, driver_, controls_) {
    // These hooks capture this, which holds because a Board can be neither copied nor moved.
    driver_.setAutoSpinGate(
        [this](std::function<void()> spin) { return reminder_.holdAutoSpin(std::move(spin)); });
    driver_.setAutoSpinAsk([this] { return askBeforeAutoSpin(); });
    for (const std::string_view file : data_.sounds)
        context_.audio->loadSound(file);
}

Board::~Board() {
    removeFrameCallbacks();
}

void Board::onCreate() {
    driver_.recomputeLevel();
    controls_.refreshBoostSwitches();
    // An id of 0 means not registered, so a repeated call adds no second callback.
    if (countdownCallback_ == 0) {
        countdownCallback_ = context_.runtime.addFrameCallback(
            [this](double) { presentation_.setCountdownText(actions_.countdownText()); });
    }
}

void Board::onShow() {
    if (hudCallback_ == 0) {
        hudCallback_ = context_.runtime.addFrameCallback([this](double) { driver_.updateTotalAmount(); });
    }
    if (autoBetCallback_ == 0) {
        autoBetCallback_ = context_.runtime.addFrameCallback([this](double) {
            // One callback runs these three, which fixes their order within a frame.
            driver_.updateAutoBet();
            startAskedAutoSpin();
            driver_.startHeldSpin();
        });
    }
    if (reminderCallback_ == 0)
        reminderCallback_ = context_.runtime.addFrameCallback([this](double) { reminder_.update(); });
    if (driver_.soundOn())
        context_.audio->playSound(data_.openingSound, driver_.state().soundChannel);
}

void Board::onHide() {
    // A board already hidden returns here, so the teardown and the payment are not run again.
    if (controls_.isHidden())
        return;
    controls_.hide();
    removeFrameCallbacks();
    presentation_.stopLineCycle();
    context_.audio->stopAll();
    driver_.stop();
    // The flag lives in the shared context and would otherwise outlast this board's visit.
    context_.autoSpinStartAsked = false;
    // What a chain cut short would still have paid (free spins, a mini game) is paid now.
    context_.player.payUnsettledCoins();
}

bool Board::askBeforeAutoSpin() {
    if (!context_.gameSettings.autoSpinLimits.askFirst)
        return false;
    OverlayOptions options = controls_.overlayOptions();
    options.params = {{"start", true}};
    // Drops an older request, so only a Start given after this point counts.
    context_.autoSpinStartAsked = false;
    controls_.showOverlay(SceneName::autoSpin, options);
    return true;
}

void Board::startAskedAutoSpin() {
    // While the board is covered the flag stays set, and the request waits for a later frame.
    if (!context_.autoSpinStartAsked || driver_.covered())
        return;
    // Cleared before the button check, so a request that comes at a busy moment is dropped, not
    // kept for later.
    context_.autoSpinStartAsked = false;
    // Only from rest, as a long press would: a spin that began meanwhile keeps its own course.
    if (controls_.responds(BoardButton::Spin))
        driver_.startAutoSpin();
}

void Board::removeFrameCallbacks() {
    // Going through pointers lets the loop zero the members themselves, so the destructor can
    // follow onHide without removing an id twice.
    for (FrameCallbackId* id : {&countdownCallback_, &hudCallback_, &autoBetCallback_, &reminderCallback_}) {
        if (*id != 0)
            context_.runtime.removeFrameCallback(*id);
        *id = 0;
    }
}
