/*
 * Checks how a Property record becomes images, texts, lines, buttons and sprites in the view. A
 * location counts in design units from the centre of the content area; the builders multiply it by
 * the screen's scale and add the centre, here (240, 160) with a scale of 0.75. The tests work out
 * the expected content position by hand and compare it with the object's own transform, so anchor,
 * scale and place are checked together. The shape of the location, a point, a list or a list of
 * lists, goes with the builder called.
 */
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Text.h"
#include "ui/UiFixture.h"
#include "ui/UtilityImage.h"

namespace {

using ImageTest = UiFixture;
using UtilityImage::Property;

void expectNear(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// The content position of an object's corner (u, v from 0 to 1 across its natural size).
Point corner(const DisplayObject& o, double u, double v) {
    // Local coordinates start at the anchor, so it is taken off first: for a width of 200 and an
    // anchor of 0.5, the left edge is at -100 and the right at 100.
    return o.contentTransform().apply({(u - o.anchorX) * o.width(), (v - o.anchorY) * o.height()});
}

}  // namespace

TEST(Alignment, NamesGiveTheirAnchorAndEverythingElseTheCentre) {
    struct Case {
        const char* name;
        double x, y;
    };
    // Both word orders are accepted for the sides' middles, but only the top left corner has names
    // of its own. The other corners, the empty name and a capital letter fall back to the centre.
    const Case cases[] = {
        {"left", 0, 0.5},          {"right", 1, 0.5},
        {"topleft", 0, 0},         {"lefttop", 0, 0},
        {"centerleft", 0, 0.5},    {"leftcenter", 0, 0.5},
        {"centertop", 0.5, 0},     {"topcenter", 0.5, 0},
        {"centerright", 1, 0.5},   {"rightcenter", 1, 0.5},
        {"bottomcenter", 0.5, 1},  {"centerbottom", 0.5, 1},
        {"center", 0.5, 0.5},      {"", 0.5, 0.5},
        {"topright", 0.5, 0.5},    {"bottomleft", 0.5, 0.5},
        {"bottomright", 0.5, 0.5}, {"Left", 0.5, 0.5},
    };
    for (const Case& c : cases) {
        const Point a = UtilityImage::anchorFor(c.name);
        EXPECT_EQ(a.x, c.x) << c.name;
        EXPECT_EQ(a.y, c.y) << c.name;
    }
}

TEST_F(ImageTest, LocationsLandOnTheBoardFrame) {
    renderer.setImageSize("background.png", 640, 360);
    Property record;
    record.file = std::string("background.png");
    record.scale = {ctx.globals.xScale, ctx.globals.yScale};
    record.align = "lefttop";
    // This is half of 640 x 360, so the corner lands at 240 - 320 * 0.75 = 0 and 160 - 180 * 0.75
    // = 25, and the far corner at 480 and 295.
    record.location = Point{-320, -180};
    Image* frame = UtilityImage::createImage(ctx, view, record);
    // The board frame's top-left corner is the viewable area's (the content area cropped to 480 x 270).
    expectNear(corner(*frame, 0, 0), 0, 25);
    expectNear(corner(*frame, 1, 1), 480, 295);

    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{960, 640}, std::pair{640, 960}}) {
        stage.resize(w, h);
        // The measuring has to follow the resize, because it reads the new view size; the image
        // built next takes its scale from these globals.
        ctx.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY, stage.view().width, stage.view().height);
        record.align = "center";
        record.location = Point{0, 0};
        Image* centred = UtilityImage::createImage(ctx, view, record);
        expectNear(corner(*centred, 0.5, 0.5), 240, 160);
    }
}

TEST_F(ImageTest, ArraysMultiplesAndMatrices) {
    Property record;
    record.file = std::string("assets/graphics/flyingStar.png");
    // An empty list of locations asks for no images, which is not the same as one image at a
    // default place.
    record.location = std::vector<Point>{};
    EXPECT_TRUE(UtilityImage::createImageArray(ctx, view, record).empty());
    EXPECT_EQ(view.numChildren(), 0u);

    record.location = std::vector<Point>{{0, 0}, {10, 0}, {20, 0}};
    record.alpha = 0;
    const auto stars = UtilityImage::createImageArray(ctx, view, record);
    ASSERT_EQ(stars.size(), 3u);
    // Ids count from 1, so the image at index 2 is "3".
    EXPECT_EQ(stars[2]->id, "3");
    EXPECT_EQ(stars[0]->alpha, 0);
    EXPECT_NEAR(stars[1]->x - stars[0]->x, 10 * ctx.globals.xScale, 1e-9);

    Property pages;
    pages.file = std::vector<std::string>{"p1.png", "p2.png", "p3.png"};
    // One location serves all the pages: they lie on top of each other, and the caller shows the
    // one it wants.
    pages.location = Point{5, 5};
    const auto shown = UtilityImage::createImageMulti(ctx, view, pages);
    ASSERT_EQ(shown.size(), 3u);
    for (Image* page : shown) {
        EXPECT_TRUE(page->isVisible);
        EXPECT_EQ(page->x, shown[0]->x);
    }
    pages.isVisible = false;
    for (Image* page : UtilityImage::createImageMulti(ctx, view, pages))
        EXPECT_FALSE(page->isVisible);

    Property named;
    named.name = {"boost2", "boost3"};
    // Names and files are matched by position in their lists, so the two must keep the same order.
    named.file = std::vector<std::string>{"b2.png", "b3.png"};
    const auto byName = UtilityImage::createImageMultiByName(ctx, view, named);
    EXPECT_EQ(byName.at("boost3")->file(), "b3.png");

    Property grid;
    grid.file = std::string("cell.png");
    // The result keeps the shape of the locations: three outer entries of two cells each.
    grid.location = std::vector<std::vector<Point>>{{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{2, 0}, {2, 1}}};
    const auto matrix = UtilityImage::createImageMatrix(ctx, view, grid);
    ASSERT_EQ(matrix.size(), 3u);
    EXPECT_EQ(matrix[2].size(), 2u);
}

