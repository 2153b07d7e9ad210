// The coin and gem shop pictures, the Buy button and the one-tap offer of the buy-ad form: their art
// only, since the game writes their words live (services/ShopWords.h, ui/ButtonCaptions.h).
//
// The shop picture is shown at one pixel per design unit, centred 9 units below the screen centre,
// so design (x, y) is picture (x + 300, y + 156). The shop lays invisible touch areas over it: seven
// rows 520 x 23.85 from x -260, centred at y = 45 x (-1.38 + 0.64 (i - 1)), and the link to the
// other shop, 304 x 23.85 centred at y -90 and x +152 (coins) or -152 (gems).

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

constexpr double kOx = 300, kOy = 156;  // design origin in picture pixels

double rowCentre(int row) {
    return kOy + 45 * (-1.38 + 0.64 * (row - 1));
}

void tab(cairo_t* cr, double x, double w, bool active, bool gems) {
    const double y = kOy - 102, h = 24;
    roundedRect(cr, x + 4, y, w - 8, h, 10);
    setSource(cr, linear(0, y, 0, y + h,
                         active ? std::initializer_list<Stop>{{0, hex("#ffe070")}, {1, hex("#d08a10")}}
                                : std::initializer_list<Stop>{{0, hex("#5a3a7a")}, {1, hex("#2a1040")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (gems) {
        gemIcon(cr, x + w / 2 - 52, y + h / 2, 9);
    } else {
        coinIcon(cr, x + w / 2 - 52, y + h / 2, 9);
    }
}

void shop(Picture& p, bool gems) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    panel(cr, 4, 4, w - 8, h - 8, 20, hex("#3a1258"), hex("#12041e"), 4);
    // The title, the tabs' words and each row's amount, name, badge and price are written live by the
    // game (services/ShopWords.h).
    // The active tab on the left for coins and on the right for gems; the other one is the link. Both
    // stay inside the panel's rim.
    constexpr double kTabInset = 12;
    tab(cr, kTabInset, w / 2 - kTabInset, !gems, false);
    tab(cr, w / 2, w / 2 - kTabInset, gems, true);
    for (int row = 1; row <= 7; ++row) {
        const double cy = rowCentre(row), top = cy - 11.9;
        roundedRect(cr, kOx - 260, top, 520, 23.85, 8);
        setSource(cr, linear(0, top, 0, top + 23.85, {{0, hex("#4a2a6a")}, {1, hex("#24103a")}}));
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.95, 0.75, 0.3, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const double iconX = kOx - 240;
        if (gems) {
            gemIcon(cr, iconX, cy, 9);
        } else {
            coinIcon(cr, iconX, cy, 9);
        }
        if (row == 1 || row == 4) {
            roundedRect(cr, kOx + 112, cy - 8, 84, 16, 8);
            setColour(cr, row == 1 ? kRed : kGreen);
            cairo_fill(cr);
        }
        // Price tag.
        const double px = kOx + 232;
        roundedRect(cr, px - 26, cy - 9, 52, 18, 8);
        setSource(cr, linear(0, cy - 9, 0, cy + 9, {{0, hex("#5ad85a")}, {1, hex("#1a7a1a")}}));
        cairo_fill(cr);
    }
}

void buyNow(Picture& p, bool pressed) {
    // Its word is written live by the game (ui/ButtonCaptions.h).
    labelButton(p.cr(), p.width(), p.height(), kGreen, pressed, "", 0);
}

// The buy-ad form sells the fifth package with one tap anywhere on the picture; this draws its art.
void offer(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height(), cx = w / 2;
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(cr, radial(cx, h * 0.45, 20, w * 0.7,
                         {{0, hex("#8a2aa8")}, {0.6, hex("#3a0a5a")}, {1, hex("#12031f")}}));
    cairo_fill(cr);
    rays(cr, cx, h * 0.5, w * 0.7, 24, 0.05, 0, {1, 0.8, 0.4, 0.3});
    ribbon(cr, cx, 52, 380, 56, kRed);
    coinStack(cr, 110, 290, 40, 7);
    coinStack(cr, 530, 290, 40, 6);
    coinStack(cr, 170, 300, 30, 4);
    buttonBody(cr, cx - 120, 236, 240, 64, 26, kGreen, false);
    // Its words (the heading, the package, its price, how to buy) are written live by the game
    // (services/ShopWords.h).
}

}  // namespace

void addShop(Registry& r) {
    r.add("assets/graphics/buyCoins.png", [](Picture& p) { shop(p, false); });
    r.add("assets/graphics/buyGems.png", [](Picture& p) { shop(p, true); });
    r.add("assets/graphics/buyNow.png", [](Picture& p) { buyNow(p, false); });
    r.add("assets/graphics/buyNowClick.png", [](Picture& p) { buyNow(p, true); });
    r.add("assets/graphics/advertisementBuy.png", offer);
}

}  // namespace assetgen
