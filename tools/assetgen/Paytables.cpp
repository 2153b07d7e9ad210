// The three paytable pages of each board, drawn from the board models: the pays of every line
// symbol, every payline, and the feature rules with their numbers.
//
// Pages are shown at one pixel per design unit, centred; the game puts its page arrows 278 units
// left and right of the centre and the close button near the top right, so the content keeps to
// the middle 500 units.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Picture.h"
#include "Symbols.h"
#include "Widgets.h"
#include "slots/BoardModel.h"

namespace assetgen {

namespace {

using SymbolDrawer = void (*)(cairo_t*, int, double, double);

struct Look {
    const BoardModel& model;
    SymbolDrawer symbol;
    double symbolAspect;  // width / height of a cell as shown
    Rgba top, bottom;     // page colours
    const char* world;
};

void page(cairo_t* cr, double w, double h, const Look& look, std::string_view title) {
    panel(cr, 4, 4, w - 8, h - 8, 20, look.top, look.bottom, 4);
    TextStyle t = goldText(26);
    t.outlineWidth = 2.2;
    text(cr, std::string(look.world) + " " + std::string(title), w / 2, 24, t);
}

void drawSymbolAt(cairo_t* cr, const Look& look, int symbol, double cx, double cy, double height) {
    const double width = height * look.symbolAspect;
    cairo_save(cr);
    cairo_translate(cr, cx - width / 2, cy - height / 2);
    cairo_scale(cr, width / (144 * look.symbolAspect), height / 144);
    cairo_rectangle(cr, 0, 0, 144 * look.symbolAspect, 144);
    cairo_clip(cr);
    look.symbol(cr, symbol, 144 * look.symbolAspect, 144);
    cairo_restore(cr);
}

std::string reelList(std::span<const int> reels) {
    std::string out;
    for (size_t i = 0; i < reels.size(); ++i) {
        if (i > 0)
            out += i + 1 == reels.size() ? " and " : ", ";
        out += std::to_string(reels[i]);
    }
    return out;
}

// Page 1: every line-paying symbol with its pays for 5, 4, 3 (and 2) in a row.
void pays(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    page(cr, w, h, look, "PAYS");
    const BoardModel& m = look.model;
    std::vector<int> symbols;
    for (int s = 1; s <= m.numSymbols; ++s) {
        if (m.startsLine(s))
            symbols.push_back(s);
    }
    const int columns = 4;
    const int rows = static_cast<int>((symbols.size() + columns - 1) / columns);
    const double left = 52, right = w - 52, top = 46, bottom = h - 34;
    const double cw = (right - left) / columns, ch = (bottom - top) / rows;
    for (size_t i = 0; i < symbols.size(); ++i) {
        const int s = symbols[i];
        const double x = left + (i % columns) * cw, y = top + (i / columns) * ch;
        roundedRect(cr, x + 3, y + 3, cw - 6, ch - 6, 8);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        drawSymbolAt(cr, look, s, x + ch * 0.42, y + ch / 2, ch * 0.7);
        const PayEntry& entry = m.payoffTable[static_cast<size_t>(s - 1)];
        const double lineH = std::min(14.0, (ch - 10) / entry.count);
        for (int k = 0; k < entry.count; ++k) {
            const int count = 5 - k;
            const double ly = y + ch / 2 + (k - (entry.count - 1) / 2.0) * lineH;
            plainText(cr, std::to_string(count) + "x", x + ch * 0.9, ly, Face::Sans, 10, hex("#ffe9a8"));
            plainText(cr, std::to_string(m.payFor(s, count)), x + ch * 0.9 + 27, ly, Face::Sans, 11,
                      hex("#ffffff"));
        }
    }
    plainText(cr, "Pays in line bets, for symbols in a row on a line from reel 1. Wilds substitute.", w / 2,
              h - 18, Face::Sans, 9.5, hex("#f0e0c0"), false);
}

// Page 2: every payline as a little grid of the reel window with the line drawn through it.
void paylines(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    page(cr, w, h, look, "PAYLINES");
    const BoardModel& m = look.model;
    const int lines = static_cast<int>(m.payoffLineIndex.size());
    const int columns = 10;
    const int rows = (lines + columns - 1) / columns;
    const double left = 50, right = w - 50, top = 44, bottom = h - 30;
    const double cw = (right - left) / columns, ch = (bottom - top) / rows;
    const double gw = cw - 8, gh = ch - 16;
    for (int l = 1; l <= lines; ++l) {
        const double x = left + ((l - 1) % columns) * cw + 4, y = top + ((l - 1) / columns) * ch + 12;
        plainText(cr, std::to_string(l), x + gw / 2, y - 6, Face::Sans, 8.5, hex("#ffe9a8"));
        const double cellW = gw / m.reels, cellH = gh / m.rows;
        for (int r = 1; r <= m.reels; ++r) {
            for (int row = 1; row <= m.rows; ++row) {
                const bool on =
                    m.payoffLineIndex[static_cast<size_t>(l - 1)][static_cast<size_t>(r - 1)] == row;
                cairo_rectangle(cr, x + (r - 1) * cellW + 0.5, y + (row - 1) * cellH + 0.5, cellW - 1,
                                cellH - 1);
                setColour(cr, on ? hex("#ffcf3a") : hex("#2a1a3a"));
                cairo_fill(cr);
            }
        }
        cairo_new_path(cr);
        for (int r = 1; r <= m.reels; ++r) {
            const int row = m.payoffLineIndex[static_cast<size_t>(l - 1)][static_cast<size_t>(r - 1)];
            cairo_line_to(cr, x + (r - 0.5) * cellW, y + (row - 0.5) * cellH);
        }
        cairo_set_source_rgba(cr, 0.85, 0.1, 0.1, 1);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    plainText(cr, "All " + std::to_string(m.totalLineBet) + " lines are played on every spin.", w / 2, h - 17,
              Face::Sans, 10, hex("#f0e0c0"), false);
}

// One rule: a symbol picture and up to three lines of text beside it.
void rule(cairo_t* cr, const Look& look, int symbol, double y, double h,
          std::initializer_list<std::string> lines) {
    roundedRect(cr, 48, y, 504, h, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    drawSymbolAt(cr, look, symbol, 48 + h * 0.6, y + h / 2, h * 0.86);
    double ly = y + h / 2 - (static_cast<double>(lines.size()) - 1) * 8;
    bool first = true;
    for (const std::string& line : lines) {
        if (first) {
            TextStyle s = goldText(15);
            s.outlineWidth = 1.2;
            s.shadowOffset = 1;
            textLeft(cr, line, 48 + h * 1.25, ly, s);
        } else {
            cairo_save(cr);
            TextStyle s = whiteText(11, hex("#000000"));
            s.outlineWidth = 0;
            s.shadowAlpha = 0.5;
            s.face = Face::Sans;
            textLeft(cr, line, 48 + h * 1.25, ly, s);
            cairo_restore(cr);
        }
        ly += 16;
        first = false;
    }
}

// Page 3: wild, scatter and the board's own feature, with the numbers of the model.
void features(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    page(cr, w, h, look, "FEATURES");
    const BoardModel& m = look.model;
    const double rowH = 68, gap = 8;
    double y = 46;
    rule(cr, look, m.wildIndex, y, rowH,
         {"WILD", "Substitutes for every symbol that pays on a line.", "Wilds never start a line."});
    y += rowH + gap;
    rule(cr, look, m.scatterIndex, y, rowH,
         {"SCATTER: " + std::to_string(m.freeSpinNumber) + " FREE SPINS",
          "A scatter on each of reels " + reelList(m.scatterLineIndex) + " awards " +
              std::to_string(m.freeSpinNumber) + " free spins.",
          "Free spins are played at the bet of the spin that won them."});
    y += rowH + gap;
    switch (m.id) {
        case BoardId::Canyon:
            rule(cr, look, m.superIndex, y, rowH,
                 {"SUPER SYMBOLS", "Super symbols landing on reel 1 race along their rows",
                  "and turn the symbols of the next reels into super symbols."});
            break;
        case BoardId::Deer:
            rule(cr, look, m.fireIndex, y, rowH,
                 {"FIRE COLUMN: SUPER SPIN",
                  "Fire on every row of reel 1 starts a super spin of " + std::to_string(m.SuperSpinNumber) +
                      " spins:",
                  "fire and wild symbols hold while the other symbols spin again."});
            break;
        case BoardId::Jungle:
            rule(cr, look, m.bonusIndex, y, rowH / 2 + 26,
                 {"BONUS GAME", "A bonus symbol on each of reels " + reelList(m.bonusLineIndex) +
                                    " opens the bonus game: pick 3 stones for coins."});
            y += rowH / 2 + 26 + gap;
            rule(cr, look, m.wildIndex, y, rowH / 2 + 26,
                 {"EXPANDING WILD", "A wild on reel " + reelList(m.wildLineIndex) +
                                        " fills its reel and adds wilds to reels 2, 4 and 5."});
            break;
    }
    plainText(cr, "A boost of x2 to x5 multiplies every win of a spin and costs that many gems.", w / 2,
              h - 18, Face::Sans, 9.5, hex("#f0e0c0"), false);
}

Look lookFor(BoardId id) {
    switch (id) {
        case BoardId::Canyon:
            return {canyonBoard(), drawCanyonSymbol, 84.0 / 69.75, hex("#7a2a1a"), hex("#2a0a08"), "CANYON"};
        case BoardId::Deer:
            return {deerBoard(), drawDeerSymbol, 88.0 / 92.25, hex("#3a4a1a"), hex("#140e06"), "DEER"};
        case BoardId::Jungle:
            break;
    }
    return {jungleBoard(), drawJungleSymbol, 88.0 / 92.25, hex("#0e5a34"), hex("#04200e"), "JUNGLE"};
}

}  // namespace

void addPaytables(Registry& r) {
    for (const BoardModel* model : allBoards()) {
        const BoardId id = model->id;
        const std::string folder = "assets/" + std::string(model->worldName) + "/";
        r.add(folder + "paytable1.png", [id](Picture& p) { pays(p, lookFor(id)); });
        r.add(folder + "paytable2.png", [id](Picture& p) { paylines(p, lookFor(id)); });
        r.add(folder + "paytable3.png", [id](Picture& p) { features(p, lookFor(id)); });
    }
}

}  // namespace assetgen
