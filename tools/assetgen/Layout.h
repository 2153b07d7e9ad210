#pragma once

// The layout check of a picture: every text the toolkit draws is measured, and every box a drawer
// declares (a card, a cell, a plate) is remembered with the boxes and texts inside it. Once the
// picture is drawn, a text that leaves its box, a box that leaves its parent, or two neighbours (boxes
// or texts in the same box) that overlap are problems, and the generator fails on any of them, so no
// label, button or paytable ships clipped or crowded.
//
// A check is attached to the surface a picture draws into; drawing on any other surface (a scratch
// layer, a blur mask) is not checked. Typical use, all inside the drawer of one picture:
//
//     LayoutBox card(cr, "bonus card", x, y, w, h);   // texts drawn now belong to the card
//     text(cr, "BONUS GAME", ...);
//     // the card closes when `card` goes out of scope

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// An axis-aligned rectangle in the pixels of the surface drawn on.
struct PixelRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The boxes and texts of one picture (or of one frame of a sheet).
class LayoutCheck {
  public:
    // Starts a fresh root box covering w x h pixels, named `where` in problems (a frame, say);
    // the problems found so far are kept.
    void begin(std::string where, double w, double h);
    // Opens a box inside the innermost open one.
    void open(std::string name, PixelRect rect);
    // Closes the innermost open box (the root stays open).
    void close();
    // A text drawn with its ink (outline included) at rect, inside the innermost open box.
    void addText(std::string_view utf8, PixelRect rect);
    // Checks what was laid out since `begin` and adds what is wrong to problems.
    void finish();
    // Adds the problems another check has found after this one's.
    void take(const LayoutCheck& other);
    // Whether any text that is words was drawn since the check began (frames taken in included):
    // letters drawn as art (see GlyphArt) are checked for their place but are no words.
    bool hasTexts() const { return hasTexts_; }
    // Texts added from now until the matching endArt are part of the art; the two nest.
    void beginArt() { ++artDepth_; }
    // Ends the innermost beginArt.
    void endArt() {
        if (artDepth_ > 0)
            --artDepth_;
    }
    // One line per problem, in the order found; empty when the layout is sound.
    const std::vector<std::string>& problems() const { return problems_; }

    // Attaches the check to a surface so that the toolkit's texts and boxes drawn there report to it.
    // The check must outlive the surface's drawing.
    void attach(cairo_surface_t* surface);
    // The check attached to the target surface of cr, or nullptr.
    static LayoutCheck* of(cairo_t* cr);

  private:
    struct Item {
        std::string name;
        PixelRect rect;
        int parent;  // index of the enclosing box, -1 for the root
        bool isBox;
    };
    std::string where_;
    std::vector<Item> items_;
    std::vector<int> open_;
    std::vector<std::string> problems_;
    bool hasTexts_ = false;
    int artDepth_ = 0;
};

// A box for the length of a scope, given in the user space of cr; does nothing on a surface without
// a check.
class LayoutBox {
  public:
    LayoutBox(cairo_t* cr, std::string name, double x, double y, double w, double h);
    ~LayoutBox();
    LayoutBox(const LayoutBox&) = delete;
    LayoutBox& operator=(const LayoutBox&) = delete;

  private:
    LayoutCheck* check_;
};

// For the length of a scope, the texts drawn on cr are letters of the art (a card's index, a ball's
// number, a logo's digits), not words: the picture may still be shown enlarged. Does nothing on a
// surface without a check.
class GlyphArt {
  public:
    explicit GlyphArt(cairo_t* cr);
    ~GlyphArt();
    GlyphArt(const GlyphArt&) = delete;
    GlyphArt& operator=(const GlyphArt&) = delete;

  private:
    LayoutCheck* check_;
};

// The device-pixel bounds of a user-space rectangle of cr (turned or scaled as cr is).
PixelRect deviceRect(cairo_t* cr, double x, double y, double w, double h);

}  // namespace assetgen
