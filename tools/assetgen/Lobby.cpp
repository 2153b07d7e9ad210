// The lobby: background (900 units wide, for the parallax), frame, world tiles, the new-game
// posters of the cross-promotion tiles, snow, and the lobby's buttons (drawn for half scale).

#include <array>
#include <cmath>
#include <string>

#include "Picture.h"
#include "Scenes.h"
#include "Symbols.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

// The lobby's top bar (30 high, its gold edge at the bottom) at the top of a picture w wide.
void lobbyTopBar(cairo_t* cr, double w) {
    // The gold edge is painted after the bar because it overlaps the bar's last two units.
    cairo_rectangle(cr, 0, 0, w, 30);
    setSource(cr, linear(0, 0, 0, 30, {{0, hex("#3a1550")}, {1, hex("#16061f")}}));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 28, w, 2.5);
    setSource(cr, goldGradient(28, 30.5));
    cairo_fill(cr);
}

// The lobby's bottom bar (46 high, its gold edge at the top) from y0 down.
void lobbyBottomBar(cairo_t* cr, double w, double y0) {
    cairo_rectangle(cr, 0, y0, w, 46);
    setSource(cr, linear(0, y0, 0, y0 + 46, {{0, hex("#16061f")}, {1, hex("#3e1858")}}));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y0, w, 2.5);
    setSource(cr, goldGradient(y0, y0 + 2.5));
    cairo_fill(cr);
}

void lobbyFrame(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    lobbyTopBar(cr, w);
    lobbyBottomBar(cr, w, h - 46);
    // Gold filigree corners.
    for (int corner = 0; corner < 4; ++corner) {
        // The parity of corner picks left or right, and corner < 2 picks the top. The anchors sit
        // 6 in from the sides and 6 clear of the bars (30 + 6 and 46 + 6), and sx and sy point
        // inwards. At 640 x 360 corner 0 is at (6, 36) and corner 3 at (634, 308).
        const double x = corner % 2 ? w - 6 : 6, y = corner < 2 ? 36 : h - 52;
        const double sx = corner % 2 ? -1 : 1, sy = corner < 2 ? 1 : -1;
        cairo_move_to(cr, x, y + sy * 40);
        // Both control points lie on the anchor, which pulls the curve tight into the corner
        // between its two ends, each 40 away.
        cairo_curve_to(cr, x, y, x, y, x + sx * 40, y);
        cairo_set_line_width(cr, 2.5);
        // Spans 40 each way because the curve runs down from y in the top corners and up from it
        // in the bottom ones.
        setSource(cr, goldGradient(y - 40, y + 40));
        cairo_stroke(cr);
        circle(cr, x + sx * 6, y + sy * 6, 3);
        cairo_fill(cr);
    }
}

// A world tile: the world's scene in a gold-framed card with its name on a ribbon.
void worldTile(Picture& p, void (*scene)(cairo_t*, double, double), Rgba ribbonColour,
               void (*hero)(cairo_t*, int, double, double) = nullptr, int heroSymbol = 0,
               double heroAspect = 1) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    // The shadow, the clip and the rim share one rounded rectangle, so a change to its numbers has
    // to be made in all three. In a 300 x 460 tile it is 280 x 438 and leaves 16 free below,
    // against 6 above.
    shadow(cr, 0, 8, 8, 0.7, [&](cairo_t* c) {
        roundedRect(c, 10, 6, w - 20, h - 22, 26);
        cairo_fill(c);
    });
    // The clip keeps the scene, the symbol and the darkening inside the card; the matching restore
    // lifts it before the rim and the ribbon are drawn.
    cairo_save(cr);
    roundedRect(cr, 10, 6, w - 20, h - 22, 26);
    cairo_clip(cr);
    if (scene != nullptr) {
        // The scene at a landscape shape, cropped to the tile, with the world's best symbol on it.
        const double sceneW = h * 1.4;
        cairo_save(cr);
        // A 460 high tile gives a scene 644 wide, shifted by (300 - 644) / 2 = -172, so its middle
        // 300 shows.
        cairo_translate(cr, (w - sceneW) / 2, 0);
        scene(cr, sceneW, h);
        cairo_restore(cr);
        if (hero != nullptr) {
            // The height is fixed and the width follows the aspect: the canyon's 84 / 69.75 gives
            // about 229, starting near x = 36 in a 300 wide tile.
            const double hh = 190, hw = hh * heroAspect;
            cairo_save(cr);
            cairo_translate(cr, (w - hw) / 2, 70);
            hero(cr, heroSymbol, hw, hh);
            cairo_restore(cr);
        }
    } else {
        cairo_paint(cr);
        setSource(cr, linear(0, 0, 0, h, {{0, hex("#2a1a3a")}, {1, hex("#0a0412")}}));
        cairo_paint(cr);
        // The question mark over it is written live by the game.
    }
    // Darken the lower part under the name.
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
    setSource(cr, linear(0, h * 0.6, 0, h, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.75}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    goldRim(cr, 10, 6, w - 20, h - 22, 26, 8);
    ribbon(cr, w / 2, h * 0.78, w * 0.78, 60, ribbonColour);
    // The name on the ribbon and PLAY on the button are written live by the game (lobby/LobbyTileWords.h).
    if (scene != nullptr)
        buttonBody(cr, w / 2 - 60, h * 0.86 + 6, 120, 40, 18, kGreen, false);
}

