/*
 * Holds the shipped boards as constant data and keeps the list through which boards are found by
 * scene name, key or number. The lookups search or index that list of pointers, and registerBoard
 * appends to it, so an added board is found in the same way as a shipped one. boardModel is the
 * exception: it goes by rules family and answers with shipped boards only. The list has no lock.
 */
#include "slots/BoardModel.h"

#include <deque>
#include <vector>

#include "slots/MiniGame.h"

namespace {

// Reel numbers start at 1. The models keep spans over these arrays, which therefore need static
// storage.
constexpr int kFirstThreeReels[] = {1, 2, 3};
constexpr int kReelThree[] = {3};

// Canyon: 50 lines over 4 rows.
constexpr Payline kCanyonLines[] = {
    {1, 1, 1, 1, 1}, {4, 4, 4, 4, 4}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {1, 2, 3, 2, 1},  //  1- 5
    {4, 3, 2, 3, 4}, {3, 2, 1, 2, 3}, {2, 3, 4, 3, 2}, {1, 2, 1, 2, 1}, {4, 3, 4, 3, 4},  //  6-10
    {2, 1, 2, 1, 2}, {3, 4, 3, 4, 3}, {2, 3, 2, 3, 2}, {3, 2, 3, 2, 3}, {1, 2, 2, 2, 1},  // 11-15
    {4, 3, 3, 3, 4}, {2, 1, 1, 1, 2}, {3, 4, 4, 4, 3}, {2, 3, 3, 3, 2}, {3, 2, 2, 2, 3},  // 16-20
    {1, 1, 2, 1, 1}, {4, 4, 3, 4, 4}, {2, 2, 1, 2, 2}, {3, 3, 4, 3, 3}, {2, 2, 3, 2, 2},  // 21-25
    {3, 3, 2, 3, 3}, {1, 1, 3, 1, 1}, {4, 4, 2, 4, 4}, {2, 2, 4, 2, 2}, {3, 3, 1, 3, 3},  // 26-30
    {1, 3, 3, 3, 1}, {4, 2, 2, 2, 4}, {3, 1, 1, 1, 3}, {2, 4, 4, 4, 2}, {2, 1, 3, 1, 2},  // 31-35
    {3, 4, 2, 4, 3}, {2, 3, 1, 3, 2}, {3, 2, 4, 2, 3}, {1, 3, 1, 3, 1}, {4, 2, 4, 2, 4},  // 36-40
    {3, 1, 3, 1, 3}, {2, 4, 2, 4, 2}, {1, 3, 2, 3, 1}, {4, 2, 3, 2, 4}, {3, 1, 2, 1, 3},  // 41-45
    {2, 4, 3, 4, 2}, {1, 1, 2, 3, 4}, {4, 4, 3, 2, 1}, {1, 2, 3, 4, 4}, {4, 3, 2, 1, 1},  // 46-50
};

// Deer and Jungle share these 30 lines over 3 rows.
constexpr Payline kThreeRowLines[] = {
    {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {3, 3, 3, 3, 3}, {1, 2, 3, 2, 1}, {3, 2, 1, 2, 3},  //  1- 5
    {2, 1, 1, 1, 2}, {2, 3, 3, 3, 2}, {1, 1, 2, 3, 3}, {3, 3, 2, 1, 1}, {2, 3, 2, 1, 2},  //  6-10
    {2, 1, 2, 3, 2}, {1, 2, 2, 2, 1}, {3, 2, 2, 2, 3}, {1, 2, 1, 2, 1}, {3, 2, 3, 2, 3},  // 11-15
    {2, 2, 1, 2, 2}, {2, 2, 3, 2, 2}, {1, 1, 3, 1, 1}, {3, 3, 1, 3, 3}, {1, 3, 3, 3, 1},  // 16-20
    {3, 1, 1, 1, 3}, {2, 3, 1, 3, 2}, {2, 1, 3, 1, 2}, {1, 3, 1, 3, 1}, {3, 1, 3, 1, 3},  // 21-25
    {3, 1, 2, 1, 3}, {1, 3, 2, 3, 1}, {2, 1, 2, 1, 2}, {2, 3, 2, 3, 2}, {3, 3, 3, 2, 1},  // 26-30
};

// Count 4 makes minimumCount 5 - 4 + 1 = 2. For Canyon's symbol 1, two in a row read values[5 -
// 2], which is 2.
constexpr PayEntry pays5432(int five, int four, int three, int two) {
    return {{five, four, three, two}, 4};
}
// Count 3 makes the minimum three in a row, so payFor returns 0 for a pair before it could read
// the trailing 0.
constexpr PayEntry pays543(int five, int four, int three) {
    return {{five, four, three, 0}, 3};
}
// Count 1 raises the minimum to 5, and even five in a row then read values[0], which is 0.
constexpr PayEntry kPaysNothing = {{0, 0, 0, 0}, 1};

// Symbol s is read at index s - 1, so the order is fixed and there must be one row for each of the
// 13 symbols, the special ones included.
constexpr PayEntry kCanyonPays[] = {
    pays5432(200, 50, 20, 2),  // 1 super
    pays5432(175, 45, 15, 2),  // 2
    pays543(150, 40, 12),      // 3
    pays543(150, 40, 12),      // 4
    pays543(150, 40, 12),      // 5
    pays543(120, 30, 8),       // 6
    pays543(120, 30, 8),       // 7
    pays543(120, 30, 8),       // 8
    pays543(100, 20, 5),       // 9
    pays543(100, 20, 5),       // 10
    pays543(100, 20, 5),       // 11
    kPaysNothing,              // 12 scatter
    kPaysNothing,              // 13 wild
};

// Symbol 5 with four in a row reads values[5 - 4] of its row and pays 7 line bets.
constexpr PayEntry kDeerPays[] = {
    pays5432(23, 18, 13, 5),  // 1 fire
    pays5432(18, 13, 10, 4),  // 2
    pays543(13, 10, 5),       // 3
    pays543(13, 10, 5),       // 4
    pays543(10, 7, 3),        // 5
    pays543(10, 7, 3),        // 6
    pays543(8, 6, 3),         // 7
    pays543(8, 6, 3),         // 8
    kPaysNothing,             // 9 scatter
    kPaysNothing,             // 10 wild
};

// Symbols 1 to 7 pay from two in a row, 8 and 9 from three. The regular symbols end at 9, the
// model's regularTotal, and the special ones follow.
constexpr PayEntry kJunglePays[] = {
    pays5432(60, 35, 25, 7),  // 1
    pays5432(50, 30, 20, 5),  // 2
    pays5432(40, 30, 20, 5),  // 3
    pays5432(35, 25, 15, 4),  // 4
    pays5432(30, 25, 15, 4),  // 5
    pays5432(23, 20, 12, 2),  // 6
    pays5432(23, 20, 12, 2),  // 7
    pays543(17, 15, 10),      // 8
    pays543(17, 15, 10),      // 9
    kPaysNothing,             // 10 bonus
    kPaysNothing,             // 11 scatter
    kPaysNothing,             // 12 wild
};

// The shipped boards, numbered as their registry rows; their names are the rows' (checked by a test).
// The models are constant-initialised: the line and draw tables are built from them before main.
// Side by side, a column a field: id, number, scene, world, reels, rows, symbols, regular, super,
// fire, bonus, scatter, wild; trigger reels; lines, pays, line bet, free spins, super spin, mini-game
// picks and multiplier, big-win increase.
// clang-format off
const BoardModel kCanyon = {BoardId::Canyon, 0, "SceneBoardCanyon", "canyon", 5, 4, 13, 11, 1, 0, 0, 12, 13,
                            kFirstThreeReels, {}, {},
                            kCanyonLines, kCanyonPays, 50, 8, 3, 0, 0, 1};
const BoardModel kDeer = {BoardId::Deer, 1, "SceneBoardDeer", "deer", 5, 3, 10, 8, 0, 1, 0, 9, 10,
                          kFirstThreeReels, {}, {},
                          kThreeRowLines, kDeerPays, 30, 8, 3, 0, 0, 4};
// Of the shipped boards, this one alone fills bonusLineIndex and wildLineIndex; the other two
// leave them empty and have bonusIndex 0.
const BoardModel kJungle = {BoardId::Jungle, 2, "SceneBoardJungle", "jungle", 5, 3, 12, 9, 0, 0, 10, 11, 12,
                            kFirstThreeReels, kFirstThreeReels, kReelThree,
                            kThreeRowLines, kJunglePays, 30, 8, 0, kMiniGameClick, kMiniGameMaxMultiplier, 3};
// clang-format on

// Boards added by registerBoard; entries never move.
std::deque<BoardModel>& addedBoards() {
    // Built on first use, so it is ready even when called during the start-up of another file.
    static std::deque<BoardModel> added;
    return added;
}

std::vector<const BoardModel*>& registeredBoards() {
    // The order matters: boardByNumber uses the board number as the position here, so Canyon (0),
    // Deer (1) and Jungle (2) must stay in this order.
    static std::vector<const BoardModel*> boards = {&kCanyon, &kDeer, &kJungle};
    return boards;
}

}  // namespace

const BoardModel& canyonBoard() {
    return kCanyon;
}
const BoardModel& deerBoard() {
    return kDeer;
}
const BoardModel& jungleBoard() {
    return kJungle;
}

// An added board may share a BoardId with a shipped one; this still gives the shipped model, so it
// cannot be used to find the added board.
const BoardModel& boardModel(BoardId id) {
    switch (id) {
        case BoardId::Canyon:
            return kCanyon;
        case BoardId::Deer:
            return kDeer;
        case BoardId::Jungle:
            return kJungle;
    }
    // Reached only by a value outside the enumeration, which is served as Canyon.
    return kCanyon;
}

const BoardModel* boardForScene(std::string_view sceneName) {
    for (const BoardModel* board : registeredBoards()) {
        if (board->sceneName == sceneName)
            return board;
    }
    return nullptr;
}

const BoardModel* boardForKey(std::string_view key) {
    for (const BoardModel* board : registeredBoards()) {
        if (board->worldName == key)
            return board;
    }
    return nullptr;
}

// The span views the vector's own storage, which a later push_back may reallocate. The model
// pointers copied out of it stay good.
std::span<const BoardModel* const> allBoards() {
    return registeredBoards();
}

const BoardModel& boardByNumber(int number) {
    // at() throws std::out_of_range for an unknown number; a negative one becomes a huge index and
    // throws too.
    return *registeredBoards().at(static_cast<std::size_t>(number));
}

// The key is checked first, so registering it again adds neither an identity row nor a model, and
// the new model's data is ignored.
const BoardModel& registerBoard(const BoardModel& model, const BoardIdentityRow& identity) {
    if (const BoardModel* known = boardForKey(identity.key))
        return *known;
    // Its line, scan and draw tables are built when the rules first meet it (see BoardKey.h).
    const BoardIdentity& row = boardIdentity(registerBoardIdentity(identity));
    // This copies the spans but not the arrays behind them: the caller's lines, pays and reel
    // lists must live as long as the board.
    BoardModel added = model;
    added.number = row.number;
    added.sceneName = row.sceneName;
    added.worldName = row.key;
    // The list must point at the stored copy, since the local one ends with this call.
    const BoardModel& board = addedBoards().emplace_back(added);
    registeredBoards().push_back(&board);
    return board;
}
