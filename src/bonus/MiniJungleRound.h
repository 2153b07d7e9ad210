#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct OverlayParams;
class Random;

// The rules of one Jungle mini game without a screen: six tiles, a number of picks, each pick a prize
// drawn by miniGamePrize from the game's outcome stream. Typical use by the scene:
//   MiniJungleRound round(MiniJungleRules::from(params));
//   round.open();                                  // the tiles can be picked
//   if (auto prize = round.pick(tile, random)) ... // credit *prize once
//   if (round.isOver()) ...                        // every pick made
struct MiniJungleRules {
    static constexpr int kTiles = 6;

    int maxMultiplier = 5;
    std::int64_t minBonus = 100;
    int clicks = 3;

    // The rules a board's parameters give. Values that cannot make a game are brought into range: at
    // least 1 multiplier step, a bonus of at least 0, and 1 to 6 picks, so a game always ends.
    static MiniJungleRules from(const OverlayParams& params);
};

// One prize revealed: the tile (1 to 6) and its coins.
struct MiniJunglePrize {
    int tile;
    std::int64_t coins;
};

class MiniJungleRound {
  public:
    explicit MiniJungleRound(MiniJungleRules rules) : rules_(rules), picksLeft_(rules.clicks) {}

    // Every tile becomes pickable (the tiles have appeared).
    void open();
    // Picks tile (1 to 6): when it is pickable and picks are left, it stops being pickable, its prize
    // is drawn and added to the total, and the prize is returned; otherwise nothing changes and 0 is
    // returned with ok false. Once the last pick is made no tile is pickable.
    struct Pick {
        bool ok = false;
        std::int64_t coins = 0;
    };
    Pick pick(int tile, Random& random);

    bool isPickable(int tile) const;
    bool isOver() const { return picksLeft_ == 0; }
    int picksLeft() const { return picksLeft_; }
    int picksMade() const { return static_cast<int>(revealed_.size()); }
    // totalBonusAmount: the coins of every prize revealed.
    std::int64_t totalBonusAmount() const { return total_; }
    const std::vector<MiniJunglePrize>& revealed() const { return revealed_; }
    const MiniJungleRules& rules() const { return rules_; }

  private:
    MiniJungleRules rules_;
    int picksLeft_;
    std::int64_t total_ = 0;
    std::array<bool, MiniJungleRules::kTiles> pickable_{};
    std::vector<MiniJunglePrize> revealed_;
};