// The posters' art for the nine promoted games (game 6 repeats game 1, game 4 is this game); their
// words (NEW GAME, the game's title, FREE) are written live by the game (ui/ButtonCaptions.h).
struct Poster {
    // Compared word for word in posterIcon. "seven" has no branch of its own there and takes the
    // final else, as would a misspelt word.
    const char* icon;  // one word naming the art
    Rgba colour;
};
// Has to cover the frame count of newGame.png in Manifest.h, also 9, because drawPoster indexes
// the list by frame.
constexpr int kPosters = 9;
const std::array<Poster, kPosters>& posters() {
    static const std::array<Poster, kPosters> list = {{{"wheel", hex("#b01818")},
                                                       {"cards", hex("#1a7a3a")},
                                                       {"chips", hex("#1a4ab0")},
                                                       {"seven", hex("#c05a10")},
                                                       {"balls", hex("#8a1ab0")},
                                                       {"wheel", hex("#b01818")},
                                                       {"balls", hex("#0a8a8a")},
                                                       {"cards", hex("#3a6a1a")},
                                                       {"dice", hex("#a02a6a")}}};
    return list;
}

// A game's icon; its letters (card indices, ball numbers, the sevens) are art, not words.
void posterIcon(cairo_t* cr, std::string_view icon, double cx, double cy, double r) {
    // Named so that it lives until the function returns; an unnamed temporary would be destroyed
    // at the end of this statement, before any letter is drawn.
    const GlyphArt art(cr);
    if (icon == "wheel") {
        for (int i = 0; i < 16; ++i) {
            // Starting at the centre turns each arc into a slice. Sixteen slices of pi / 8 close
            // the circle, and the even count keeps the colours alternating where slice 15 (black)
            // meets slice 0 (red).
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, r, i * M_PI / 8, (i + 1) * M_PI / 8);
            cairo_close_path(cr);
            setColour(cr, i % 2 ? hex("#1a1a1a") : hex("#d01818"));
            cairo_fill(cr);
        }
        circle(cr, cx, cy, r);
        cairo_set_line_width(cr, 5);
        setSource(cr, goldGradient(cy - r, cy + r));
        cairo_stroke(cr);
        circle(cr, cx, cy, r * 0.3);
        setSource(cr, goldGradient(cy - r * 0.3, cy + r * 0.3));
        cairo_fill(cr);
    } else if (icon == "cards") {
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            // i - 0.5 is -0.5 for the back card and 0.5 for the front one, so they shift by a
            // quarter of r and turn by 0.2 radians in opposite directions. After the rotation
            // everything is in the card's own coordinates, with its centre at 0, 0.
            cairo_translate(cr, cx + (i - 0.5) * r * 0.5, cy);
            cairo_rotate(cr, (i - 0.5) * 0.4);
            roundedRect(cr, -r * 0.45, -r * 0.62, r * 0.9, r * 1.24, 6);
            setColour(cr, hex("#ffffff"));
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            // The back card shows its letter in the corner the front card leaves uncovered.
            if (i == 0) {
                plainText(cr, "K", -r * 0.22, -r * 0.32, Face::Serif, r * 0.42, hex("#c01010"));
            } else {
                plainText(cr, "A", 0, 0, Face::Serif, r * 0.6, hex("#111111"));
            }
            cairo_restore(cr);
        }
    } else if (icon == "chips") {
        for (int i = 0; i < 3; ++i) {
            const double x = cx + (i - 1) * r * 0.55;
            // Gives stacks of 4, 3 and 4 chips. Each chip sits 0.18 r above the last and is drawn
            // over it, so a stack has to be built from the bottom up.
            for (int k = 0; k < 4 - (i % 2); ++k) {
                const double y = cy + r * 0.4 - k * r * 0.18;
                ellipse(cr, x, y, r * 0.28, r * 0.12);
                setColour(cr, i == 1 ? hex("#1a1a1a") : i == 0 ? hex("#d01818") : hex("#1a4ad0"));
                cairo_fill_preserve(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
    } else if (icon == "balls") {
        const std::array<Rgba, 3> colours = {hex("#ff3a3a"), hex("#ffd23a"), hex("#3ab0ff")};
        for (int i = 0; i < 3; ++i) {
            const double x = cx + (i - 1) * r * 0.6, y = cy + (i == 1 ? -r * 0.2 : r * 0.2);
            circle(cr, x, y, r * 0.32);
            // The light starts up and to the left of the ball's centre, which makes the flat
            // circle look round.
            setSource(cr, radial(x - r * 0.1, y - r * 0.1, 0, r * 0.4,
                                 {{0, hex("#ffffff")},
                                  {0.4, colours[static_cast<size_t>(i)]},
                                  {1, shade(colours[static_cast<size_t>(i)], -0.5)}}));
            cairo_fill(cr);
            circle(cr, x, y, r * 0.15);
            setColour(cr, hex("#ffffff"));
            cairo_fill(cr);
            // The numbers come out as 7, 18 and 29.
            plainText(cr, std::to_string(7 + i * 11), x, y, Face::Sans, r * 0.14, hex("#111111"));
        }
    } else if (icon == "dice") {
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx + (i - 0.5) * r * 0.8, cy + (i - 0.5) * r * 0.3);
            cairo_rotate(cr, (i - 0.5) * 0.5);
            roundedRect(cr, -r * 0.35, -r * 0.35, r * 0.7, r * 0.7, 8);
            setColour(cr, hex("#ffffff"));
            cairo_fill(cr);
            // The first die has 3 pips and the second 5. Pips 0 to 3 take corners, the odd ones on
            // the right and the first two on top; pip 4 goes in the centre. They are filled
            // together after the loop.
            for (int d = 0; d < (i ? 5 : 3); ++d) {
                const double dx = (d == 4 || d % 2) ? 0.18 : -0.18;
                const double dy = d < 2 ? -0.18 : d < 4 ? 0.18 : 0;
                circle(cr, (d == 4 ? 0 : dx) * r, (d == 4 ? 0 : dy) * r, r * 0.06);
            }
            setColour(cr, hex("#c01010"));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else {
        // Reached by "seven" and by any word not matched above. It starts from the gold style and
        // replaces the face, the two fill colours and the outline.
        TextStyle s = goldText(r * 1.4);
        s.face = Face::Serif;
        s.top = hex("#ff8a6a");
        s.bottom = hex("#c01010");
        s.outline = hex("#ffe070");
        text(cr, "777", cx, cy, s);
    }
}

// A snowflake drawn at the largest size the lobby shows it: a soft glow and six feathered arms.
void drawSnowflake(Picture& p) {
    cairo_t* cr = p.cr();
    // Half the width serves as the centre in both directions, so the picture has to be square, as
    // its 56 x 56 entry in Manifest.h is.
    const double c = p.width() / 2, r = p.width() / 2;
    circle(cr, c, c, r);
    setSource(cr, radial(c, c, 0, r, {{0, {1, 1, 1, 0.7}}, {0.35, {1, 1, 1, 0.3}}, {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    for (int arm = 0; arm < 6; ++arm) {
        cairo_save(cr);
        // Each arm is drawn straight up from the centre and turned by a multiple of 60 degrees.
        // The inner save and restore drop the turn again, since otherwise the angles would add up
        // from arm to arm.
        cairo_rotate(cr, arm * M_PI / 3);
        cairo_set_line_width(cr, r * 0.09);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -r * 0.8);
        cairo_stroke(cr);
        cairo_set_line_width(cr, r * 0.065);
        for (const double at : {0.35, 0.58}) {
            // Barbs shorten towards the tip and would vanish at 0.62. At 0.35 len is about 0.243 r
            // and at 0.58 it is 0.036 r, or roughly 6.8 and 1 pixels when r is 28.
            const double len = r * (0.62 - at) * 0.9;
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, 0, -r * at);
                cairo_line_to(cr, side * len * 0.8, -r * at - len * 0.7);
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    circle(cr, c, c, r * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void drawPoster(cairo_t* cr, int frame, double w, double h) {
    // Frames count from 1, so 1 to 9 read entries 0 to 8. The array's [] does not check its index,
    // so frame has to stay in that range.
    const Poster& p = posters()[static_cast<size_t>(frame - 1)];
    roundedRect(cr, 6, 6, w - 12, h - 12, 18);
    setSource(cr, linear(0, 0, 0, h, {{0, shade(p.colour, 0.3)}, {1, shade(p.colour, -0.6)}}));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 6, 6, w - 12, h - 12, 18);
    cairo_clip(cr);
    rays(cr, w / 2, h * 0.45, h * 0.6, 14, 0.07, 0.2, {1, 1, 0.8, 0.2});
    cairo_restore(cr);
    goldRim(cr, 6, 6, w - 12, h - 12, 18, 5);
    // NEW GAME on the ribbon, the title below the icon and FREE on the button are the game's.
    ribbon(cr, w / 2, 34, w * 0.72, 30, hex("#d01818"));
    posterIcon(cr, p.icon, w / 2, h * 0.46, w * 0.3);
    buttonBody(cr, w / 2 - 50, h - 56, 100, 34, 16, kGreen, false);
}

// A lobby button's body and icon; the game writes its word live to the icon's right (ui/ButtonCaptions.h).
void lobbyButton(Picture& p, bool pressed, Rgba base,
                 const std::function<void(cairo_t*, double, double, double, double)>& icon) {
    labelButton(p.cr(), p.width(), p.height(), base, pressed, "", 0, icon);
}

}  // namespace

// Ties each lobby path to its drawer. The paths have to match those in Manifest.h letter for
// letter. A board that owns its art also needs a tile registered here under its key, because
// picturesFor lists one for it.
void addLobby(Registry& r) {
    r.add("assets/menupage/background.png", [](Picture& p) { casinoScene(p.cr(), p.width(), p.height()); });
    r.add("assets/menupage/lobbyFrame.png", lobbyFrame);
    // The bars alone, which the game stretches across a screen wider than the frame.
    r.add("assets/menupage/lobbyTopBar.png", [](Picture& p) { lobbyTopBar(p.cr(), p.width()); });
    r.add("assets/menupage/lobbyBottomBar.png", [](Picture& p) { lobbyBottomBar(p.cr(), p.width(), 0); });
    // The last argument is the symbol's width over its height, which keeps its shape when
    // worldTile draws it 190 high.
    r.add("assets/menupage/canyon.png",
          [](Picture& p) { worldTile(p, canyonScene, hex("#c0400c"), drawCanyonSymbol, 1, 84.0 / 69.75); });
    r.add("assets/menupage/deer.png",
          [](Picture& p) { worldTile(p, deerScene, hex("#2a6a1a"), drawDeerSymbol, 2, 88.0 / 92.25); });
    r.add("assets/menupage/jungle.png",
          [](Picture& p) { worldTile(p, jungleScene, hex("#0a7a4a"), drawJungleSymbol, 1, 88.0 / 92.25); });
    // A null scene selects the plain dark card and leaves out the button body.
    r.add("assets/menupage/comingSoon.png", [](Picture& p) { worldTile(p, nullptr, hex("#4a3a6a")); });
    r.add("assets/menupage/newGame.png", [](Picture& p) { p.frames(drawPoster); });
    r.add("assets/menupage/snow.png", drawSnowflake);
    // Registers each button twice, plain and with Click before the extension. The drawers capture
    // pressed by value, so they do not depend on the loop variable once the iteration is over.
    for (bool pressed : {false, true}) {
        const std::string click = pressed ? "Click" : "";
        r.add("assets/menupage/lobbyStar" + click + ".png", [pressed](Picture& p) {
            cairo_t* cr = p.cr();
            cairo_save(cr);
            pressTransform(cr, p.width(), p.height(), pressed);
            // The centre and radius are fixed for a 56 x 56 picture and do not follow a change of
            // its size, unlike the icons of the wider buttons.
            roundBody(cr, 28, 28, 25, kPurple, pressed);
            starIcon(cr, 28, 29, 15);
            cairo_restore(cr);
        });
        r.add("assets/menupage/lobbyBuyCoins" + click + ".png", [pressed](Picture& p) {
            // The icon's offset and size come from h alone, so a wider button does not stretch it;
            // the unnamed argument is the one left unused.
            lobbyButton(p, pressed, kGreen, [](cairo_t* cr, double x, double y, double, double h) {
                coinIcon(cr, x + h * 0.55, y + h / 2, h * 0.32);
            });
        });
        r.add("assets/menupage/lobbyFreeCoins" + click + ".png", [pressed](Picture& p) {
            lobbyButton(p, pressed, kPurple, [](cairo_t* cr, double x, double y, double, double h) {
                const double cx = x + h * 0.55, cy = y + h / 2;
                roundedRect(cr, cx - h * 0.3, cy - h * 0.22, h * 0.6, h * 0.44, 4);
                setColour(cr, hex("#1a0a2e"));
                cairo_fill(cr);
                // The corners lie at -0.08, -0.08 and 0.13 h from cx, which average to -0.01 h, so
                // the triangle looks centred although its box is not.
                polygon(
                    cr,
                    {{cx - h * 0.08, cy - h * 0.12}, {cx - h * 0.08, cy + h * 0.12}, {cx + h * 0.13, cy}});
                setColour(cr, hex("#ffffff"));
                cairo_fill(cr);
            });
        });
        r.add("assets/menupage/lobbyCollectFreeCoins" + click + ".png", [pressed](Picture& p) {
            lobbyButton(p, pressed, kOrange, [](cairo_t* cr, double x, double y, double, double h) {
                coinStack(cr, x + h * 0.55, y + h * 0.82, h * 0.26, 4);
            });
        });
        r.add("assets/menupage/lobbyNextWorld" + click + ".png", [pressed](Picture& p) {
            lobbyButton(p, pressed, kBlue, [](cairo_t* cr, double x, double y, double, double h) {
                const double cx = x + h * 0.55, cy = y + h / 2, r = h * 0.3;
                circle(cr, cx, cy, r);
                setSource(
                    cr, radial(cx - r * 0.3, cy - r * 0.3, 0, r, {{0, hex("#9ae0ff")}, {1, hex("#1a5ab0")}}));
                cairo_fill(cr);
                // Both patches are filled together and need no clip: the lower one reaches at most
                // 0.65 r across and 0.55 r down, which is still inside the circle.
                ellipse(cr, cx - r * 0.2, cy - r * 0.1, r * 0.35, r * 0.25);
                ellipse(cr, cx + r * 0.35, cy + r * 0.35, r * 0.3, r * 0.2);
                setColour(cr, hex("#3ad05a"));
                cairo_fill(cr);
            });
        });
        r.add("assets/menupage/lobbyMoreGames" + click + ".png", [pressed](Picture& p) {
            lobbyButton(p, pressed, kRed, [](cairo_t* cr, double x, double y, double, double h) {
                starIcon(cr, x + h * 0.55, y + h / 2, h * 0.3);
            });
        });
    }
}

}  // namespace assetgen
