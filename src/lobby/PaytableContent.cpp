/*
 * Fills the three paytable pages with live text and symbol sprites, taking places from the layout
 * functions in page pixels and converting them to screen units as each object is made. One pass
 * per page lays down the title and footer first, then that page's pays, line numbers or rule
 * cards. Each object is created in the one shared view and also recorded in its page's list, so
 * the pages lie on top of one another until the caller hides two of them. A board without a symbol
 * sheet still gets its words.
 */
#include "lobby/PaytableContent.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameContext.h"
#include "board/BoardSymbolSheet.h"
#include "lobby/PaytableLayout.h"
#include "platform/Group.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "ui/UtilityImage.h"

namespace PaytableContent {

namespace {

using namespace PaytableLayout;

constexpr Rgba kGold = {1, 0.84, 0.3, 1};
constexpr Rgba kLabel = {1, 0.914, 0.659, 1};  // the pays' "5x"
constexpr Rgba kFooter = {0.941, 0.878, 0.753, 1};
constexpr Rgba kWhite = {1, 1, 1, 1};
constexpr Rgba kShadow = {0.1, 0.04, 0, 1};
// A shadow stands this share of its text's size down and to the right.
constexpr double kShadowShare = 0.07;

enum class Align { left, centre, right };

// Writes one page's words, each at page pixels, into view.
struct Writer {
    GameContext& ctx;
    Group& view;
    // The page's list, owned by the caller; shadows and symbols must join it too, or they would
    // stay on screen when the page is hidden.
    std::vector<DisplayObject*>& words;

    Text* word(const std::string& s, double x, double y, double size, Rgba colour, Align align, double room) {
        const GlobalVariable& g = ctx.globals;
        Text* text = view.newText(s, std::string(GlobalVariable::font), size * g.yScale);
        text->colour = colour;
        UtilityImage::alignObject(*text, align == Align::left    ? "left"
                                         : align == Align::right ? "right"
                                                                 : "center");
        // Page pixels count from the page's top left corner but screenPosition takes units from
        // the centre, so half the page comes off: a title at (300, 24) becomes (0, -146).
        const Point p = UtilityImage::screenPosition(ctx, {x - kPageWidth / 2, y - kPageHeight / 2});
        text->x = p.x;
        text->y = p.y;
        // Room is a width, so it follows xScale, while the font size follows yScale; wrapped
        // measures against this same product.
        text->room = room * g.xScale;
        words.push_back(text);
        return text;
    }

    // The board's symbol as its reels show it, fitted to box (its shape kept).
    void symbol(const BoardSymbolSheet& sheet, int number, const Box& box) {
        const GlobalVariable& g = ctx.globals;
        // The tighter side decides: a frame 80 wide and 100 high in a box 40 by 30 gives min(0.3,
        // 0.5) = 0.3, so it shows 24 by 30.
        const double fit = std::min(box.h / sheet.frameHeight, box.w / sheet.frameWidth);
        UtilityImage::Property record;
        record.file = sheet.file;
        record.width = sheet.frameWidth;
        record.height = sheet.frameHeight;
        record.numFrames = sheet.frames;
        record.scale = {g.xScale * fit, g.yScale * fit};
        record.location =
            std::vector<Point>{{box.x + box.w / 2 - kPageWidth / 2, box.y + box.h / 2 - kPageHeight / 2}};
        for (Sprite* sprite : UtilityImage::createSpriteArray(ctx, view, record)) {
            sprite->setFrame(number);
            words.push_back(sprite);
        }
    }

