#pragma once

#include <cstdint>
#include <functional>

struct GameContext;
struct GameSettings;

namespace UtilitySpin {

// How fast a count-up runs: the design's 450 ms, or quick spin's 150 ms; the same ten steps either way.
enum class CountUpPace { design, quick };

// Credits amount coins of a bonus or reward: in one save the whole amount becomes owed (owedCoins),
// gems are taken (an early bonus's price, or 0) and markTaken changes the record (the bonus clock,
// the one-time flag); then a count-up adds the coins to totalAmount in nine equal steps every 50 ms
// from 50 to 450 ms and the remainder at 450 ms, each taking its coins off owedCoins without a save
// (a kill mid-way leaves them owed, and the next start pays them). Returns at once. Overlapping
// count-ups each add only their own steps. An amount of 0 or less credits nothing (markTaken and the
// gems still go, in one save). False, with nothing changed, when gems are short.
bool updateScore(GameContext& context, std::int64_t amount,
                 const std::function<void(GameSettings&)>& markTaken = {}, std::int64_t gems = 0);

// The same count-up for coins a spin won that the caller has already moved into the record's
// unsettled spin (countingUp) and saved: each step credits and takes its coins off countingUp,
// without a save, so a kill mid-way loses nothing and the next start pays only the steps not made.
// At the quick pace the ten steps come every 150 / 9 ms, the last at 150 ms.
void countUpWon(GameContext& context, std::int64_t amount, CountUpPace pace = CountUpPace::design);

// A payment of a spin's chain that begins now (a mini-game prize): moves amount from the unsettled
// spin's coins into countingUp (as much as it holds; both are owed alike, so nothing is saved), then
// countUpWon, at the quick pace while the record's quick spin is on.
void payWon(GameContext& context, std::int64_t amount);

}  // namespace UtilitySpin
