#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Everything that tells the boards apart besides their model and layout: timing, sounds, labels and
// the feature's name, read from the board file's "look" (or derived from its key) when first asked for.
struct BoardData {
    int number;           // the board's registry number
    std::string feature;  // the grid feature's plug-in name: "sweep", "fireColumn", ..., "none"
    SpinTiming timing;    // initial values of the spin timing record
    std::string spinBackgroundSound;
    std::string openingSound;
    bool stopsEffectsAtSpinStart;     // Canyon stops channel 2 when a spin starts
    bool playsWinSizeSound;           // Canyon: one sound by win size; the others sound each line shown
    std::string videoLabel;           // label of the rewarded video request: "Scene<Key>Video"
    std::string freeCoinsLabel;       // label of the interstitial after the free-coin alert
    std::vector<std::string> sounds;  // every sound the board loads when entered

    const BoardModel& model() const { return boardByNumber(number); }
    // The board's scene name and its paytable overlay, both from its registry row.
    std::string_view sceneName() const { return model().sceneName; }
    std::string_view paytableScene() const { return boardIdentity(number).infoSceneName; }
};

// The data of a loaded board, read from its file's "look" on first use; throws BoardRefused
// (slots/BoardFields.h) naming the file and field for a look that breaks a rule.
const BoardData& boardData(const BoardModel& board);

// A sound of the shared sound folder by its file name, "openSound.wav" -> "assets/sound/openSound.wav".
std::string boardSoundPath(std::string_view file);

// The overlay options a board hands to every celebration, shop and options overlay it opens: a
// 150 ms zoom-out-then-in, modal, with the parameter record at its initial values (a board with a
// bonus symbol, Jungle, adds the mini-game parameters).
OverlayOptions initialOverlayOptions(const BoardModel& board);

// The options of the paytable overlay: a 50 ms zoom-out-then-in, modal, no parameters.
OverlayOptions paytableOverlayOptions();
