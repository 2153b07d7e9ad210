// The Jungle feature layers (the expanding wild: the tall wild reel, the turning burst, its header
// and the single-cell bursts) and the bonus game's pictures (tile, labels, pick effect).

#include <algorithm>
#include <cmath>

#include "Picture.h"
#include "SymbolArt.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The wild reel, 25 frames repeating: a stone pillar bound in vines and a band of light climbing it
// once per pass. The game writes WILD down its face live (ui/ButtonCaptions.h), above the WILD REEL
// header that it shows over the lowest quarter.
void drawWildReel(cairo_t* cr, int frame, double w, double h) {
    const double t = (frame - 1) / 25.0;
    roundedRect(cr, 1, 1, w - 2, h - 2, 4);
    setSource(cr, linear(0, 0, w, 0, {{0, hex("#2a4a34")}, {0.5, hex("#6a9a70")}, {1, hex("#2a4a34")}}));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, 4);
    cairo_clip(cr);
    // The climbing light band (wraps round so the loop is seamless).
    for (int k = -1; k <= 1; ++k) {
        const double y = h * (1 - t) + k * h;
        cairo_rectangle(cr, 0, y - h * 0.25, w, h * 0.5);
        setSource(cr, linear(0, y - h * 0.25, 0, y + h * 0.25,
                             {{0, {1, 1, 0.6, 0}}, {0.5, {1, 0.95, 0.5, 0.55}}, {1, {1, 1, 0.6, 0}}}));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    goldRim(cr, 1, 1, w - 2, h - 2, 4, 2.5);
    // Vines winding down, leaves swaying with the frame.
    cairo_set_source_rgba(cr, 0.1, 0.5, 0.15, 1);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 3, 0);
    for (double y = 0; y <= h; y += 4)
        cairo_line_to(cr, w / 2 + std::sin(y / h * 5 * M_PI) * (w / 2 - 4), y);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        const double y = h * (0.08 + i * 0.17);
        const double x = w / 2 + std::sin(y / h * 5 * M_PI) * (w / 2 - 4);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, std::sin(t * 2 * M_PI + i) * 0.4 + (i % 2 ? 0.6 : -0.6));
        ellipse(cr, 5, 0, 6, 2.5);
        setColour(cr, hex("#40d050"));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The turning burst over reels 2 to 4, 14 frames, one pass: golden leaves and rays spin outwards
