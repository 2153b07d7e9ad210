/*
 * Measures one run of auto spin against the player's limits, keeping figures and no timers. After
 * start has reset them, each chain reports its paid spin, its wins and its features, and
 * chainEnded weighs what they left. It only names the limit reached: the run counts as running
 * until end is called.
 */
#include "board/AutoSpinLimits.h"

#include <algorithm>

namespace {

struct StopName {
    AutoSpinStop why;
    std::string_view name;
};
constexpr StopName kStopNames[] = {
    {AutoSpinStop::count, "count"},     {AutoSpinStop::loss, "loss"},     {AutoSpinStop::win, "win"},
    {AutoSpinStop::feature, "feature"}, {AutoSpinStop::player, "player"}, {AutoSpinStop::funds, "funds"},
};

}  // namespace

std::string_view autoSpinStopName(AutoSpinStop why) {
    for (const StopName& s : kStopNames) {
        if (s.why == why)
            return s.name;
    }
    return {};
}

bool fellBy(std::int64_t start, std::int64_t balance, std::int64_t percent) {
    if (percent <= 0 || start <= 0)
        return false;
    // floor(start x (100 - percent) / 100), split so that no product leaves 64 bits.
    const std::int64_t keep = 100 - std::min<std::int64_t>(percent, 100);
    // With start 1050 and percent 25, keep is 75: 10 x 75 + 50 x 75 / 100 = 750 + 37 = 787, so a
    // balance of 787 has fallen far enough and 788 has not.
    const std::int64_t floor = start / 100 * keep + start % 100 * keep / 100;
    return balance <= floor;
}

void AutoSpinRun::start(const AutoSpinChoices& choices, std::int64_t balance) {
    running_ = true;
    spinsLeft_ = choices.spins > 0 ? std::optional<std::int64_t>(choices.spins) : std::nullopt;
    balanceAtStart_ = balance;
    bet_ = 0;
    bestWin_ = 0;
    featureShown_ = false;
}

void AutoSpinRun::paidSpinTaken(std::int64_t totalBet) {
    if (!running_)
        return;
    bet_ = totalBet;
    bestWin_ = 0;
    featureShown_ = false;
    if (spinsLeft_ && *spinsLeft_ > 0)
        --*spinsLeft_;
}

void AutoSpinRun::spinWon(std::int64_t credit) {
    bestWin_ = std::max(bestWin_, credit);
}

AutoSpinStop AutoSpinRun::chainEnded(const AutoSpinChoices& choices, std::int64_t balance) {
    AutoSpinStop why = AutoSpinStop::none;
    // win >= bet x times, divided rather than multiplied so that nothing overflows.
    const bool bigWin = choices.winTimes > 0 && bet_ > 0 && bestWin_ / choices.winTimes >= bet_;
    // The count drops when the spin is paid, so the last spin's whole chain has played before zero
    // is seen here.
    if (spinsLeft_ && *spinsLeft_ <= 0)
        why = AutoSpinStop::count;
    else if (fellBy(balanceAtStart_, balance, choices.lossPercent))
        why = AutoSpinStop::loss;
    else if (bigWin)
        why = AutoSpinStop::win;
    else if (choices.stopOnFeature && featureShown_)
        why = AutoSpinStop::feature;
    bestWin_ = 0;
    featureShown_ = false;
    return why;
}

void AutoSpinRun::end(AutoSpinStop why) {
    // A second end changes nothing, so the first reason stays in lastStop_.
    if (!running_)
        return;
    running_ = false;
    lastStop_ = why;
}
