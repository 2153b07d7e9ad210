#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct BoardModel;
class Random;

// The rules of one Jungle mini game without a screen (the scene plays them, the spin chain too): six tiles, a
// number of picks, each pick a prize drawn by miniGamePrize from the game's outcome stream. Typical use by
// the scene:
//   MiniJungleRound round(MiniJungleRules::from(maxMultiplier, minBonus, clicks));
//   round.open();                                  // the tiles can be picked
//   if (auto prize = round.pick(tile, random)) ... // credit *prize once
//   if (round.isOver()) ...                        // every pick made
struct MiniJungleRules {
    static constexpr int kTiles = 6;

    int maxMultiplier = 5;        // miniGameMaxMultiplier: the largest prize multiplier
    std::int64_t minBonus = 100;  // miniGameMinBonus: coins per multiplier step
    int clicks = 3;               // miniGameClick: picks per game

    // The rules of these numbers. Values that cannot make a game are brought into range: at least 1
    // multiplier step, a bonus of at least 0, and 1 to 6 picks, so a game always ends.
    static MiniJungleRules from(int maxMultiplier, std::int64_t minBonus, int clicks);
    // The rules of a board's mini game at a bet of lineMultiplier: the model's picks and multipliers.
    static MiniJungleRules forBoard(const BoardModel& board, std::int64_t lineMultiplier);
};

// One prize revealed: the tile (1 to 6) and its coins.
struct MiniJunglePrize {
    int tile;
    std::int64_t coins;
};

// The state of one game, fresh for every opening: picks left, the total won, the pickable tiles.
class MiniJungleRound {
  public:
    // A game of rules.clicks picks, no tile pickable yet.
    explicit MiniJungleRound(MiniJungleRules rules) : rules_(rules), picksLeft_(rules.clicks) {}

    // Every tile becomes pickable (the tiles have appeared); nothing once the picks are used up.
    void open();

    // What a pick gave: ok false (and 0 coins) when it was refused.
    struct Pick {
        bool ok = false;
        std::int64_t coins = 0;
    };
    // Picks tile (1 to 6): when it is pickable and picks are left, it stops being pickable and its
    // prize is drawn from random and added to the total; otherwise nothing changes. Once the last
    // pick is made no tile is pickable.
    Pick pick(int tile, Random& random);

    // Whether tile (any number) can be picked now.
    bool isPickable(int tile) const;
    // True once every pick has been made.
    bool isOver() const { return picksLeft_ == 0; }
    // Picks still to make, from rules.clicks down to 0.
    int picksLeft() const { return picksLeft_; }
    // Picks made so far.
    int picksMade() const { return static_cast<int>(revealed_.size()); }
    // totalBonusAmount: the coins of every prize revealed.
    std::int64_t totalBonusAmount() const { return total_; }
    // The prizes revealed, in the order picked.
    const std::vector<MiniJunglePrize>& revealed() const { return revealed_; }
    // The rules the game was started with.
    const MiniJungleRules& rules() const { return rules_; }

  private:
    MiniJungleRules rules_;
    int picksLeft_;
    std::int64_t total_ = 0;
    std::array<bool, MiniJungleRules::kTiles> pickable_{};
    std::vector<MiniJunglePrize> revealed_;
};
