#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Renderer.h"
#include "services/ShopCatalogue.h"

class Group;
struct GameContext;

// The words of a shop, written live in the game's font over the shop picture (which keeps only its
// panel, tabs, rows, badges and price tags), so they stay sharp at every screen size and density:
// the title, the two tabs, and each package row's amount, name, badge and price. Places and sizes are
// design units from the screen centre, where the picture's rows and tags are drawn.
namespace ShopWords {

// A word's look: its size, colour, the room it may take, and a shadow drop (0: none).
struct Look {
    double fontSize;
    Rgba colour;
    double room;
    double shadowDrop;
};

inline constexpr Rgba kGold{1, 0.84, 0.3, 1};
inline constexpr Rgba kDarkBrown{0.23, 0.1, 0, 1};
inline constexpr Rgba kLilac{0.91, 0.82, 1, 1};
inline constexpr Rgba kPaleLilac{0.91, 0.86, 0.97, 1};
inline constexpr Rgba kWhite{1, 1, 1, 1};

inline constexpr Point kTitleAt{0, -128};
inline constexpr Look kTitle{30, kGold, 300, 2};
// The tabs' words stand right of their icons; the open shop's tab is gold, its word dark.
inline constexpr double kTabY = -90, kCoinsTabX = -136, kGemsTabX = 152;
inline constexpr Look kOpenTab{18, kDarkBrown, 110, 0};
inline constexpr Look kOtherTab{18, kPaleLilac, 110, 1};

// A row's words, on its centre line: the amount from its left end, the rest centred.
inline constexpr double kAmountX = -222, kNameX = 70, kBadgeX = 154, kPriceX = 232;
inline constexpr Look kAmount{17, kGold, 250, 1};
inline constexpr Look kName{10, kLilac, 74, 0};
inline constexpr Look kBadge{9, kWhite, 76, 0};
inline constexpr Look kPrice{10.5, kWhite, 46, 0};

// The packages' short names, largest first, and the badges of rows 1 and 4.
inline constexpr std::array<std::string_view, 7> kNames = {"SUPER MEGA", "MEGA",  "PRO", "DELUXE",
                                                           "ADVANCED",   "LARGE", "MINI"};
inline constexpr std::string_view kBestValue = "BEST VALUE";
inline constexpr std::string_view kPopular = "POPULAR";

// The buy-ad offer's words, centred down the middle of its picture (which fills the frame).
inline constexpr Rgba kRibbonShadow{0.42, 0, 0.06, 1};
inline constexpr Rgba kButtonShadow{0.04, 0.23, 0.06, 1};
inline constexpr Rgba kNoteColour{0.94, 0.88, 1, 1};
inline constexpr double kOfferHeadY = -128, kOfferAmountY = -30, kOfferCoinsY = 20, kOfferPriceY = 86,
                        kOfferNoteY = 148;
inline constexpr Look kOfferHead{40, kWhite, 420, 2.5};
inline constexpr Look kOfferAmount{62, kGold, 560, 3};
inline constexpr Look kOfferCoins{36, kGold, 300, 2};
inline constexpr Look kOfferPrice{34, kWhite, 220, 2};
inline constexpr Look kOfferNote{13, kNoteColour, 300, 0};
inline constexpr std::size_t kOfferPackage = 4;  // the package the offer sells, from the largest

// The centre line of row (1 to 7), design units below the screen centre.
constexpr double rowY(int row) {
    return 45 * (-1.38 + 0.64 * (row - 1));
}

// Writes the kind's shop words into view at the frame's scale.
void write(GameContext& ctx, Group& view, ShopKind kind);
// Writes the buy-ad offer's words into layer, over its picture, at the frame's scale.
void writeOffer(GameContext& ctx, Group& layer);

}  // namespace ShopWords
