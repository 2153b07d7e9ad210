#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalVariable.h"
#include "platform/Geometry.h"

struct GameSettings;
struct OverlayParams;

// The four celebrations a board opens after a spin.
enum class Celebration { freeSpin, freeSpinTotalWin, levelClear, megaWin };

// A shadowed text: a RouletteBlack copy at location + shadow first, then the coloured text.
struct CelebrationText {
    double fontSize;
    Colour colour;
    Point location;  // design units from the screen centre
    Point shadow;    // offset of the shadow, design units
    double room;     // design units across the plate it is drawn on: a longer text shrinks to it
};

// A word of a celebration's title, written live over its picture (which keeps only its art) so that
// it stays sharp at every screen size: a shadowed text as above, its string fixed.
struct CelebrationTitle {
    std::string_view words;
    CelebrationText look;
};

// Everything that tells one celebration from another, as data: the picture, the texts, the bursts
// and the times. A celebration takes no input: it closes by itself closeAfterMs after it is fully
// shown.
struct CelebrationLook {
    std::string_view scene;
    std::string_view picture;              // at (xScale, yScale)
    Point pictureLocation;                 // design units from the screen centre
    std::vector<CelebrationTitle> titles;  // under the texts
    std::vector<CelebrationText> texts;    // bottom to top
    int burstGrid;                         // n of the n x n bursts; 0: none
    double burstSpanMs;                    // the bursts' starts are spread over this time from the build...
    int burstFirstStep;                    // ...copy 1 waiting this many steps of it
    double closeAfterMs;                   // from fully shown
    bool reportsLevelUp;  // logLevelUp when fully shown, and the interstitial at interstitialAfterMs
    double interstitialAfterMs;
};

// The interstitial's placement label of the level-up path.
inline constexpr std::string_view kLevelUpAdLabel = "LevelUp";

// The big-win burst sheet: 20 frames of 192 x 192 pixels, one 800 ms pass, played once.
struct BurstSheet {
    static constexpr std::string_view file = "assets/graphics/bigWinSprite.png";
    static constexpr int frameSize = 192;
    static constexpr int numFrames = 20;
    static constexpr double passMs = 800;
    static constexpr double scale = 1.6;  // times mScale on both axes
};

// The look of a celebration.
const CelebrationLook& celebrationLook(Celebration which);

// The strings of the look's texts, in its order, for the parameters it was opened with and the
// player record (the level-clear overlay works out the level from totalScore).
std::vector<std::string> celebrationStrings(Celebration which, const OverlayParams& params,
                                            const GameSettings& record);
