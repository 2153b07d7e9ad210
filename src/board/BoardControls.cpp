/*
 * Decides which main buttons of a board respond and reports every change of that to the
 * presentation. Each button has a stored flag, and the open boost panel overrides the flags
 * without changing them, so closing it needs no saved copy. Alerts opened here are tied to a
 * shared token that hide() drops, which silences answers still to come.
 */
#include "board/BoardControls.h"

#include "app/GameContext.h"
#include "platform/Alerts.h"

BoardControls::BoardControls(GameContext& context, const BoardModel& board, BoardPresentation& presentation)
    : context_(context), presentation_(presentation), overlayOptions_(initialOverlayOptions(board)) {
    // The flags start true, but the presentation is not told until a button or the panel changes.
    buttonEnabled_.fill(true);
}

bool BoardControls::respondsNow(BoardButton button) const {
    // The open boost panel leaves only Boost, which can always close it; the others keep the state
    // the spin cycle gave them and get it back when the panel closes.
    if (boostPanelVisible_)
        return button == BoardButton::Boost;
    return buttonEnabled_[static_cast<std::size_t>(button)];
}

bool BoardControls::responds(BoardButton button) const {
    if (!respondsNow(button))
        return false;
    // A hidden Spin button keeps its flag, so showing it again restores its earlier state.
    return button != BoardButton::Spin || spinButtonVisible_;
}

void BoardControls::setButton(BoardButton button, bool enabled) {
    buttonEnabled_[static_cast<std::size_t>(button)] = enabled;
    // Sends the effective state, not enabled: setting Spin to true while the panel is open stores
    // true but shows false.
    presentation_.setButtonEnabled(button, respondsNow(button));
}

void BoardControls::showButtonStates() {
    for (int i = 0; i < kMainButtonCount; ++i) {
        const auto button = static_cast<BoardButton>(i);
        presentation_.setButtonEnabled(button, respondsNow(button));
    }
}

void BoardControls::enableButtons() {
    for (int i = 0; i < kMainButtonCount; ++i)
        setButton(static_cast<BoardButton>(i), true);
}

void BoardControls::disableButtons() {
    for (int i = 0; i < kMainButtonCount; ++i)
        setButton(static_cast<BoardButton>(i), false);
}

void BoardControls::setSpinButtonVisible(bool visible) {
    spinButtonVisible_ = visible;
    presentation_.setSpinButtonVisible(visible);
}

void BoardControls::openBoostPanel() {
    if (boostPanelVisible_)
        return;
    presentation_.setBoostPanelVisible(true);
    refreshBoostSwitches();
    // Must be set before showButtonStates(), which reads it through respondsNow().
    boostPanelVisible_ = true;
    showButtonStates();
}

void BoardControls::closeBoostPanel() {
    if (!boostPanelVisible_)
        return;
    presentation_.setBoostPanelVisible(false);
    boostPanelVisible_ = false;
    showButtonStates();
}

void BoardControls::setUseBoostNumber(int n) {
    useBoostNumber_ = n;
    refreshBoostSwitches();
}

void BoardControls::refreshBoostSwitches() {
    presentation_.refreshBoostSwitches(useBoostNumber_);
}

void BoardControls::hide() {
    hidden_ = true;
    // Alerts hold only weak copies, so this expires them all; an alert opened later copies an
    // empty pointer and its answer is dropped too.
    alive_.reset();
}

void BoardControls::showOverlay(std::string_view scene, const OverlayOptions& options) {
    context_.scenes->showOverlay(scene, options);
}

void BoardControls::alert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(int)> onAnswer) {
    // The callback captures this weak copy instead of the object, so it can check for hiding
    // without touching members.
    std::weak_ptr<char> alive = alive_;
    context_.alerts->showAlert(std::move(title), std::move(message), std::move(buttons),
                               [alive, onAnswer = std::move(onAnswer)](int answer) {
                                   if (!alive.expired())
                                       onAnswer(answer);
                               });
}
