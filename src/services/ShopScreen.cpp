/*
 * Builds the picture, touch areas, markers and buttons of a shop and returns pointers to those the
 * scene works with. Places come from one table of fractions of the board's size, shared by both
 * shops; the art, the side of the link and the extra buy-ad layer depend on the kind. No handlers
 * are attached here. The markers and the buy-ad layer start hidden, and the scene reveals what it
 * needs.
 */
#include "services/ShopScreen.h"

#include <string>

#include "app/GameContext.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "services/ShopWords.h"
#include "ui/ButtonCaptions.h"
#include "ui/UtilityImage.h"

namespace {

constexpr double kW = GlobalVariable::boardBackgroundWidth;
constexpr double kH = GlobalVariable::boardBackgroundHeight;

// Positions in design units from the screen centre; sizes in design units before xScale and yScale.
struct ShopLayout {
    double pictureY = kH * 0.2 / 8;
    Point back{kW * 3.55 / 8, -kH * 3.1 / 8};  // the picture's top right corner, clear of the title
    Point buy{0, kH * 3.3 / 8};                // under the last row
    // In units of kW / 8 or kH / 8, rowLeft is minus half of rowWidth (3.25 of 6.5), which centres
    // the rows. Row centres lie 0.64 apart and a row is 0.53 high, leaving a gap of 0.11 so that
    // neighbouring touch areas do not overlap. Row 1 is centred at -1.38, row 4 at 0.54 and row 7
    // at 2.46. Changing the height or the step must keep that gap.
    double rowWidth = kW * 6.5 / 8;
    double rowHeight = kH * 0.53 / 8;
    double rowLeft = -kW * 3.25 / 8;
    double linkWidth = kW * 3.8 / 8;
    double linkHeight = kH * 0.53 / 8;
    // The link ends at -2 + 0.265 = -1.735 and row 1 begins at -1.38 - 0.265 = -1.645, so the two
    // touch areas stay apart.
    double linkY = -kH * 2 / 8;
    double linkX = kW * 1.9 / 8;  // right of the centre in the coin shop, left of it in the gem shop
    Point exitAd{kW * 3.7 / 8, -kH * 3.45 / 8};

    // The vertical centre of row (1 to 7).
    double rowY(int row) const { return kH * (-1.38 + 0.64 * (row - 1)) / 8; }
};
constexpr ShopLayout kLayout;

struct ShopArt {
    const char* picture;
    const char* marker;
};
constexpr ShopArt kCoinArt{"assets/graphics/buyCoins.png", "assets/graphics/coin.png"};
constexpr ShopArt kGemArt{"assets/graphics/buyGems.png", "assets/graphics/gem.png"};

Rect* area(GameContext& ctx, Group& view, double width, double height, Point location, std::string align,
           std::string id) {
    UtilityImage::Property p;
    p.width = width;
    p.height = height;
    p.scale = {ctx.globals.xScale, ctx.globals.yScale};
    p.location = location;
    p.align = std::move(align);
    p.color = GlobalVariable::RouletteTransparent;
    p.id = std::move(id);
    return UtilityImage::createRect(ctx, view, p);
}

// A fill over the whole screen, whatever the frame's fit.
Rect* fullScreen(GameContext& ctx, Group& view, double alpha) {
    const GlobalVariable& g = ctx.globals;
    // area() applies xScale and yScale, so the view's size is divided by them first: a view 800
    // wide at xScale 2 asks for 400 and covers 800.
    Rect* rect = area(ctx, view, g.viewWidth / g.xScale, g.viewHeight / g.yScale, {0, 0}, "center", " ");
    rect->fill = {0, 0, 0, alpha};
    return rect;
}

Button* button(GameContext& ctx, Group& view, const char* normal, const char* pressed, const char* id,
               Point location, Point scale) {
    Button* b = view.newButton(normal, pressed, id);
    // The normal picture's path is the key. A picture without an entry gets no caption.
    if (const ButtonCaptions::Entry* words = ButtonCaptions::find(normal)) {
        ButtonCaption caption;
        caption.text = std::string(words->text);
        caption.fontSize = words->fontSize;
        caption.centre = {words->x, words->y};
        caption.room = words->room;
        b->setCaption(caption);
    }
    const Point at = UtilityImage::screenPosition(ctx, location);
    b->x = at.x;
    b->y = at.y;
    b->xScale = scale.x;
    b->yScale = scale.y;
    return b;
}

}  // namespace

ShopScreen buildShopScreen(GameContext& ctx, Group& view, ShopKind kind) {
    const GlobalVariable& g = ctx.globals;
    const ShopArt& art = kind == ShopKind::coins ? kCoinArt : kGemArt;
    // stretched follows the two axes separately, as the shop picture does; kept uses one factor
    // for both, so those buttons hold their proportions.
    const Point stretched{g.xScale, g.yScale}, kept{g.mScale, g.mScale};
    ShopScreen s;

    s.dim = fullScreen(ctx, view, 0.3);

    UtilityImage::Property picture;
    picture.file = std::string(art.picture);
    picture.scale = stretched;
    picture.location = Point{0, kLayout.pictureY};
    UtilityImage::createImage(ctx, view, picture);
    ShopWords::write(ctx, view, kind);

    s.back = button(ctx, view, "assets/graphics/close.png", "assets/graphics/closeClick.png", "Back",
                    kLayout.back, kept);
    s.buy = button(ctx, view, "assets/graphics/buyNow.png", "assets/graphics/buyNowClick.png", "Buy",
                   kLayout.buy, kept);

    for (int row = 1; row <= 7; ++row) {
        s.rows[row - 1] = area(ctx, view, kLayout.rowWidth, kLayout.rowHeight,
                               {kLayout.rowLeft, kLayout.rowY(row)}, "left", "row." + std::to_string(row));
    }
    // One property object serves all seven markers; the loop changes its location alone.
    UtilityImage::Property marker;
    marker.file = std::string(art.marker);
    marker.scale = {g.xScale / 2, g.yScale / 2};
    marker.align = "right";
    marker.isVisible = false;
    for (int row = 1; row <= 7; ++row) {
        // The same point as the row's, but aligned "right" where the row is aligned "left", so the
        // marker sits beside the row and not on it.
        marker.location = Point{kLayout.rowLeft, kLayout.rowY(row)};
        s.markers[row - 1] = UtilityImage::createImage(ctx, view, marker);
    }

    // The gem shop mirrors the link about the centre: 1.9 becomes -1.9, in units of kW / 8.
    const double linkX = kind == ShopKind::coins ? kLayout.linkX : -kLayout.linkX;
    s.link = area(ctx, view, kLayout.linkWidth, kLayout.linkHeight, {linkX, kLayout.linkY}, "center", "link");

    if (kind == ShopKind::coins) {
        s.buyAdLayer = view.newGroup();
        fullScreen(ctx, *s.buyAdLayer, 1);
        // The same picture serves both states, so pressing does not change its look.
        s.buyAd = button(ctx, *s.buyAdLayer, "assets/graphics/advertisementBuy.png",
                         "assets/graphics/advertisementBuy.png", "buyAd", {0, 0}, stretched);
        ShopWords::writeOffer(ctx, *s.buyAdLayer);
        s.exitAd = button(ctx, *s.buyAdLayer, "assets/graphics/close.png", "assets/graphics/closeClick.png",
                          "exitAd", kLayout.exitAd, kept);
        // The layer is hidden and its buttons disabled as well; SceneShop::show must undo all
        // three to open the buy-ad form.
        s.buyAdLayer->isVisible = false;
        s.buyAd->setEnabled(false);
        s.exitAd->setEnabled(false);
    }
    return s;
}
