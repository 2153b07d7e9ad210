#pragma once

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/FeatureRuleCards.h"
#include "slots/BoardModel.h"

// Where everything stands on a board's three paytable pages, from its model: the generator draws
// the art (panels, cells, line grids) at these places, and the game writes the words over them live
// and puts the board's symbols there from its own symbol sheet, so both read one layout. Units are
// page pixels from the page's top-left corner; a page is drawn at one pixel per design unit and
// shown centred on the screen.
namespace PaytableLayout {

inline constexpr double kPageWidth = 600, kPageHeight = 340;
// The page's title and the footer line under the content, by their centres.
inline constexpr double kTitleY = 24, kFooterY = kPageHeight - 18;
// Sizes of the title and the footer line.
inline constexpr double kTitleSize = 26, kFooterSize = 10;

// A rectangle from its top-left corner.
struct Box {
    double x, y, w, h;
};

// Width / height of each board's symbol cell as its reels show it, by registry key.
struct CellShape {
    std::string_view key;
    double aspect;
};
inline constexpr CellShape kCellShapes[] = {
    {"canyon", 84.0 / 69.75}, {"deer", 88.0 / 92.25}, {"jungle", 88.0 / 92.25}};

// Width / height of a board's symbol cell: its row of kCellShapes, else square.
inline double symbolAspect(const BoardModel& m) {
    for (const CellShape& shape : kCellShapes) {
        if (shape.key == m.worldName)
            return shape.aspect;
    }
    return 1;
}

// The page's title: the world's name and the page's subject ("DEER PAYS").
inline std::string title(const BoardModel& m, int page) {
    std::string world(m.worldName);
    std::transform(world.begin(), world.end(), world.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr const char* kSubjects[] = {"PAYS", "PAYLINES", "FEATURES"};
    return world + " " + kSubjects[std::clamp(page, 1, 3) - 1];
}

// The page's footer line.
inline std::string footer(const BoardModel& m, int page) {
    switch (page) {
        case 1:
            return "Pays in line bets, for symbols in a row on a line from reel 1. Wilds substitute.";
        case 2:
            return "All " + std::to_string(m.totalLineBet) + " lines are played on every spin.";
        default:
            return "A boost of x2 to x5 multiplies every win of a spin and costs that many gems.";
    }
}

// Page 1: one cell a line-paying symbol, with its picture at the left and its pays in a column at
// the right ("5x" labels centred on labelX, the pays ending at payRight), one line at each of lineY.
struct PayCell {
    int symbol;
    Box cell;
    Box picture;
    double labelX, payRight;
    std::vector<int> counts;  // 5, 4, 3 (and 2): the counts that pay, in the order shown
    std::vector<double> lineY;
};
// Sizes of the pays' words and the widths kept for them, page pixels.
inline constexpr double kLabelSize = 10, kPaySize = 11;
inline constexpr double kLabelWidth = 14, kPayWidth = 26;

// The cells of page 1, in the order of the symbols, four to a row.
inline std::vector<PayCell> payCells(const BoardModel& m) {
    const double symbolAspect = PaytableLayout::symbolAspect(m);
    std::vector<int> symbols;
    for (int s = 1; s <= m.numSymbols; ++s) {
        if (m.startsLine(s))
            symbols.push_back(s);
    }
    constexpr int kColumns = 4;
    constexpr double kPad = 8, kGap = 5;
    const int rows = std::max(1, static_cast<int>((symbols.size() + kColumns - 1) / kColumns));
    const double left = 52, right = kPageWidth - 52, top = 46, bottom = kPageHeight - 34;
    const double cw = (right - left) / kColumns, ch = (bottom - top) / rows;
    std::vector<PayCell> cells;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const int s = symbols[i];
        const double x = left + static_cast<double>(i % kColumns) * cw;
        const double y = top + static_cast<double>(i / kColumns) * ch;
        PayCell c{s, {x + 3, y + 3, cw - 6, ch - 6}, {}, 0, 0, {}, {}};
        c.payRight = x + cw - 3 - kPad;
        c.labelX = c.payRight - kPayWidth - kGap - kLabelWidth / 2;
        const double pictureLeft = x + 3 + kPad;
        const double pictureRight = c.payRight - kPayWidth - kGap - kLabelWidth - kGap;
        const double pictureH = std::min(ch * 0.7, (pictureRight - pictureLeft) / symbolAspect);
        const double pictureW = pictureH * symbolAspect;
        c.picture = {(pictureLeft + pictureRight - pictureW) / 2, y + ch / 2 - pictureH / 2, pictureW,
                     pictureH};
        const int count = m.payoffTable[static_cast<std::size_t>(s - 1)].count;
        const double lineH = std::min(14.0, (ch - 10) / count);
        for (int k = 0; k < count; ++k) {
            c.counts.push_back(5 - k);
            c.lineY.push_back(y + ch / 2 + (k - (count - 1) / 2.0) * lineH);
        }
        cells.push_back(std::move(c));
    }
    return cells;
}

// Page 2: one small reel window a payline, of square cells, with the line's number above it.
struct LineGrid {
    int line;
    Box grid;
    double cell;     // the side of one square cell
    double numberY;  // the number's centre, over the grid's centre
};
// Size of a line's number.
inline constexpr double kNumberSize = 8.5;

// The grids of page 2, in the order of the lines, rows of them filling the page.
inline std::vector<LineGrid> lineGrids(const BoardModel& m) {
    const int lines = static_cast<int>(m.payoffLineIndex.size());
    const double left = 50, right = kPageWidth - 50, top = 44, bottom = kPageHeight - 30;
    constexpr double kSideGap = 8, kNumberRoom = 12, kBelowGap = 4;
    // As many columns as give the largest square cells.
    int columns = 1;
    double best = 0;
    for (int c = 1; c <= std::max(1, lines); ++c) {
        const int rows = (lines + c - 1) / c;
        const double cw = (right - left) / c, ch = (bottom - top) / rows;
        const double side = std::min((cw - kSideGap) / m.reels, (ch - kNumberRoom - kBelowGap) / m.rows);
        if (side > best) {
            best = side;
            columns = c;
        }
    }
    const int rows = std::max(1, (lines + columns - 1) / columns);
    const double cw = (right - left) / columns, ch = (bottom - top) / rows;
    const double gw = best * m.reels, gh = best * m.rows;
    std::vector<LineGrid> grids;
    for (int l = 1; l <= lines; ++l) {
        const double slotX = left + ((l - 1) % columns) * cw, slotY = top + ((l - 1) / columns) * ch;
        const double gx = slotX + (cw - gw) / 2;
        const double gy = slotY + kNumberRoom + (ch - kNumberRoom - kBelowGap - gh) / 2;
        grids.push_back({l, {gx, gy, gw, gh}, best, gy - kNumberRoom / 2});
    }
    return grids;
}

// Page 3: one card a rule (wild, scatter, the cards of lobby/FeatureRuleCards.h), its symbol at the
// left and its title and sentences from textX, no wider than textRoom.
struct RuleCard {
    int symbol;
    std::string title;
    std::vector<std::string> body;  // sentences, each starting a line of its own
    Box card;
    Box picture;
    double textX, textRoom;
};
// The tallest a rule's symbol stands, no larger than the reels show it at the largest screens.
inline constexpr double kRulePictureHeight = 54;
// Sizes and line heights of a rule's title and sentences.
inline constexpr double kRuleTitleSize = 15, kBodySize = 11, kBodyLineH = 14.5, kRuleTitleLineH = 18;

// The cards of page 3: wild, scatter, then the cards of the board's feature plug-ins, sharing the
// page's height.
inline std::vector<RuleCard> ruleCards(const BoardModel& m) {
    const double symbolAspect = PaytableLayout::symbolAspect(m);
    std::vector<RuleCard> rules = {
        {m.wildIndex,
         "WILD",
         {"Substitutes for every symbol that pays on a line.", "Wilds never start a line."},
         {},
         {},
         0,
         0},
        {m.scatterIndex,
         "SCATTER: " + std::to_string(m.freeSpinNumber) + " FREE SPINS",
         {"A scatter on each of reels " + reelList(m.scatterLineIndex) + " awards " +
              std::to_string(m.freeSpinNumber) + " free spins.",
          "Free spins are played at the bet of the spin that won them."},
         {},
         {},
         0,
         0},
    };
    for (RuleText& text : featureCards(m))
        rules.push_back({text.symbol, std::move(text.title), std::move(text.body), {}, {}, 0, 0});
    // Cards share the height from below the title to above the footer line.
    constexpr double kLeft = 48, kWidth = 504, kTop = 44, kBottom = kPageHeight - 30, kGap = 6;
    const double n = static_cast<double>(rules.size());
    const double cardH = std::min(76.0, (kBottom - kTop - kGap * (n - 1)) / n);
    double y = kTop;
    for (RuleCard& r : rules) {
        r.card = {kLeft, y, kWidth, cardH};
        const double pictureH = std::min(cardH - 10, kRulePictureHeight);
        const double pictureW = pictureH * symbolAspect;
        r.picture = {kLeft + 8, y + cardH / 2 - pictureH / 2, pictureW, pictureH};
        r.textX = kLeft + 16 + pictureW;
        r.textRoom = kLeft + kWidth - 12 - r.textX;
        y += cardH + kGap;
    }
    return rules;
}

}  // namespace PaytableLayout
