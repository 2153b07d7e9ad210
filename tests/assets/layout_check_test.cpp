// The generator's layout check: a picture whose text leaves its box, or whose boxes or texts sit on
// each other, is reported (and the asset build fails on it); a sound layout is not.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Layout.h"
#include "Picture.h"
#include "Widgets.h"

using namespace assetgen;

// Fontconfig and Pango keep their font caches until the process ends, on purpose (the generator's
// own run turns leak checking off for the same reason); only those are let through.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz.so\nleak:libglib-2.0.so\nleak:libgobject-"
           "2.0.so\n";
}

namespace {

constexpr PictureEntry kCard = {"test/card.png", 200, 100, 1, 1};
constexpr PictureEntry kSheet = {"test/sheet.png", 100, 50, 2, 2};

struct LayoutCase {
    const char* what;
    std::function<void(Picture&)> draw;
    const char* problem;  // a part of the first problem reported; nullptr for a sound layout
};

void label(cairo_t* cr, const char* words, double cx, double cy, double size = 12) {
    plainText(cr, words, cx, cy, Face::Sans, size, hex("#ffffff"));
}

const LayoutCase kCases[] = {
    {"two cards side by side, each with its label",
     [](Picture& p) {
         {
             LayoutBox left(p.cr(), "left card", 10, 10, 85, 80);
             label(p.cr(), "5x 23", 52, 50);
         }
         LayoutBox right(p.cr(), "right card", 105, 10, 85, 80);
         label(p.cr(), "4x 18", 147, 50);
     },
     nullptr},
    {"a long line narrowed to its card's width",
     [](Picture& p) {
         LayoutBox card(p.cr(), "card", 10, 10, 180, 80);
         TextStyle s = whiteText(14);
         s.face = Face::Sans;
         s.maxWidth = 160;
         text(p.cr(), "a bonus symbol on each of reels 1, 2 and 3 opens the game", 100, 50, s);
     },
     nullptr},
    {"a line that runs off its card",
     [](Picture& p) {
         LayoutBox card(p.cr(), "bonus card", 10, 10, 120, 80);
         label(p.cr(), "opens the bonus game: pick 3 stones",
               12 + textWidth("opens the bonus game: pick 3 stones", Face::Sans, 12) / 2, 50);
     },
     "leaves bonus card"},
    {"pays drawn in the neighbouring cell",
     [](Picture& p) {
         {
             LayoutBox fire(p.cr(), "fire cell", 10, 10, 85, 80);
             label(p.cr(), "23", 110, 50);
         }
         LayoutBox deer(p.cr(), "deer cell", 105, 10, 85, 80);
     },
     "text \"23\""},
    {"a card running into the footer",
     [](Picture& p) {
         { LayoutBox card(p.cr(), "fourth card", 10, 40, 180, 55); }
         label(p.cr(), "A boost multiplies every win", 100, 90, 9);
     },
     "overlaps"},
    {"two overlapping cards",
     [](Picture& p) {
         { LayoutBox a(p.cr(), "card a", 10, 10, 100, 80); }
         LayoutBox b(p.cr(), "card b", 90, 10, 100, 80);
     },
     "card a"},
    {"a text past the picture's edge", [](Picture& p) { label(p.cr(), "TOTAL WIN", 195, 50, 20); },
     "leaves the picture"},
    {"a text in a scaled space, measured where it lands",
     [](Picture& p) {
         cairo_save(p.cr());
         cairo_scale(p.cr(), 2, 2);
         label(p.cr(), "WIDE", 90, 25);  // 180 in picture pixels: its right half is outside
         cairo_restore(p.cr());
     },
     "leaves the picture"},
};

}  // namespace

TEST(LayoutCheck, ReportsEveryTextOutOfItsBoxAndEveryOverlap) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Picture picture(kCard);
        c.draw(picture);
        const auto& problems = picture.layoutProblems();
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        }
    }
}

TEST(LayoutCheck, ChecksEachFrameOfASheetInItsOwnCell) {
    Picture sheet(kSheet);
    // Frame 1 is sound; frame 2's text would fit the sheet but not its own 100 x 50 cell.
    sheet.frames([](cairo_t* cr, int frame, double w, double h) {
        label(cr, frame == 1 ? "ONE" : "FRAME TWO IS TOO WIDE", frame == 1 ? w / 2 : w, h / 2);
    });
    const auto& problems = sheet.layoutProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("frame 2"), std::string::npos) << problems[0];
}

TEST(LayoutCheck, IgnoresDrawingOnOtherSurfaces) {
    Picture picture(kCard);
    // A scratch layer (a blur mask, say) is not the picture.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 20, 20);
    cairo_t* cr = cairo_create(scratch);
    label(cr, "NOT CHECKED", 10, 10);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    EXPECT_TRUE(picture.layoutProblems().empty());
}