// and fade; the last frame is empty because the sprite rests on it while the wild reel shows. The
// WILD that grows and fades at its centre over the first half is the game's, written live.
void drawTurn(cairo_t* cr, int frame, double w, double h) {
    if (frame == 14)
        return;
    const double t = (frame - 1) / 13.0;
    const double cx = w / 2, cy = h / 2, fade = 1 - t;
    rays(cr, cx, cy, h * (0.4 + 0.1 * t), 12, 0.09, t * 2.5, {1, 0.95, 0.5, 0.8 * fade});
    glow(cr, 10, withAlpha(hex("#7aff8a"), fade), 1, [&](cairo_t* c) {
        circle(c, cx, cy, h * (0.15 + 0.3 * t));
        cairo_set_line_width(c, 10 * fade + 2);
        cairo_stroke(c);
    });
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + t * 3;
        const double d = h * (0.15 + 0.3 * t);
        cairo_save(cr);
        cairo_translate(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        cairo_rotate(cr, a + t * 4);
        ellipse(cr, 0, 0, 22, 9);
        setColour(cr, withAlpha(i % 2 ? hex("#3acc4a") : hex("#ffd23a"), fade));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// One cell's burst, 20 frames played once; it rests on the last, empty frame.
void drawCellBurst(cairo_t* cr, int frame, double w, double h) {
    if (frame == 20)
        return;
    const double t = (frame - 1) / 19.0;
    const double cx = w / 2, cy = h / 2, fade = 1 - t;
    circle(cr, cx, cy, h * (0.15 + 0.3 * t));
    cairo_set_line_width(cr, 5 * fade + 1);
    cairo_set_source_rgba(cr, 1, 0.9, 0.4, fade);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.2;
        const double d = h * (0.1 + 0.38 * t);
        sparkle(cr, cx + d * std::cos(a), cy + d * std::sin(a), 8 * fade + 2, {0.7, 1, 0.6, fade});
    }
}

// The stone's body and gold rim, shared by the closed and the opened stone.
void stoneBody(cairo_t* cr, double w, double h) {
    shadow(cr, 0, 5, 5, 0.7, [&](cairo_t* c) {
        roundedRect(c, 8, 6, w - 16, h - 16, 14);
        cairo_fill(c);
    });
    roundedRect(cr, 8, 6, w - 16, h - 16, 14);
    setSource(cr, linear(0, 6, 0, h - 10, {{0, hex("#9aa890")}, {0.5, hex("#5a6a58")}, {1, hex("#2a3a2a")}}));
    cairo_fill(cr);
    goldRim(cr, 8, 6, w - 16, h - 16, 14, 5);
}

// A picked stone, opened: its carving gone, a dark hollow glowing gold where its prize is written.
void drawOpenTile(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    stoneBody(cr, w, h);
    roundedRect(cr, 22, 19, w - 44, h - 42, 10);
    setSource(cr, radial(w / 2, h / 2 - 6, 4, w * 0.45,
                         {{0, hex("#6a5010")}, {0.6, hex("#2a1e08")}, {1, hex("#120c04")}}));
    cairo_fill(cr);
    goldRim(cr, 22, 19, w - 44, h - 42, 10, 2.5);
}

void drawTile(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    stoneBody(cr, w, h);
    // Carved glyph border; the game writes a big golden question mark inside it.
    roundedRect(cr, 22, 19, w - 44, h - 42, 8);
    cairo_set_source_rgba(cr, 0.1, 0.15, 0.08, 0.6);
    cairo_set_line_width(cr, 3);
    const double dash[] = {8, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    glow(cr, 8, hex("#ffe060"), 0.5, [&](cairo_t* c) {
        circle(c, w / 2, h / 2 - 4, 24);
        cairo_fill(c);
    });
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2 + side * (w / 2 - 14), 14 + i * 12);
            cairo_rotate(cr, side * (0.8 + i * 0.3));
            ellipse(cr, 0, 0, 10, 4);
            setColour(cr, hex("#3acc4a"));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void drawPick(cairo_t* cr, int frame, double w, double h) {
    // 40 frames over 1000 ms, played once and then hidden: coins and leaves burst from the tile.
    const double t = (frame - 1) / 39.0;
    const double cx = w / 2, cy = h / 2, fade = t < 0.5 ? 1 : 1 - (t - 0.5) / 0.5;
    if (frame == 40)
        return;
    ellipse(cr, cx, cy, w * 0.3 * (0.4 + t), h * 0.3 * (0.4 + t));
    setSource(cr,
              radial(cx, cy, 0, h * 0.4 * (0.4 + t), {{0, {1, 1, 0.8, 0.8 * fade}}, {1, {1, 0.8, 0.2, 0}}}));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + 0.3;
        const double d = h * (0.1 + 0.36 * std::sqrt(t));
        const double x = cx + d * std::cos(a) * 1.4, y = cy + d * std::sin(a) + t * t * 10;
        cairo_save(cr);
        cairo_push_group(cr);
        if (i % 2 == 0) {
            coinIcon(cr, x, y, 9);
        } else {
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + t * 6);
            ellipse(cr, 0, 0, 9, 4);
            setColour(cr, hex("#3acc4a"));
            cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        cairo_restore(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        sparkle(cr, cx + h * 0.3 * t * std::cos(a) * 1.5, cy + h * 0.3 * t * std::sin(a), 6 * fade + 1,
                {1, 1, 0.8, fade});
    }
}

}  // namespace

void addJungleFeatures(Registry& r) {
    // Shown one reel wide and the window high (88 x 285.75), three reels wide (264 x 285.75), and
    // over a cell at 1.3 times its size (114.4 x 119.925).
    r.add("assets/jungle/sprite.png", [](Picture& p) { p.frames(drawWildReel, 88 / 285.75); });
    r.add("assets/jungle/wildRotate.png", [](Picture& p) { p.frames(drawTurn, 264 / 285.75); });
    r.add("assets/jungle/wildSprite.png", [](Picture& p) { p.frames(drawCellBurst, 114.4 / 119.925); });
    r.add("assets/jungle/wildHeader.png", [](Picture& p) {
        wordPlate(p.cr(), p.width() / 2, p.height() / 2, p.width() - 8, p.height() - 8, "", hex("#1d7a2a"),
                  hex("#ffe060"), 30);
    });
    r.add("assets/jungle/bonus.png", drawTile);
    r.add("assets/jungle/bonusOpen.png", drawOpenTile);
    // The pick effect fills one tile cell: 213.33 x 126 design units.
    r.add("assets/jungle/bonusSprite.png", [](Picture& p) { p.frames(drawPick, 213.33 / 126); });
    // The bonus game's labels are written live by the game over these clear pictures.
    for (const char* label : {"assets/jungle/bonus1.png", "assets/jungle/bonus2.png",
                              "assets/jungle/bonus3.png", "assets/jungle/bonus4.png"})
        r.add(label, [](Picture&) {});
}

}  // namespace assetgen
