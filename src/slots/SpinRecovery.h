#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "slots/SpinCycle.h"

class Random;
struct GameSettings;

// What the rest of a spin chain will pay: its wins, its level-up bonus and its mini-game prizes, up
// to the end of the free spins it leads to. Worked out on copies of the cycle, the record and the
// random source; since the board then draws the same numbers in the same order, the chain it plays
// pays exactly this, and the real ones are left as they were.
struct ChainForecast {
    std::int64_t coins = 0;
    std::optional<double> totalScore;  // the score after the paid spin's settlement, when the chain holds it
};

// The chain of the spin cycle has just generated (before planStop): that spin's settlement (through a
// Deer super spin) and everything after it.
ChainForecast forecastChain(const SpinCycle& cycle, const GameSettings& record, int useBoostNumber,
                            const Random& random);

// What a settlement just made on cycle still leads to after its own credit and level-up bonus: its
// mini game and the free spins still to come.
ChainForecast forecastAfter(const SpinCycle& cycle, const Settlement& settlement, const GameSettings& record,
                            int useBoostNumber, const Random& random);

// In the save of a paid spin's debit (just generated on cycle): the record owes the whole chain under
// the unsettled spin of board, added to anything an earlier chain still owes (a mini game left
// before its picks were made). Count-ups still under way keep their coins.
void oweSpinChain(GameSettings& record, std::string_view board, const SpinCycle& cycle, int useBoostNumber,
                  const Random& random);

// As oweSpinChain, and from the same headless run the chain becomes the newest entry of the record's
// spin history (ChainHistory), made at wall-clock time now: the board's paid spins keep their history
// in the debit save itself. The simulator and the forecasts build none.
void oweAndRecordSpinChain(GameSettings& record, std::string_view board, const SpinCycle& cycle,
                           int useBoostNumber, const Random& random, std::int64_t now);

// In the save of an evaluated settlement: its credit and level-up bonus move on to countingUp (their
// count-ups are about to start), and what the chain still owes after them is worked out afresh. Does
// nothing for a record without an unsettled spin.
void bookSettlement(GameSettings& record, const SpinCycle& cycle, const Settlement& settlement,
                    int useBoostNumber, const Random& random);
