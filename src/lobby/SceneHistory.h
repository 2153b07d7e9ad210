#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lobby/HistoryRows.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"

struct GameContext;
class DisplayObject;
class Group;
class ScrollView;
class Text;
struct TouchEvent;

// The spin history: the record's latest paid spins newest first, each row with its time, board, bet,
// boost, features, win and its grid drawn small, and over the list the total won and bet of the
// listed spins. A tap on a row ("entry.1" the newest) opens its chain: the paid spin, each re-spin,
// free spin and mini-game prize with its grid and win; Back goes from a chain to the list, and from
// the list back where the screen came from. Opened as an overlay (from a board, which pauses
// beneath) it closes; entered as a scene it goes to params "from" (the lobby unless that names a
// board). Builds its rows from the record at each opening; removes itself once hidden.
class SceneHistory : public Scene {
  public:
    explicit SceneHistory(GameContext& ctx);

    void create(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    // The entry whose chain is open (1 the newest), or 0 while the list shows.
    int openEntry() const { return openEntry_; }
    // The headless state's "history" field while this screen is shown.
    nlohmann::json state() const;

    // The "history" state field while no history screen is shown: {count, shown: false}.
    static nlohmann::json closedState(const GameContext& ctx);

  private:
    // The totals over the list, abbreviated when they would shrink past reading.
    void showTotals();
    // Shows the list; back from a chain, at the scroll place it had when the chain was opened.
    void showList();
    void showChain(int entry);
    void back();
    // Adds one row's plate, texts and grid at top (content units) of the list.
    Group& addRow(double top, const HistoryRows::RowTexts& texts, std::string_view board,
                  std::string_view grid);
    // Adds the small grid of board at (x, y) design units of row.
    void addGrid(Group& row, std::string_view board, std::string_view grid);
    bool touchRow(DisplayObject& plate, int entry, const TouchEvent& event);
    // Makes the list as tall as its rows, scrolled to the top.
    void finishList(double height);

    GameContext& ctx_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::string returnTo_;
    bool backToMore_ = false;  // shown from the More page, as an overlay: Back shows that page again
    ScrollView* list_ = nullptr;
    Text* totals_ = nullptr;
    int openEntry_ = 0;
    Point listOffset_;      // the list's scroll place when a chain was opened
    std::string playedAt_;  // the open chain's bet and boost, as drawn
};
