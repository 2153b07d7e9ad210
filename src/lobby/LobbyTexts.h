#pragma once

#include <string_view>

#include "app/SceneNames.h"

// Every text the lobby and its menus show or send, side by side so they read as one table. Messages
// that carry numbers are built from their parts where they are used.
namespace LobbyTexts {

// Unlocking a world: "Unlock at Level " + stageUnlock + kUnlockOr + gemNumberToUnlock + one of the ends.
inline constexpr std::string_view kUnlockTitle = "Unlock New World";
inline constexpr std::string_view kUnlockAt = "Unlock at Level ";
inline constexpr std::string_view kUnlockOr = "  OR  Access now for ";
inline constexpr std::string_view kUnlockEnd = " gems!";
inline constexpr std::string_view kUnlockEndShort = " gems! Get more gems right now!";
inline constexpr std::string_view kUnlockNow = "UNLOCK NOW";
inline constexpr std::string_view kUnlockLater = "UNLOCK LATER";
inline constexpr std::string_view kGetMoreNow = "GET MORE NOW";

// A world whose pictures could not be fetched (no network, and never opened online before).
inline constexpr std::string_view kOfflineTitle = "No Connection";
inline constexpr std::string_view kOfflineMessage =
    "This world is fetched the first time it is played. Connect to the internet and try again!";
inline constexpr std::string_view kOfflineOk = "OK";

// The lobby bonus: "Congratulations! You just received " + comma(A) + kAwardedEnd.
inline constexpr std::string_view kAwardedTitle = "Free Coins Awarded!";
inline constexpr std::string_view kAwardedStart = "Congratulations! You just received ";
inline constexpr std::string_view kAwardedEnd =
    " free coins! Continue playing, and get higher free coin amounts as you reach higher levels!";
inline constexpr std::string_view kPlayNow = "Play Now!";
inline constexpr std::string_view kSpeedUpTitle = "Speed Up!";
inline constexpr std::string_view kSpeedUpShort = "Get more gems to win more free coins right now!";
inline constexpr std::string_view kSpeedUpOffer = "Use 4 gems to win more free coins right now!";
inline constexpr std::string_view kGetGems = "Get Gems";
inline constexpr std::string_view kNextTime = "Next Time";
inline constexpr std::string_view kUseGems = "Use Gems";
inline constexpr std::string_view kCountdownReady = "now!";

// The options screen's mails.
inline constexpr std::string_view kFriendSubject = "Play Slots Canyon Casino now!";
inline constexpr std::string_view kFriendBody = "Play Slots Canyon Casino now! ";  // the rate link follows
inline constexpr std::string_view kMailingSubject = "Join Slots Canyon Casino Mailing List";
inline constexpr std::string_view kMailingBody = "Please add me to the mailing list.";

// Analytics names and placement labels of the lobby.
inline constexpr std::string_view kBonusReady = "MenuFreeCoins";
inline constexpr std::string_view kBonusUseGem = "MenuFreeCoinsUseGem";
inline constexpr std::string_view kBonusFromAd = "MenuFreeCoinsFromAd";
inline constexpr std::string_view kLabelCollect = "CollectFreeCoins";
inline constexpr std::string_view kLabelFreeCoins = "MenuFreeCoins";
inline constexpr std::string_view kLabelComingSoon = "MenuComingSoon";
inline constexpr std::string_view kLabelMoreGames = "MenuMoreGames";
inline constexpr std::string_view kLabelBootup = "Bootup";
inline constexpr std::string_view kPageInterstitial = "MenuInterstitial";
inline constexpr std::string_view kPageMoreGames = "MenuMoreGames";
inline constexpr std::string_view kPageNextWorld = "MenuNextWorld";
inline constexpr std::string_view kPageBuyAdStar = "MenuBuyAdStar";
inline constexpr std::string_view kUseGemSuffix = "UseGem";
inline constexpr std::string_view kCrossPromotePrefix = "Game";

}  // namespace LobbyTexts

// The scenes the lobby and its menus open, by the names every request uses.
namespace LobbyScenes {
inline constexpr std::string_view kMenu = SceneName::menu;
inline constexpr std::string_view kBuyCoins = SceneName::buyCoins;
inline constexpr std::string_view kBuyGems = SceneName::buyGems;
inline constexpr std::string_view kOption = SceneName::option;
inline constexpr std::string_view kComingSoon = "ComingSoon";  // a tile's name, not a scene
}  // namespace LobbyScenes