    // A gold title over a dark shadow, as the lettering of the game's panels.
    Text* shadowed(const std::string& s, double x, double y, double size, Align align, double room) {
        // Written first so that the gold text, added after it, lies on top. At size 26 the offset
        // is 1.82 page pixels each way.
        word(s, x + size * kShadowShare, y + size * kShadowShare, size, kShadow, align, room);
        return word(s, x, y, size, kGold, align, room);
    }
};

void titleAndFooter(Writer& w, const BoardModel& m, int page) {
    w.shadowed(title(m, page), kPageWidth / 2, kTitleY, kTitleSize, Align::centre, kPageWidth - 160);
    w.word(footer(m, page), kPageWidth / 2, kFooterY, kFooterSize, kFooter, Align::centre, kPageWidth - 60);
}

void pays(Writer& w, const BoardModel& m, const BoardSymbolSheet* sheet) {
    for (const PayCell& c : payCells(m)) {
        if (sheet != nullptr)
            w.symbol(*sheet, c.symbol, c.picture);
        for (std::size_t k = 0; k < c.counts.size(); ++k) {
            w.word(std::to_string(c.counts[k]) + "x", c.labelX, c.lineY[k], kLabelSize, kLabel, Align::centre,
                   kLabelWidth + 4);
            w.word(std::to_string(m.payFor(c.symbol, c.counts[k])), c.payRight, c.lineY[k], kPaySize, kWhite,
                   Align::right, kPayWidth);
        }
    }
}

void lineNumbers(Writer& w, const BoardModel& m) {
    // Grids stand at least 8 page pixels apart, so a number may be that much wider than its grid
    // without meeting its neighbour.
    for (const LineGrid& g : lineGrids(m))
        w.word(std::to_string(g.line), g.grid.x + g.grid.w / 2, g.numberY, kNumberSize, kLabel, Align::centre,
               g.grid.w + 8);
}

// Lines of sentence no wider than room, each a text at x: a word wider than room stands alone on
// its line (and shows in the overflow check).
std::vector<Text*> wrapped(Writer& w, const std::string& sentence, double x, double room) {
    std::vector<Text*> lines;
    std::istringstream in(sentence);
    std::string next;
    while (in >> next) {
        if (!lines.empty()) {
            Text& line = *lines.back();
            const std::string before = line.text();
            // The word is tried on the line itself, because only the live text knows its width in
            // this font; if it does not fit, the old words are put back and the word starts a new
            // line.
            line.setText(before + " " + next);
            if (line.width() <= room * w.ctx.globals.xScale)
                continue;
            line.setText(before);
        }
        lines.push_back(w.word(next, x, 0, kBodySize, kWhite, Align::left, room));
    }
    return lines;
}

void rules(Writer& w, const BoardModel& m, const BoardSymbolSheet* sheet) {
    for (const RuleCard& r : ruleCards(m)) {
        if (sheet != nullptr)
            w.symbol(*sheet, r.symbol, r.picture);
        // The body is made before the title because the number of wrapped lines decides where both
        // go; until then its lines stand at a provisional height.
        std::vector<Text*> body;
        for (const std::string& sentence : r.body) {
            for (Text* line : wrapped(w, sentence, r.textX, r.textRoom))
                body.push_back(line);
        }
        // The title and the body are centred together on the card's height.
        double y = r.card.y + r.card.h / 2 -
                   (kRuleTitleLineH + kBodyLineH * static_cast<double>(body.size())) / 2 +
                   kRuleTitleLineH / 2;
        // With two body lines the block is 18 + 29 = 47 high, so the title's centre is 14.5 above
        // the card's middle and the lines' centres are 1.75 and 16.25 below it.
        w.shadowed(r.title, r.textX, y, kRuleTitleSize, Align::left, r.textRoom);
        y += (kRuleTitleLineH + kBodyLineH) / 2;
        for (Text* line : body) {
            line->y = UtilityImage::screenPosition(w.ctx, {0, y - kPageHeight / 2}).y;
            y += kBodyLineH;
        }
    }
}

}  // namespace

std::array<std::vector<DisplayObject*>, 3> write(GameContext& ctx, Group& view, const BoardModel& board) {
    std::array<std::vector<DisplayObject*>, 3> pages;
    const std::optional<BoardSymbolSheet> sheet = boardSymbolSheet(board.sceneName);
    for (int page = 1; page <= 3; ++page) {
        Writer w{ctx, view, pages[static_cast<std::size_t>(page - 1)]};
        titleAndFooter(w, board, page);
        if (page == 1)
            pays(w, board, sheet ? &*sheet : nullptr);
        else if (page == 2)
            lineNumbers(w, board);
        else
            rules(w, board, sheet ? &*sheet : nullptr);
    }
    return pages;
}

}  // namespace PaytableContent
