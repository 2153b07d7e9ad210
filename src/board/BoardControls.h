#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardData.h"
#include "board/BoardPresentation.h"
#include "platform/SceneNavigator.h"

struct GameContext;

// What the spin driver and the actions between spins share of a loaded board: which main buttons
// take touches, the boost panel and the boost it sets, whether the board is hidden, and the overlays
// and alerts it opens. Both hand their changes to the screen through it.
class BoardControls {
  public:
    // context and presentation must outlive this.
    BoardControls(GameContext& context, const BoardModel& board, BoardPresentation& presentation);

    // Whether a main button takes touches now (enabled and, for Spin, shown).
    bool responds(BoardButton button) const;
    void setButton(BoardButton button, bool enabled);
    // All eleven main buttons respond / ignore touches.
    void enableButtons();
    void disableButtons();
    // The Spin button is shown (false while auto spin shows its marker instead).
    void setSpinButtonVisible(bool visible);

    bool boostPanelVisible() const { return boostPanelVisible_; }
    // Opens the boost panel: only Boost and the panel respond while it is open.
    void openBoostPanel();
    // Closes the boost panel if it is open; the buttons get back the spin cycle's state.
    void closeBoostPanel();
    int useBoostNumber() const { return useBoostNumber_; }
    // Sets the boost of the next spins and redraws the switches.
    void setUseBoostNumber(int n);
    // Redraws the boost switches and indicator from useBoostNumber.
    void refreshBoostSwitches();

    bool isHidden() const { return hidden_; }
    // The board is being hidden: answers of alerts it opened are dropped from now on.
    void hide();

    const OverlayOptions& overlayOptions() const { return overlayOptions_; }
    OverlayOptions& mutableOverlayOptions() { return overlayOptions_; }
    // Shows scene as an overlay over the board.
    void showOverlay(std::string_view scene, const OverlayOptions& options);
    // Shows an alert whose answer is dropped once the board has been hidden.
    void alert(std::string title, std::string message, std::vector<std::string> buttons,
               std::function<void(int)> onAnswer);

  private:
    // Whether a main button takes touches now: the cycle's state, overridden by the open boost panel.
    bool respondsNow(BoardButton button) const;
    // Hands every main button's respondsNow to the screen.
    void showButtonStates();

    GameContext& context_;
    BoardPresentation& presentation_;
    std::array<bool, kMainButtonCount> buttonEnabled_{};
    bool spinButtonVisible_ = true;
    bool boostPanelVisible_ = false;
    int useBoostNumber_ = 1;
    bool hidden_ = false;
    OverlayOptions overlayOptions_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // expires when the board is hidden
};
