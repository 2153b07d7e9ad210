#pragma once

#include <array>

#include "services/ShopCatalogue.h"

struct GameContext;
class Button;
class Group;
class Image;
class Rect;

// The display objects of a shop, built from back to front over the shop picture, which draws the
// packages and the way to the other shop: the dim layer, the picture, "Back" and "Buy", seven
// invisible row areas with their selection markers, the link area, and (coin shop only) the buy-ad
// layer, hidden with its two buttons disabled. Nothing here has a touch handler yet.
struct ShopScreen {
    Rect* dim = nullptr;  // the 30 % dim over the whole screen, behind everything
    Button* back = nullptr;
    Button* buy = nullptr;
    std::array<Rect*, 7> rows{};      // touch ids "row.1" ... "row.7"
    std::array<Image*, 7> markers{};  // all hidden
    Rect* link = nullptr;             // touch id "link"
    Group* buyAdLayer = nullptr;      // null in the gem shop
    Button* buyAd = nullptr;
    Button* exitAd = nullptr;
};

// Builds the screen of the kind's shop into view, laid out on the context's board frame.
ShopScreen buildShopScreen(GameContext& ctx, Group& view, ShopKind kind);
