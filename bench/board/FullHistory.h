#pragma once

#include <cstdint>
#include <string>

#include "core/GameSettings.h"
#include "core/SpinHistory.h"

// A record's spin history filled to its cap as a player's would be after a session: kMaxHistoryEntries
// paid spins on the three boards, most with a plain win or loss, every fifth with a chain of free
// spins or re-spins, the Jungle's among them with a mini game's prizes too. Saved, it takes about 13 KB, what
// a real record holds once the player has played fifty spins.
inline void fillSpinHistory(GameSettings& record, std::int64_t wallSeconds) {
    static const char* const kBoards[] = {"SceneBoardCanyon", "SceneBoardDeer", "SceneBoardJungle"};
    static const char* const kGrids[] = {"3 1 4 1 5/9 2 6 5 3/5 8 9 7 9", "2 7 1 8 2/8 1 8 2 8/4 5 9 4 4",
                                         "1 4 1 4 2/1 3 5 6 2/3 7 3 8 9"};
    for (std::size_t k = 0; k < kMaxHistoryEntries; ++k) {
        HistoryEntry e;
        e.time = wallSeconds - 60 * static_cast<std::int64_t>(kMaxHistoryEntries - k);
        e.board = kBoards[k % 3];
        e.totalBet = 5000;
        e.append({HistorySpinKind::paid, kGrids[k % 3], k % 2 == 0 ? 1200 : 0,
                  k % 5 == 0 ? unsigned{kFeatureFreeSpins} : 0u});
        if (k % 5 == 0) {
            for (std::size_t i = 0; i < 3; ++i)
                e.append({HistorySpinKind::free, kGrids[(k + i) % 3], 300 * static_cast<std::int64_t>(i), 0});
        }
        if (k % 5 == 0 && e.board == std::string("SceneBoardJungle")) {
            for (int i = 0; i < 3; ++i)
                e.append({HistorySpinKind::prize, "", 2000, 0});
        }
        record.spinHistory.add(std::move(e));
    }
}
