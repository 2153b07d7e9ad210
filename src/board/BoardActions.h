#pragma once

#include <cstdint>
#include <string>

#include "board/BoardControls.h"
#include "board/BoardData.h"

struct GameContext;
class SpinDriver;

// The actions a player takes between spins: bet steps, the boost panel, free coins, the video, the
// shops, options, the paytable and the menu. Each is a button release; a button that does not respond
// now (or a board that is hidden) does nothing.
class BoardActions {
  public:
    // context, controls and driver must outlive this.
    BoardActions(GameContext& context, const BoardData& data, BoardControls& controls,
                 const SpinDriver& driver);

    void onPlusBet();
    void onMinusBet();
    // Opens or closes the boost panel. While it is open only Boost and the panel respond, whatever
    // the spin cycle enables meanwhile; a spin that starts (auto spin, free spin) closes it first.
    void onBoost();
    // A boost switch in the open panel: switch n (2 to 5) sets the boost to n, the lit one back to 1.
    void onBoostSwitch(int n);
    // The panel's Buy button: the gem shop.
    void onBoostBuy();
    void onFreeCoins();
    // Pays the board's free coins (min(level, 10) x 1000) and restarts the shared interval, taking
    // gems (the speed-up's price, or 0) in the same save; nothing happens when gems are short.
    void awardFreeCoins(bool withAlert, std::int64_t gems = 0);
    void onVungle();
    void onBuy();
    void onBuy2();
    void onOption();
    void onPayTable();
    void onMenu();

    // Whole seconds until the board's free coins are due (0 or less: due).
    std::int64_t freeCoinsRemaining() const;
    // The countdown text: hh:mm:ss, or "now!" when due.
    std::string countdownText() const;

  private:
    bool soundOn() const;
    void stepBet(std::int64_t newValue);

    GameContext& context_;
    const BoardData& data_;
    BoardControls& controls_;
    const SpinDriver& driver_;
};
