// The three paytable pages of each board, drawn from the board models: the pays of every line
// symbol, every payline, and the feature rules with their numbers.
//
// Pages are shown at one pixel per design unit, centred; the game puts its page arrows 278 units
// left and right of the centre and the close button near the top right, so the content keeps to
// the middle 500 units.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Layout.h"
#include "Picture.h"
#include "Symbols.h"
#include "Widgets.h"
#include "slots/BoardModel.h"
#include "slots/FeatureRules.h"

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
    LayoutBox box(cr, "the picture of symbol " + std::to_string(symbol), cx - width / 2, cy - height / 2,
                  width, height);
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
    constexpr double kLabelSize = 10, kPaySize = 11, kPad = 8, kGap = 5;
    for (size_t i = 0; i < symbols.size(); ++i) {
        const int s = symbols[i];
        const double x = left + (i % columns) * cw, y = top + (i / columns) * ch;
        LayoutBox cell(cr, "the pays of symbol " + std::to_string(s), x + 3, y + 3, cw - 6, ch - 6);
        roundedRect(cr, x + 3, y + 3, cw - 6, ch - 6, 8);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        // The pays stand in a column at the cell's right edge, as wide as their widest number; the
        // symbol fills what is left of the cell.
        const PayEntry& entry = m.payoffTable[static_cast<size_t>(s - 1)];
        double labelW = 0, payW = 0;
        for (int k = 0; k < entry.count; ++k) {
            labelW = std::max(labelW, textWidth(std::to_string(5 - k) + "x", Face::Sans, kLabelSize));
            payW = std::max(payW, textWidth(std::to_string(m.payFor(s, 5 - k)), Face::Sans, kPaySize));
        }
        const double payRight = x + cw - 3 - kPad;
        const double labelCentre = payRight - payW - kGap - labelW / 2;
        const double symbolRight = payRight - payW - kGap - labelW - kGap;
        const double symbolH = std::min(ch * 0.7, (symbolRight - (x + 3 + kPad)) / look.symbolAspect);
        drawSymbolAt(cr, look, s, (x + 3 + kPad + symbolRight) / 2, y + ch / 2, symbolH);
        const double lineH = std::min(14.0, (ch - 10) / entry.count);
        for (int k = 0; k < entry.count; ++k) {
            const int count = 5 - k;
            const double ly = y + ch / 2 + (k - (entry.count - 1) / 2.0) * lineH;
            plainText(cr, std::to_string(count) + "x", labelCentre, ly, Face::Sans, kLabelSize,
                      hex("#ffe9a8"));
            const std::string pay = std::to_string(m.payFor(s, count));
            plainText(cr, pay, payRight - textWidth(pay, Face::Sans, kPaySize) / 2, ly, Face::Sans, kPaySize,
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

// The words of text in lines no wider than maxWidth at a face and size (a word wider than that
// stands on its own line, and the layout check reports it).
std::vector<std::string> wrap(const std::string& text, Face face, double size, double maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(longer, face, size) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// One rule of the features page: its symbol, a title and what it does.
struct Rule {
    int symbol;
    std::string title;
    std::vector<std::string> body;  // sentences, each wrapped on lines of its own
};

constexpr double kRuleLeft = 48, kRuleWidth = 504;
constexpr double kTitleSize = 15, kBodySize = 11, kBodyLineH = 14.5, kTitleLineH = 18;

// One rule on a card: the symbol at the left, the title and the body wrapped to the card beside it,
// the block centred on the card's height.
void rule(cairo_t* cr, const Look& look, const Rule& r, double y, double h) {
    LayoutBox card(cr, "the card of " + r.title, kRuleLeft, y, kRuleWidth, h);
    roundedRect(cr, kRuleLeft, y, kRuleWidth, h, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    const double symbolH = std::min(h - 10, 60.0);
    drawSymbolAt(cr, look, r.symbol, kRuleLeft + 8 + symbolH * look.symbolAspect / 2, y + h / 2, symbolH);
    const double textX = kRuleLeft + 16 + symbolH * look.symbolAspect;
    std::vector<std::string> body;
    for (const std::string& sentence : r.body) {
        for (std::string& line : wrap(sentence, Face::Sans, kBodySize, kRuleLeft + kRuleWidth - 12 - textX))
            body.push_back(std::move(line));
    }
    double ly =
        y + h / 2 - (kTitleLineH + kBodyLineH * static_cast<double>(body.size())) / 2 + kTitleLineH / 2;
    TextStyle title = goldText(kTitleSize);
    title.outlineWidth = 1.2;
    title.shadowOffset = 1;
    textLeft(cr, r.title, textX, ly, title);
    ly += (kTitleLineH + kBodyLineH) / 2;
    TextStyle plain = whiteText(kBodySize, hex("#000000"));
    plain.outlineWidth = 0;
    plain.shadowAlpha = 0.5;
    plain.face = Face::Sans;
    for (const std::string& line : body) {
        textLeft(cr, line, textX, ly, plain);
        ly += kBodyLineH;
    }
}

// Page 3: wild, scatter and the board's own features, with the numbers of the model, on cards that
// share the page's height between them.
void features(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    page(cr, w, h, look, "FEATURES");
    const BoardModel& m = look.model;
    std::vector<Rule> rules = {
        {m.wildIndex,
         "WILD",
         {"Substitutes for every symbol that pays on a line.", "Wilds never start a line."}},
        {m.scatterIndex,
         "SCATTER: " + std::to_string(m.freeSpinNumber) + " FREE SPINS",
         {"A scatter on each of reels " + reelList(m.scatterLineIndex) + " awards " +
              std::to_string(m.freeSpinNumber) + " free spins.",
          "Free spins are played at the bet of the spin that won them."}},
    };
    // The feature's text by its plug-in's name, as the board file chose it.
    const std::string_view feature = featureRules(m).name;
    if (feature == "sweep") {
        rules.push_back({m.superIndex,
                         "SUPER SYMBOLS",
                         {"Super symbols landing on reel 1 race along their rows and turn the symbols "
                          "of the next reels into super symbols."}});
    } else if (feature == "fireColumn") {
        rules.push_back(
            {m.fireIndex,
             "FIRE COLUMN: SUPER SPIN",
             {"Fire on every row of reel 1 starts a super spin of " + std::to_string(m.SuperSpinNumber) +
              " spins: fire and wild symbols hold while the other symbols spin again."}});
    } else if (feature == "expandingWild") {
        rules.push_back({m.bonusIndex,
                         "BONUS GAME",
                         {"A bonus symbol on each of reels " + reelList(m.bonusLineIndex) +
                          " opens the bonus game: pick 3 stones for coins."}});
        rules.push_back({m.wildIndex,
                         "EXPANDING WILD",
                         {"A wild on reel " + reelList(m.wildLineIndex) +
                          " fills its reel and adds wilds to reels 2, 4 and 5."}});
    }
    // Cards from below the title to above the footer line.
    const double top = 44, bottom = h - 30, gap = 6;
    const double n = static_cast<double>(rules.size());
    const double cardH = std::min(76.0, (bottom - top - gap * (n - 1)) / n);
    double y = top;
    for (const Rule& r : rules) {
        rule(cr, look, r, y, cardH);
        y += cardH + gap;
    }
    plainText(cr, "A boost of x2 to x5 multiplies every win of a spin and costs that many gems.", w / 2,
              h - 18, Face::Sans, 9.5, hex("#f0e0c0"), false);
}

// How each board's pages look, by registry key.
struct LookRow {
    std::string_view key;
    SymbolDrawer symbol;
    double symbolAspect;
    std::string_view top, bottom;
    const char* world;
};

const LookRow kLooks[] = {
    {"canyon", drawCanyonSymbol, 84.0 / 69.75, "#7a2a1a", "#2a0a08", "CANYON"},
    {"deer", drawDeerSymbol, 88.0 / 92.25, "#3a4a1a", "#140e06", "DEER"},
    {"jungle", drawJungleSymbol, 88.0 / 92.25, "#0e5a34", "#04200e", "JUNGLE"},
};

// The look of a board; nullptr for a board without pictures of its own.
const LookRow* lookRow(const BoardModel& model) {
    for (const LookRow& row : kLooks) {
        if (row.key == model.worldName)
            return &row;
    }
    return nullptr;
}

Look lookFor(const BoardModel& model, const LookRow& row) {
    return {model, row.symbol, row.symbolAspect, hex(row.top), hex(row.bottom), row.world};
}

}  // namespace

void addPaytables(Registry& r) {
    for (const BoardModel* model : allBoards()) {
        const LookRow* row = lookRow(*model);
        if (row == nullptr)
            continue;
        const std::string folder = "assets/" + std::string(model->worldName) + "/";
        r.add(folder + "paytable1.png", [model, row](Picture& p) { pays(p, lookFor(*model, *row)); });
        r.add(folder + "paytable2.png", [model, row](Picture& p) { paylines(p, lookFor(*model, *row)); });
        r.add(folder + "paytable3.png", [model, row](Picture& p) { features(p, lookFor(*model, *row)); });
    }
}

}  // namespace assetgen