TEST_F(ImageTest, RectanglesTextsAndLines) {
    Property rect;
    rect.width = 480;
    rect.height = 320;
    rect.color = {0, 0, 0, 0.3};
    // A record without an id gives a single space, not an empty string.
    EXPECT_EQ(UtilityImage::createRect(ctx, view, rect)->id, " ");
    rect.id = "CollectArea";
    EXPECT_EQ(UtilityImage::createRect(ctx, view, rect)->id, "CollectArea");

    Property label;
    // The string field takes numbers as well: a whole number shows its digits without grouping,
    // and 0.5 below shows no trailing zeros.
    label.string = std::int64_t{1234567};
    label.fontSize = 12;
    label.location = Point{80, 45};
    label.scale = {3, 3};  // texts ignore scale: their size is the same number of units everywhere
    Text* text = UtilityImage::createText(ctx, view, label);
    EXPECT_EQ(text->text(), "1234567");
    EXPECT_EQ(text->xScale, 1);
    EXPECT_NEAR(text->height(), 12, 1e-9);
    label.string = 0.5;
    label.angle = 90;
    UtilityImage::updateText(ctx, *text, label);
    UtilityImage::updateText(ctx, *text, label);
    EXPECT_EQ(text->text(), "0.5");
    // Two updates with the same record add 90 + 90, so a caller that only wants new words must
    // leave the angle unset.
    EXPECT_EQ(text->rotation, 180) << "a present angle turns the text further each time";

    Property line;
    line.location = std::vector<Point>{{-100, 0}, {0, 50}, {100, 0}};
    line.width = 3;
    Line* polyline = UtilityImage::createLine(ctx, view, line);
    ASSERT_EQ(polyline->points().size(), 3u);
    // The middle point (0, 50) becomes (240, 197.5); line points are scaled and moved like any
    // other location.
    expectNear(polyline->points()[1], 240, 160 + 50 * 0.75);
    EXPECT_EQ(polyline->strokeWidth, 3);
}

TEST_F(ImageTest, ButtonsAreCentredWhateverAlignSays) {
    renderer.setImageSize("spin.png", 200, 100);
    Property record;
    record.name = {"Spin", "Menu"};
    // Each button has a pair of pictures, and the pairs follow the order of the names.
    record.file =
        std::vector<std::array<std::string, 2>>{{"spin.png", "spinClick.png"}, {"menu.png", "menuClick.png"}};
    record.location = std::vector<Point>{{264, 126}, {-280, -150}};
    record.align = "lefttop";
    record.scale = {ctx.globals.xScale / 2, ctx.globals.yScale / 2};
    int released = 0;
    // The handler hears of the press as well, so only the release phase is counted.
    record.event = {[&](const ButtonEvent& e) { released += e.phase == TouchPhase::Release; }, nullptr};
    const auto buttons = UtilityImage::newGeneralButtonArray(ctx, view, record);
    Button* spin = buttons.at("Spin");
    EXPECT_EQ(spin->id, "Spin");
    // The centre must be at 240 + 198 = 438 and 160 + 94.5 = 254.5; an anchor taken from "lefttop"
    // would move it right and down.
    expectNear(corner(*spin, 0.5, 0.5), 240 + 264 * 0.75, 160 + 126 * 0.75);
    const Point p = spin->contentPosition();
    stage.input().press(1, p);
    stage.input().release(1, p);
    EXPECT_EQ(released, 1);
}

TEST_F(ImageTest, SpritesShareOneCutAndALoopOfOnePlaysOnce) {
    Property record;
    record.file = std::string("assets/graphics/bigWinSprite.png");
    record.width = 192;
    record.height = 192;
    record.numFrames = 20;
    record.time = 800;
    record.loop = 1;
    record.location = std::vector<Point>{{0, 0}, {50, 50}, {100, 100}};
    const auto bursts = UtilityImage::createSpriteArray(ctx, view, record);
    ASSERT_EQ(bursts.size(), 3u);
    // Comparing addresses shows that the sprites use one and the same sheet, not equal copies.
    EXPECT_EQ(&bursts[0]->sheet(), &bursts[2]->sheet());
    EXPECT_EQ(bursts[0]->sequenceName(), "seq");
    EXPECT_FALSE(bursts[0]->isPlaying());
    bursts[0]->play();
    // One pass takes 800 ms, so 2000 ms would hold two and a half; resting on frame 20 shows that
    // it stopped after the first.
    runtime.advance(2000);
    EXPECT_EQ(bursts[0]->frame(), 20);
    EXPECT_FALSE(bursts[0]->isPlaying());

    Property cells = record;
    // The sprites begin in the first sequence of the list, which starts at sheet frame 1, so its
    // frame 7 is also sheet frame 7.
    cells.initialFrame = 7;
    cells.location = std::vector<std::vector<Point>>{{{0, 0}}, {{10, 0}}};
    SpriteSequence base{"seq", 1, 42, {}, 0, 0};
    SpriteSequence super{"seq1", 1, 1, {1, 25, 26}, 3000, 20};
    cells.sequence = {base, super};
    const auto grid = UtilityImage::createSpriteMatrix(ctx, view, cells);
    EXPECT_EQ(grid[1][0]->sheetFrame(), 7);
    grid[1][0]->setSequence("seq1");
    EXPECT_EQ(grid[1][0]->sequenceName(), "seq1");
}
