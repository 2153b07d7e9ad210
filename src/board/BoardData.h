#pragma once

#include <span>
#include <string_view>

#include "app/SceneNames.h"
#include "board/SpinTiming.h"
#include "bonus/OverlayParams.h"
#include "platform/SceneNavigator.h"
#include "slots/BoardModel.h"

// Sound files the boards play; each board's own ones are named in its BoardData.
namespace BoardSound {
inline constexpr std::string_view spinBackground = "assets/sound/spinBackgroundSound.wav";
inline constexpr std::string_view spinBackgroundJungle = "assets/sound/spinBackgroundSoundJungle.wav";
inline constexpr std::string_view freespin = "assets/sound/freespinSound.wav";
inline constexpr std::string_view winLine = "assets/sound/winLineSound.wav";
inline constexpr std::string_view megaWin = "assets/sound/megaWinSound.wav";
inline constexpr std::string_view open = "assets/sound/openSound.wav";
inline constexpr std::string_view openJungle = "assets/sound/openSoundJungle.wav";
inline constexpr std::string_view winBig = "assets/sound/winBigSound.wav";
inline constexpr std::string_view winHuge = "assets/sound/winHugeSound.wav";
inline constexpr std::string_view superSpinBackCanyon = "assets/sound/superSpinBackSoundCanyon.wav";
inline constexpr std::string_view wildJungle = "assets/sound/wildSoundJungle.wav";
inline constexpr std::string_view superSpinJungle = "assets/sound/superSpinSoundJungle.wav";
}  // namespace BoardSound

// Scenes a board opens or goes to.
namespace BoardScene {
inline constexpr std::string_view freeSpin = BonusScene::freeSpin;
inline constexpr std::string_view freeSpinTotalWin = BonusScene::freeSpinTotalWin;
inline constexpr std::string_view levelClear = BonusScene::levelClear;
inline constexpr std::string_view megaWin = BonusScene::megaWin;
inline constexpr std::string_view miniJungle = BonusScene::miniJungle;
inline constexpr std::string_view buyCoins = SceneName::buyCoins;
inline constexpr std::string_view buyGems = SceneName::buyGems;
inline constexpr std::string_view option = SceneName::option;
inline constexpr std::string_view menu = SceneName::menu;
}  // namespace BoardScene

// The one feature a board has beyond lines, scatters and free spins.
enum class BoardFeatureKind { Sweep, SuperSpin, ExpandingWild };

// Everything that tells the boards apart besides their model and layout: timing, sounds, labels, feature.
struct BoardData {
    int number;  // the board's registry number: set when the row is registered
    BoardFeatureKind feature;
    SpinTiming timing;  // initial values of the spin timing record
    std::string_view spinBackgroundSound;
    std::string_view openingSound;
    bool stopsEffectsAtSpinStart;     // Canyon stops channel 2 when a spin starts
    bool playsWinSizeSound;           // Canyon: one sound by win size; the others sound each line shown
    std::string_view videoLabel;      // label of the rewarded video request
    std::string_view freeCoinsLabel;  // label of the interstitial after the free-coin alert
    std::span<const std::string_view> sounds;  // every sound the board loads when entered

    const BoardModel& model() const { return boardByNumber(number); }
    // The board's scene name and its paytable overlay, both from its registry row.
    std::string_view sceneName() const { return model().sceneName; }
    std::string_view paytableScene() const { return boardIdentity(number).infoSceneName; }
};

// The data of a board that has a screen (registerBoardView adds one).
const BoardData& boardData(const BoardModel& board);
const BoardData& boardData(BoardId id);

// Adds the data row of a board registered in src/slots; its number is the model's.
const BoardData& addBoardData(const BoardModel& board, BoardData data);

// True when a board has a data row, and so a screen.
bool hasBoardData(const BoardModel& board);

// The overlay options a board hands to every celebration, shop and options overlay it opens: a
// 150 ms zoom-out-then-in, modal, with the parameter record at its initial values (a board with a
// bonus symbol, Jungle, adds the mini-game parameters).
OverlayOptions initialOverlayOptions(const BoardModel& board);

// The options of the paytable overlay: a 50 ms zoom-out-then-in, modal, no parameters.
OverlayOptions paytableOverlayOptions();
