#pragma once

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardHudLayout.h"
#include "board/BoardHudQuickSpin.h"
#include "board/BoardPresentation.h"
#include "board/SittingLine.h"
#include "ui/UtilityEffects.h"

struct GameContext;
class Board;
class BoardActions;
class Button;
class DisplayObject;
class Group;
class Image;
class Text;

// A board's HUD and controls: the boost panel and indicators, balances, total bet, last win, the
// level bar, star and number, the flying stars, the eleven main buttons with the auto-spin and
// free-spin markers, the free-spin count and the free-coin countdown; beside them the quick-spin
// toggle and its one-time hint, and the sitting line when the player asks for it. Button releases go
// to the board's spin driver and actions; everything shown comes from the board's presentation
// calls, but for the toggle and the sitting line, which follow the record themselves.
class BoardHud {
  public:
    explicit BoardHud(GameContext& context);

    // Builds, in draw order, everything from the boost panel to the free-spin count, wired to
    // board, which must outlive the screen.
    void build(Group& view, Board& board);
    // Builds the countdown text (drawn above the win lines).
    void buildCountdown(Group& view);

    void setTexts(const HudTexts& texts);
    void setLevel(int level, double fillRatio);
    void setCountdownText(std::string_view text);
    void setButtonEnabled(BoardButton button, bool enabled);
    void setSpinButtonVisible(bool visible);
    void setAutoSpinMarkerVisible(bool visible);
    // The auto spins left over the marker; none hides it.
    void setAutoSpinsLeft(std::optional<std::int64_t> left);
    void setFreeSpinMarkerVisible(bool visible);
    void refreshBoostSwitches(int useBoostNumber);
    void setBoostPanelVisible(bool visible);
    // Flies the stars from the Spin button to the level star (the path is found on the first flight).
    void flyStars();

    // --- What is shown, for the headless state and tests ---
    const Button* button(BoardButton which) const { return buttons_[static_cast<std::size_t>(which)]; }
    const Text* coinsText() const { return coins_; }
    const Text* gemsText() const { return gems_; }
    const Text* totalBetText() const { return totalBet_; }
    const Text* lastWinText() const { return lastWin_; }
    const Text* levelText() const { return level_; }
    const Text* freeSpinCountText() const { return freeSpinCount_; }
    const Text* autoSpinsLeftText() const { return autoSpinsLeft_; }
    const Text* countdownText() const { return countdown_; }
    const Image* levelFill() const { return levelFill_; }
    const Image* autoSpinMarker() const { return autoMarker_; }
    const Image* freeSpinMarker() const { return freeMarker_; }
    const Group* boostPanel() const { return panel_; }
    bool panelOpen() const { return panelOpen_; }
    // The boost the indicators show: 2 to 5, or 1 when none is shown.
    int indicatedBoost() const;
    const std::vector<DisplayObject*>& flyingStars() const { return stars_; }
    const BoardHudQuickSpin& quickSpin() const { return quickSpin_; }
    const SittingLine& sitting() const { return sitting_; }

  private:
    Image* picture(Group& group, const BoardHudLayout::Picture& p);
    Text* text(Group& group, const BoardHudLayout::TextPlace& place, const std::string& content);
    void buildPanel(Group& view, BoardActions& actions);
    void buildButtons(Group& view, Board& board);
    // Shows content in text within the room of place (TextFit), measured once the buttons stand.
    void fit(Text& text, const BoardHudLayout::TextPlace& place, const std::string& content);
    // The same for a number, drawn larger with Large Text where its room lets it be written whole.
    void fitNumber(Text& text, const BoardHudLayout::TextPlace& place, const std::string& content);
    double roomOf(const Text& text, const BoardHudLayout::TextPlace& place) const;

    GameContext& context_;
    Group* panel_ = nullptr;
    double panelDrop_ = 0;  // the visible height: how far the closed panel lies below
    bool panelOpen_ = false;
    std::array<Button*, 4> onSwitches_{};
    std::array<Button*, 4> offSwitches_{};
    std::array<Image*, 4> indicators_{};
    std::map<const Text*, double> numberScales_;  // the Large Text share each number was last fitted at
    std::string levelContent_;                    // the level as last set, before fitting
    Text* coins_ = nullptr;
    Text* gems_ = nullptr;
    Text* totalBet_ = nullptr;
    Text* lastWin_ = nullptr;
    Text* level_ = nullptr;
    Text* freeSpinCount_ = nullptr;
    Text* autoSpinsLeft_ = nullptr;
    Text* autoSpinsLeftShadow_ = nullptr;
    Text* countdown_ = nullptr;
    Image* levelFill_ = nullptr;
    Image* coinsFrame_ = nullptr;  // the balances' frames, which their texts stay within
    Image* gemsFrame_ = nullptr;
    Image* levelStar_ = nullptr;
    Image* autoMarker_ = nullptr;
    Image* freeMarker_ = nullptr;
    std::array<Button*, kMainButtonCount> buttons_{};
    std::vector<DisplayObject*> stars_;
    std::vector<UtilitySpecialEffect::PathPoint> movePath_;
    std::string flightTag_{BoardHudLayout::kFlightTag};
    BoardHudQuickSpin quickSpin_;
    SittingLine sitting_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // the state fields read null once it has gone
};
