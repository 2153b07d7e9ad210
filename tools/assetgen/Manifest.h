#pragma once

// Every asset file the game loads, with its geometry. The generator draws exactly these files and
// the asset tests check them, so this table is the one place where a file's size is decided.
//
// Sheet layout: a sheet holds `frames` frames of frameWidth x frameHeight pixels, laid out left to
// right, then top to bottom, `columns` frames per row, with no padding. Every sheet fills its last
// row, so the picture is frameWidth x columns wide and frameHeight x (frames / columns) high, and a
// reader can also find the column count as picture width / frame width. A single picture is a sheet
// of one frame.

#include <array>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct BoardFile;

namespace assetgen {

// One picture or sprite sheet, by its path below the asset root.
struct PictureEntry {
    std::string_view path;
    int frameWidth;
    int frameHeight;
    int frames;
    int columns;

    int rows() const { return (frames + columns - 1) / columns; }
    int width() const { return frameWidth * columns; }
    int height() const { return frameHeight * rows(); }
};

// Every sound: 16-bit PCM, mono, at kSampleRate; lengths are multiples of 10 ms so that the sample
// count is whole. A loop is written so that its last sample runs into its first without a click.
struct SoundEntry {
    std::string_view path;
    int milliseconds;
    bool loop;

    long samples() const;
};

inline constexpr int kSampleRate = 44100;
inline long SoundEntry::samples() const {
    return static_cast<long>(milliseconds) * kSampleRate / 1000;
}

// The font the game knows as "Caribbean", copied from a system font at build time.
inline constexpr std::string_view kFontFile = "Caribbean.ttf";
// A list of every file with its geometry, written next to the assets for other tools.
inline constexpr std::string_view kManifestFile = "assets/manifest.json";

// The board backgrounds reach this many design units past each side of the 640 x 360 frame, more
// than the screen shake moves them (5 across, 3 down), so that a shake never shows their edge.
inline constexpr int kShakeMarginX = 8;
inline constexpr int kShakeMarginY = 6;
inline constexpr int kBoardBackgroundWidth = 640 + 2 * kShakeMarginX;
inline constexpr int kBoardBackgroundHeight = 360 + 2 * kShakeMarginY;

// Sizes not fixed by the design are chosen for the place and scale the screens show them at (one
// picture pixel per design unit at full scale; buttons shown at half scale are drawn at twice their
// on-screen size).
// The pictures no board owns, before the boards' lobby tiles.
inline constexpr std::array kSharedPictures = std::to_array<PictureEntry>({
    // Launch picture (portrait; the loading page turns it into landscape).
    {"Default@2x.png", 640, 960, 1, 1},

    // Shared board pictures: frame, HUD, buttons (half scale), markers and the boost panel.
    {"assets/graphics/backgroundFrame.png", 640, 360, 1, 1},
    {"assets/graphics/frameTopBar.png", 4, 26, 1, 1},
    {"assets/graphics/frameBottomBar.png", 4, 45, 1, 1},
    {"assets/graphics/totalBetPlate.png", 100, 40, 1, 1},
    {"assets/graphics/lastWinPlate.png", 128, 40, 1, 1},
    {"assets/graphics/border.png", 96, 96, 30, 6},
    {"assets/graphics/bigWinSprite.png", 192, 192, 20, 5},
    {"assets/graphics/coinsBorder.png", 164, 22, 1, 1},
    {"assets/graphics/gemsBorder.png", 108, 22, 1, 1},
    {"assets/graphics/coin.png", 40, 40, 1, 1},
    {"assets/graphics/gem.png", 40, 40, 1, 1},
    {"assets/graphics/star.png", 48, 48, 1, 1},
    {"assets/graphics/flyingStar.png", 20, 20, 1, 1},
    {"assets/graphics/levelBarBackground.png", 110, 14, 1, 1},
    {"assets/graphics/levelBar.png", 110, 14, 1, 1},
    {"assets/graphics/levelBarFrame.png", 110, 14, 1, 1},
    {"assets/graphics/totalBet.png", 140, 28, 1, 1},
    {"assets/graphics/lastWin.png", 140, 28, 1, 1},
    {"assets/graphics/boost.png", 128, 128, 1, 1},
    {"assets/graphics/boostClick.png", 128, 128, 1, 1},
    {"assets/graphics/spin.png", 144, 144, 1, 1},
    {"assets/graphics/spinClick.png", 144, 144, 1, 1},
    {"assets/graphics/spinAuto.png", 144, 144, 1, 1},
    {"assets/graphics/spinFree.png", 144, 144, 1, 1},
    {"assets/graphics/buy.png", 72, 40, 1, 1},
    {"assets/graphics/buyClick.png", 72, 40, 1, 1},
    {"assets/graphics/option.png", 80, 44, 1, 1},
    {"assets/graphics/optionClick.png", 80, 44, 1, 1},
    {"assets/graphics/menu.png", 80, 44, 1, 1},
    {"assets/graphics/menuClick.png", 80, 44, 1, 1},
    {"assets/graphics/freeCoins.png", 168, 120, 1, 1},
    {"assets/graphics/freeCoinsClick.png", 168, 120, 1, 1},
    {"assets/graphics/betPlus.png", 64, 64, 1, 1},
    {"assets/graphics/betPlusClick.png", 64, 64, 1, 1},
    {"assets/graphics/betMinus.png", 64, 64, 1, 1},
    {"assets/graphics/betMinusClick.png", 64, 64, 1, 1},
    {"assets/graphics/payTable.png", 120, 60, 1, 1},
    {"assets/graphics/payTableClick.png", 120, 60, 1, 1},
    {"assets/graphics/vungle.png", 168, 112, 1, 1},
    {"assets/graphics/vungleClick.png", 168, 112, 1, 1},
    {"assets/graphics/boostBackground.png", 100, 230, 1, 1},
    {"assets/graphics/boostBuy.png", 160, 52, 1, 1},
    {"assets/graphics/boostBuyClick.png", 160, 52, 1, 1},
    {"assets/graphics/boost2.png", 160, 60, 1, 1},
    {"assets/graphics/boost3.png", 160, 60, 1, 1},
    {"assets/graphics/boost4.png", 160, 60, 1, 1},
    {"assets/graphics/boost5.png", 160, 60, 1, 1},
    {"assets/graphics/boost2Click.png", 160, 60, 1, 1},
    {"assets/graphics/boost3Click.png", 160, 60, 1, 1},
    {"assets/graphics/boost4Click.png", 160, 60, 1, 1},
    {"assets/graphics/boost5Click.png", 160, 60, 1, 1},
    {"assets/graphics/boostCircle2.png", 64, 64, 1, 1},
    {"assets/graphics/boostCircle3.png", 64, 64, 1, 1},
    {"assets/graphics/boostCircle4.png", 64, 64, 1, 1},
    {"assets/graphics/boostCircle5.png", 64, 64, 1, 1},

    // Overlay screens: options, paging buttons (at mScale), shops, celebrations.
    {"assets/graphics/optionsBackground.png", 320, 240, 1, 1},
    {"assets/graphics/historyBackground.png", 600, 340, 1, 1},
    {"assets/graphics/history.png", 150, 96, 1, 1},
    {"assets/graphics/historyClick.png", 150, 96, 1, 1},
    {"assets/graphics/close.png", 32, 32, 1, 1},
    {"assets/graphics/closeClick.png", 32, 32, 1, 1},
    {"assets/graphics/next.png", 32, 48, 1, 1},
    {"assets/graphics/nextClick.png", 32, 48, 1, 1},
    {"assets/graphics/back.png", 32, 48, 1, 1},
    {"assets/graphics/backClick.png", 32, 48, 1, 1},
    {"assets/graphics/on.png", 128, 56, 1, 1},
    {"assets/graphics/off.png", 128, 56, 1, 1},
    {"assets/graphics/rate.png", 128, 56, 1, 1},
    {"assets/graphics/rateClick.png", 128, 56, 1, 1},
    {"assets/graphics/mail.png", 128, 56, 1, 1},
    {"assets/graphics/mailClick.png", 128, 56, 1, 1},
    // The More page: its panel (one pixel per design unit), its way in and its buttons (half scale).
    {"assets/graphics/moreBackground.png", 420, 300, 1, 1},
    {"assets/graphics/more.png", 128, 48, 1, 1},
    {"assets/graphics/moreClick.png", 128, 48, 1, 1},
    {"assets/graphics/moreHistory.png", 128, 56, 1, 1},
    {"assets/graphics/moreHistoryClick.png", 128, 56, 1, 1},
    {"assets/graphics/fitKeep.png", 176, 48, 1, 1},
    {"assets/graphics/fitKeepLit.png", 176, 48, 1, 1},
    {"assets/graphics/fitStretch.png", 176, 48, 1, 1},
    {"assets/graphics/fitStretchLit.png", 176, 48, 1, 1},
    {"assets/graphics/reminderOff.png", 88, 48, 1, 1},
    {"assets/graphics/reminderOffLit.png", 88, 48, 1, 1},
    {"assets/graphics/reminder30.png", 88, 48, 1, 1},
    {"assets/graphics/reminder30Lit.png", 88, 48, 1, 1},
    {"assets/graphics/reminder60.png", 88, 48, 1, 1},
    {"assets/graphics/reminder60Lit.png", 88, 48, 1, 1},
    {"assets/graphics/reminder120.png", 88, 48, 1, 1},
    {"assets/graphics/reminder120Lit.png", 88, 48, 1, 1},
    {"assets/graphics/buyCoins.png", 600, 330, 1, 1},
    {"assets/graphics/buyGems.png", 600, 330, 1, 1},
    {"assets/graphics/buyNow.png", 120, 36, 1, 1},
    {"assets/graphics/buyNowClick.png", 120, 36, 1, 1},
    {"assets/graphics/advertisementBuy.png", 640, 360, 1, 1},
    {"assets/graphics/freeSpins.png", 520, 220, 1, 1},
    {"assets/graphics/freeSpinsWon.png", 520, 220, 1, 1},
    {"assets/graphics/unlock.png", 480, 260, 1, 1},
    {"assets/graphics/megaWin.png", 560, 240, 1, 1},
    {"assets/graphics/bonusGame.png", 800, 300, 1, 1},

    // Lobby.
    {"assets/menupage/background.png", 900, 360, 1, 1},
    {"assets/menupage/lobbyFrame.png", 640, 360, 1, 1},
    {"assets/menupage/lobbyTopBar.png", 4, 30, 1, 1},
    {"assets/menupage/lobbyBottomBar.png", 4, 46, 1, 1},
});

// A board's lobby tile, "assets/menupage/<key>.png".
inline constexpr PictureEntry kLobbyTile = {"", 300, 460, 1, 1};

// The lobby's pictures after the boards' tiles.
inline constexpr std::array kLobbyControls = std::to_array<PictureEntry>({
    {"assets/menupage/comingSoon.png", 300, 460, 1, 1},
    {"assets/menupage/newGame.png", 195, 279, 9, 3},
    {"assets/menupage/snow.png", 56, 56, 1, 1},  // shown up to 28 units wide: 56 px at 1280 x 720
    {"assets/menupage/lobbyStar.png", 56, 56, 1, 1},
    {"assets/menupage/lobbyStarClick.png", 56, 56, 1, 1},
    {"assets/menupage/lobbyBuyCoins.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyBuyCoinsClick.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyFreeCoins.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyFreeCoinsClick.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyCollectFreeCoins.png", 240, 80, 1, 1},
    {"assets/menupage/lobbyCollectFreeCoinsClick.png", 240, 80, 1, 1},
    {"assets/menupage/lobbyNextWorld.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyNextWorldClick.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyMoreGames.png", 220, 72, 1, 1},
    {"assets/menupage/lobbyMoreGamesClick.png", 220, 72, 1, 1},

});

// An art folder's recipe: its files, by name inside "assets/<folder>/", with their geometry. Each
// file's drawer is registered under its full path.
inline constexpr std::array kCanyonArt = std::to_array<PictureEntry>({
    {"background.png", kBoardBackgroundWidth, kBoardBackgroundHeight, 1, 1},
    {"slotGraphics.png", 170, 144, 42, 7},
    {"superBackImage.png", 360, 144, 1, 1},
    {"superSpinSprite.png", 32, 32, 64, 8},
    {"superImage.png", 760, 360, 1, 1},
    {"paytable1.png", 600, 340, 1, 1},
    {"paytable2.png", 600, 340, 1, 1},
    {"paytable3.png", 600, 340, 1, 1},
});
inline constexpr std::array kDeerArt = std::to_array<PictureEntry>({
    {"background.png", kBoardBackgroundWidth, kBoardBackgroundHeight, 1, 1},
    {"slotGraphics.png", 171, 171, 10, 5},
    {"fireImage.png", 171, 171, 1, 1},
    {"wildImage.png", 171, 171, 1, 1},
    {"fireStackImage.png", 177, 577, 1, 1},
    {"superSpinSprite.png", 636, 315, 30, 6},
    {"paytable1.png", 600, 340, 1, 1},
    {"paytable2.png", 600, 340, 1, 1},
    {"paytable3.png", 600, 340, 1, 1},
});
inline constexpr std::array kJungleArt = std::to_array<PictureEntry>({
    {"background.png", kBoardBackgroundWidth, kBoardBackgroundHeight, 1, 1},
    {"slotGraphics.png", 170, 144, 12, 4},
    {"sprite.png", 80, 160, 25, 5},
    {"wildRotate.png", 215, 267, 14, 7},
    {"wildHeader.png", 200, 60, 1, 1},
    {"wildSprite.png", 96, 96, 20, 5},
    {"bonus.png", 208, 140, 1, 1},
    {"bonusOpen.png", 208, 140, 1, 1},
    {"bonus1.png", 600, 72, 1, 1},
    {"bonus2.png", 520, 48, 1, 1},
    {"bonus3.png", 320, 44, 1, 1},
    {"bonus4.png", 340, 44, 1, 1},
    {"bonusSprite.png", 96, 96, 40, 8},
    {"paytable1.png", 600, 340, 1, 1},
    {"paytable2.png", 600, 340, 1, 1},
    {"paytable3.png", 600, 340, 1, 1},
});

// The art folders the generator can draw, by name.
struct ArtRecipe {
    std::string_view folder;
    std::span<const PictureEntry> files;
};
inline constexpr std::array kArtRecipes = std::to_array<ArtRecipe>({
    {"canyon", kCanyonArt},
    {"deer", kDeerArt},
    {"jungle", kJungleArt},
});

// Every picture the game loads for a set of boards: the shared ones, each board's lobby tile and
// its art folder's files, in that order; paths point into paths.
struct PictureList {
    std::deque<std::string> paths;
    std::vector<PictureEntry> pictures;
    std::string refusal;  // one line, "<file>: <field>: <rule>"; empty when every board has its art
};

// The pictures for boards: a board that borrows another's art ("look.art") adds none; a board whose
// own art folder has no recipe is refused (the first such board).
PictureList picturesFor(const std::deque<BoardFile>& boards);

// The pictures for the loaded boards (boardFiles()); exits as boardFiles() does on a refused folder.
PictureList shippedPictures();

inline constexpr std::array kSounds = std::to_array<SoundEntry>({
    {"assets/sound/openSound.wav", 900, false},
    {"assets/sound/openSoundJungle.wav", 1200, false},
    {"assets/sound/spinBackgroundSound.wav", 3500, false},
    {"assets/sound/spinBackgroundSoundJungle.wav", 4200, false},
    {"assets/sound/winLineSound.wav", 300, false},
    {"assets/sound/winBigSound.wav", 1600, false},
    {"assets/sound/winHugeSound.wav", 2600, false},
    {"assets/sound/megaWinSound.wav", 3000, false},
    {"assets/sound/superSpinBackSoundCanyon.wav", 1300, false},
    {"assets/sound/wildSoundJungle.wav", 1000, false},
    {"assets/sound/superSpinSoundJungle.wav", 800, false},
    // Loops: whole bars of music, 8 bars of 4 beats at 150 and at 100 beats per minute.
    {"assets/sound/freespinSound.wav", 12800, true},
    {"assets/sound/menubackground.wav", 19200, true},
});

}  // namespace assetgen
