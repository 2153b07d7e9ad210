// The art of the three paytable pages of each board, at the places of lobby/PaytableLayout.h: the
// cells of every line symbol, every payline, and the feature cards. The words (titles, pays, rules)
// are written live by the game over them, sharp at every density.
//
// The game puts its page arrows 278 units left and right of the centre and the close button near
// the top right, so the content keeps to the middle 500 units.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Layout.h"
#include "Picture.h"
#include "Widgets.h"
#include "lobby/PaytableLayout.h"
#include "slots/BoardModel.h"
#include "slots/FeatureRules.h"

namespace assetgen {

namespace {

struct Look {
    const BoardModel& model;
    Rgba top, bottom;  // page colours
};

void page(cairo_t* cr, double w, double h, const Look& look) {
    panel(cr, 4, 4, w - 8, h - 8, 20, look.top, look.bottom, 4);
}

// A dark card under a symbol and its words.
void darkCard(cairo_t* cr, const PaytableLayout::Box& at, double radius) {
    roundedRect(cr, at.x, at.y, at.w, at.h, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
}

// Page 1: a dark cell for every line-paying symbol; the game puts the symbol and its pays there.
void pays(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    page(cr, p.width(), p.height(), look);
    for (const PaytableLayout::PayCell& c : PaytableLayout::payCells(look.model)) {
        const LayoutBox cell(cr, "the pays of symbol " + std::to_string(c.symbol), c.cell.x, c.cell.y,
                             c.cell.w, c.cell.h);
        darkCard(cr, c.cell, 8);
    }
}

// Page 2: every payline as a little grid of the reel window, square cells, with the line drawn
// through it; the game writes the lines' numbers.
void paylines(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    page(cr, p.width(), p.height(), look);
    const BoardModel& m = look.model;
    for (const PaytableLayout::LineGrid& g : PaytableLayout::lineGrids(m)) {
        const auto& line = m.payoffLineIndex[static_cast<size_t>(g.line - 1)];
        for (int r = 1; r <= m.reels; ++r) {
            for (int row = 1; row <= m.rows; ++row) {
                const bool on = line[static_cast<size_t>(r - 1)] == row;
                cairo_rectangle(cr, g.grid.x + (r - 1) * g.cell + 0.5, g.grid.y + (row - 1) * g.cell + 0.5,
                                g.cell - 1, g.cell - 1);
                setColour(cr, on ? hex("#ffcf3a") : hex("#2a1a3a"));
                cairo_fill(cr);
            }
        }
        cairo_new_path(cr);
        for (int r = 1; r <= m.reels; ++r) {
            const int row = line[static_cast<size_t>(r - 1)];
            cairo_line_to(cr, g.grid.x + (r - 0.5) * g.cell, g.grid.y + (row - 0.5) * g.cell);
        }
        cairo_set_source_rgba(cr, 0.85, 0.1, 0.1, 1);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
}

// Page 3: a card for wild, scatter and each of the board's own features; the game puts the
// symbol and the rule there.
void features(Picture& p, const Look& look) {
    cairo_t* cr = p.cr();
    page(cr, p.width(), p.height(), look);
    for (const PaytableLayout::RuleCard& r : PaytableLayout::ruleCards(look.model)) {
        const LayoutBox card(cr, "the card of " + r.title, r.card.x, r.card.y, r.card.w, r.card.h);
        darkCard(cr, r.card, 10);
    }
}

// How each board's pages look, by registry key.
struct LookRow {
    std::string_view key;
    std::string_view top, bottom;
};

const LookRow kLooks[] = {
    {"canyon", "#7a2a1a", "#2a0a08"},
    {"deer", "#3a4a1a", "#140e06"},
    {"jungle", "#0e5a34", "#04200e"},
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
    return {model, hex(row.top), hex(row.bottom)};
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
