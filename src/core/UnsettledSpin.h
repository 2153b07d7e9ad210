#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// A paid spin whose outcome is not yet all credited: everything its chain still pays (its own win, a
// Deer super spin, the free spins it awards, a Jungle mini game, a level-up bonus). The board saves it
// with the debit, in the same write, and moves each payment on as it is made, so that a game killed
// at any instant pays the rest at its next start, exactly once. Stored under "unsettledSpin" in the
// player record while anything is owed; absent otherwise.
//
// Every owed coin is in exactly one place: `coins` until its payment begins, then `countingUp`
// until the count-up's step credits it to totalAmount.
struct UnsettledSpin {
    std::string board;                 // the board's scene name, for the message at start-up
    std::int64_t coins = 0;            // payments of the chain not yet begun
    std::int64_t countingUp = 0;       // payments begun whose count-up has not yet credited them
    std::optional<double> totalScore;  // the score after the paid spin, until its settlement saves it

    // True when nothing is owed any more: the record can drop it.
    bool isSettled() const { return coins == 0 && countingUp == 0 && !totalScore; }

    // The object saved under "unsettledSpin".
    nlohmann::json toJson() const;

    // The unsettled spin of a saved object. A member that is missing, of the wrong type or out of range
    // is repaired on its own (amounts past the 64-bit range saturate; a bad board name becomes "")
    // and named in repairedKeys as "unsettledSpin.<member>"; a value that is not an object gives
    // nothing and is named "unsettledSpin".
    static std::optional<UnsettledSpin> fromJson(const nlohmann::json& value,
                                                 std::vector<std::string>* repairedKeys);

    friend bool operator==(const UnsettledSpin&, const UnsettledSpin&) = default;
};
