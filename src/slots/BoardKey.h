#pragma once

#include <array>
#include <memory>
#include <vector>

#include "slots/BoardModel.h"

// A board model's whole data held by value, so that tables built from a model made outside the game's
// list (a board defined as data in a test) are found again by what the model holds, never by its
// address, which a later model may take over once the first is gone.
class BoardKey {
  public:
    explicit BoardKey(const BoardModel& board);
    // True when board holds the same data, field by field and table by table.
    bool matches(const BoardModel& board) const;

  private:
    BoardModel scalars_;  // its spans are not read: the tables below hold their contents
    std::vector<int> scatterLineIndex_, bonusLineIndex_, wildLineIndex_;
    std::vector<Payline> payoffLineIndex_;
    std::vector<PayEntry> payoffTable_;
};

// The game's own boards by BoardId, for the tables a file builds for them before main. Each file keeps
// one at namespace scope: until it is initialised it knows no board, so a board is then served as a
// model made elsewhere, with the same tables.
class GameBoards {
  public:
    GameBoards();
    // board's BoardId as an index when board is the game's own model of that id, else -1.
    int indexOf(const BoardModel& board) const {
        const auto id = static_cast<std::size_t>(board.id);
        return id < boards_.size() && boards_[id] == &board ? static_cast<int>(id) : -1;
    }

  private:
    std::array<const BoardModel*, 3> boards_{};
};

// What build(board) gives for a model made outside the game's list, built once per thread for each
// distinct model (no lock: the simulator's threads each keep their own) and kept for the thread's life.
template <typename T, typename Build>
const T& foreignBoardTables(const BoardModel& board, Build build) {
    struct Entry {
        BoardKey key;
        T value;
    };
    thread_local std::vector<std::unique_ptr<Entry>> entries;
    for (const auto& entry : entries) {
        if (entry->key.matches(board))
            return entry->value;
    }
    entries.push_back(std::make_unique<Entry>(Entry{BoardKey(board), build(board)}));
    return entries.back()->value;
}
