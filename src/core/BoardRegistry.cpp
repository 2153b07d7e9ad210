/*
 * Keeps one process-wide table of boards, filled with the shipped rows on first use and only
 * appended to afterwards. A board's number is its index in that table, so a lookup by number
 * indexes directly, while lookups by key or scene name scan for an exact match.
 */
#include "core/BoardRegistry.h"

#include <cctype>

namespace {

// The shipped boards. Their order is the record's and the digest's: never reorder it.
constexpr BoardIdentityRow kShippedBoards[] = {
    //  key      big win start, cap   stage  gems  lobby slot (23rds of the design width)
    {"canyon", 5, 40, 0, 0, -6},
    {"deer", 4, 60, 0, 0, 0},
    {"jungle", 5, 40, 15, 20, 6},
};

std::string titleOf(std::string_view key) {
    std::string title(key);
    // The cast matters because std::toupper is undefined for a negative char.
    if (!title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

BoardIdentity identityOf(int number, const BoardIdentityRow& row) {
    const std::string title = titleOf(row.key);
    return {number,
            std::string(row.key),
            "SceneBoard" + title,
            "SceneInfo" + title,
            std::string(row.key) + "BigWinFrequency",
            row.bigWinFrequencyStart,
            row.bigWinMaxFrequency,
            row.stageUnlock,
            row.gemNumberToUnlock,
            row.lobbySlot,
            "assets/menupage/" + std::string(row.key) + ".png"};
}

// A function-local static is built on the first call, so even another file's static initialiser
// finds the shipped rows present. Appending to a deque leaves references to its elements valid,
// which a vector would not.
std::deque<BoardIdentity>& rows() {
    static std::deque<BoardIdentity> registry = [] {
        std::deque<BoardIdentity> shipped;
        for (const BoardIdentityRow& row : kShippedBoards)
            shipped.push_back(identityOf(static_cast<int>(shipped.size()), row));
        return shipped;
    }();
    return registry;
}

}  // namespace

const std::deque<BoardIdentity>& boardIdentities() {
    return rows();
}

int registerBoardIdentity(const BoardIdentityRow& row) {
    if (const BoardIdentity* known = boardIdentityForKey(row.key))
        return known->number;
    // Taken before the push, so the first row added after the three shipped ones gets 3.
    const int number = static_cast<int>(rows().size());
    rows().push_back(identityOf(number, row));
    return number;
}

const BoardIdentity& boardIdentity(int number) {
    // A negative number converts to a huge index, so at() throws std::out_of_range for it too.
    return rows().at(static_cast<std::size_t>(number));
}

const BoardIdentity* boardIdentityForScene(std::string_view sceneName) {
    for (const BoardIdentity& board : rows()) {
        if (board.sceneName == sceneName)
            return &board;
    }
    return nullptr;
}

const BoardIdentity* boardIdentityForKey(std::string_view key) {
    for (const BoardIdentity& board : rows()) {
        if (board.key == key)
            return &board;
    }
    return nullptr;
}
