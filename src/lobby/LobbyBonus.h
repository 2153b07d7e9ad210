#pragma once

#include <cstdint>
#include <string>

struct GameContext;

// The lobby's free coins: the lobby bonus, ready once every menuBonusInterval seconds of the device clock
// and larger at higher levels, which can be taken early for 4 gems; and the video free coins. Typical use:
//   each frame: text = countdownText(secondsRemaining(ctx));
//   release on "CollectFreeCoins": collectFreeCoins(ctx, level);  on "FreeCoins": videoFreeCoins(ctx);
//
// The bonus clock is menuBonusStartTime, wall-clock seconds in the record. A clock moved far forward
// makes the bonus ready, and taking it restarts the clock from that moment; a clock moved back (the
// start time lies ahead of now) brings the start time back to now, saved, so the countdown never shows
// more than one interval and no interval pays twice.
namespace LobbyBonus {

// Gems that take the bonus before it is ready; the "Speed Up!" dialog states the same number.
inline constexpr std::int64_t kEarlyGems = 4;

// min(menuBonusMax, menuBonusBase + (level - 1) * menuBonusMultiplier); level 1 and below give the base.
std::int64_t amount(int level);

// Seconds until the bonus is ready now (0 or less: ready). Moves a start time that lies ahead of now
// back to now first, saving the record.
std::int64_t secondsRemaining(GameContext& ctx);

// The countdown: printTime(remaining) while it is positive ("00:59:59"), "now!" otherwise.
std::string countdownText(std::int64_t remaining);

// Release on "CollectFreeCoins" with the lobby's level: ready, the bonus with the "Free Coins Awarded!"
// dialog (its "Play Now!" shows an interstitial); not ready, the "Speed Up!" dialog, offering the bonus
// for 4 gems or, with fewer, the gem shop. Nothing is charged or paid until the player answers.
void collectFreeCoins(GameContext& ctx, int level);

// Credits amount(level) with the coin count-up, taking gems (the early bonus's price, or 0) and
// restarting the bonus clock from now in the save that makes the coins owed. False, with nothing
// changed, when gems are short.
bool award(GameContext& ctx, int level, std::int64_t gems = 0);

// Release on "FreeCoins": on a device, reports the bonus and requests the rewarded video (paid by the ads
// module when watched to the end); in the development simulator, pays the video reward at once.
void videoFreeCoins(GameContext& ctx);

}  // namespace LobbyBonus
