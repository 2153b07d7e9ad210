/*
 * Checks how the lobby's row of tiles is laid out, scrolls and answers fingers. One scroll offset
 * drives everything: the tiles travel twice as far as it and the background half as far, which is
 * why the end positions need their own arithmetic. The CarouselTest cases open the real lobby
 * through LobbyFixture and drive it with touches and frames. The others build a LobbyCarousel on a
 * stage of a chosen size, or call its end calculation with plain numbers, and so must call update
 * themselves after a scroll.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/LobbyCarousel.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyLayout.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"

namespace {

struct CarouselTest : LobbyFixture {
    // The cast is dereferenced unchecked, so the lobby must be open before this is called, and a
    // change in the drawing order must be followed by the index here.
    ScrollView& scroll() {
        Group* view = manager.viewOf("SceneMenu");
        // Drawn third, after the background and the frame.
        return *dynamic_cast<ScrollView*>(view->childAt(2));
    }
    Image& background() { return *dynamic_cast<Image*>(manager.viewOf("SceneMenu")->childAt(0)); }
    double screenX(const std::string& id) { return centreOf(*touchable(id)).x; }
    // Read from the state the lobby reports, not from the scroll view, so the checks cover that
    // report too.
    double offset() const { return lobbyState()["carouselOffset"]; }
    double startOffset() const { return lobbyState()["startOffset"]; }
    // The lobby's own tiles: world tiles and new-game tiles by id.
    static std::vector<std::string> tileIds() {
        // The order of places is the order of the row from left to right; the spacing check below
        // counts positions in this list.
        std::vector<std::string> ids;
        for (const auto& tile : LobbyCarousel::places())
            ids.emplace_back(tile.id);
        return ids;
    }
    // Lets a fling run out.
    void settle() { runtime.advance(3000); }
};

}  // namespace

TEST_F(CarouselTest, TheDeerTileIsCentredAtTheStartWithTheBackgroundAtHalfTheOffset) {
    openLobby();
    EXPECT_NEAR(screenX("SceneBoardDeer"), ctx.globals.xCenter, 1e-9);
    EXPECT_DOUBLE_EQ(offset(), startOffset());
    const ViewableContent& v = stage.view();
    // Half the offset, where the tiles move by twice the offset, makes the background seem further
    // away.
    EXPECT_DOUBLE_EQ(background().x, v.originX + 0.5 * startOffset());

    const ScrollOptions& options = scroll().options();
    EXPECT_DOUBLE_EQ(options.friction, 0.85);
    EXPECT_TRUE(options.verticalScrollDisabled);
    EXPECT_DOUBLE_EQ(options.width, v.width);
    EXPECT_DOUBLE_EQ(options.height, v.height);

    // One row, 6/23 of the design width apart, hanging from one line.
    const double spacing = 6.0 / 23 * 640 * ctx.globals.xScale;
    // The design height is 360, so the row hangs 5.5 / 15 * 360 = 132 design units above the
    // centre.
    const double top = ctx.globals.yCenter - 5.5 / 15 * 360 * ctx.globals.yScale;
    const auto ids = tileIds();
    // Distances are counted from the deer tile because that is the one centred: the tile before it
    // has k - deer = -1 and sits one spacing to the left.
    const auto deer = static_cast<double>(std::find(ids.begin(), ids.end(), "SceneBoardDeer") - ids.begin());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const DisplayObject& tile = *touchable(ids[k]);
        EXPECT_NEAR(screenX(ids[k]), ctx.globals.xCenter + (static_cast<double>(k) - deer) * spacing, 1e-9)
            << ids[k];
        // Corner 0 of the quad is the top left, so this compares top edges; tiles of different
        // heights still share the line.
        EXPECT_NEAR(tile.contentTransform().apply(tile.localQuad(false)[0]).y, top, 1e-9) << ids[k];
    }
}

// The fixture's stage has one size, so each shape gets its own runtime, stage and context here.
TEST(CarouselScreens, TheDeerTileIsCentredOnEveryScreenShape) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
        TempDir dir;
        Runtime runtime(Runtime::Options::virtualClock(1'800'000'000));
        NullRenderer renderer;
        Stage stage(runtime, renderer, width, height);
        GameContext ctx(runtime, UtilityLoadsave(dir.path()), 1);
        ctx.stage = &stage;
        const ViewableContent& v = stage.view();
        // The globals must be measured from this stage before the carousel is built, since it
        // takes its centre and scales from them.
        ctx.globals =
            GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY, v.width, v.height);
        Image* background = stage.sceneLayer().newImage("assets/menupage/background.png");
        LobbyCarousel carousel(ctx, stage.sceneLayer(), *background);
        const auto& tiles = carousel.tiles();
        const auto found = std::find_if(tiles.begin(), tiles.end(), [](const LobbyCarousel::Tile& tile) {
            return tile.picture->id == "SceneBoardDeer";
        });
        // Stops the test here if the tile is missing; the next line would otherwise dereference
        // the end iterator.
        ASSERT_NE(found, tiles.end());
        const DisplayObject& deer = *found->picture;
        EXPECT_NEAR(LobbyFixture::centreOf(deer).x, ctx.globals.xCenter, 1e-9) << width << "x" << height;
    }
}

// At both ends the row's first and last tiles stop the same small gap from the screen's edges,
// whatever the screen's shape (the row's start once left a third of a 16:9 screen empty); on the
// tablet the row grows into the height the frame leaves.
TEST(CarouselScreens, BothEndsStopNearTheScreensEdgesOnEveryShape) {
    struct Shape {
        int width, height;
        ScreenFit fit;
        double growth;
    };
    // The two tablet rows differ only in the fit: growth to 1.2 belongs to keepShapes, while a
    // stretched screen keeps 1.
    const Shape shapes[] = {{1280, 720, ScreenFit::keepShapes, 1},
                            {844, 390, ScreenFit::keepShapes, 1},
                            {1024, 768, ScreenFit::keepShapes, 1.2},
                            {1024, 768, ScreenFit::stretch, 1}};
    for (const auto& [width, height, fit, growth] : shapes) {
        TempDir dir;
        Runtime runtime(Runtime::Options::virtualClock(1'800'000'000));
        NullRenderer renderer;
        Stage stage(runtime, renderer, width, height);
        GameContext ctx(runtime, UtilityLoadsave(dir.path()), 1);
        ctx.stage = &stage;
        const ViewableContent& v = stage.view();
        ctx.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY, v.width,
                                              v.height, fit);
        Image* background = stage.sceneLayer().newImage("assets/menupage/background.png");
        LobbyCarousel carousel(ctx, stage.sceneLayer(), *background);
        const DisplayObject& first = *carousel.tiles().front().picture;
        const DisplayObject& last = *carousel.tiles().back().picture;
        auto edge = [](const DisplayObject& tile, std::size_t corner) {
            return tile.contentTransform().apply(tile.localQuad(false)[corner]).x;
        };
        // The edges come from the measured view width, since content units are not the pixels in
        // the table.
        const double screenLeft = ctx.globals.xCenter - ctx.globals.viewWidth / 2;
        const double screenRight = screenLeft + ctx.globals.viewWidth;
        // The margin is kept in design units, so it is scaled like the positions it is compared
        // with.
        const double margin = LobbyLayout::kCarouselEndMargin * ctx.globals.xScale;
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_DOUBLE_EQ(LobbyCarousel::rowGrowth(ctx.globals), growth) << shape;
        // World tiles are drawn at half size before growth, so the tablet row expects 0.5 * 1.2 =
        // 0.6 of mScale.
        EXPECT_DOUBLE_EQ(carousel.tiles()[1].picture->xScale, ctx.globals.mScale * 0.5 * growth) << shape;

        // Offset 0 is the row's start. Scrolling moves only the content; update then adds the
        // tiles' own travel, so measuring before it would give stale positions.
        carousel.scrollView().scrollTo({0, 0});
        carousel.update();
        EXPECT_NEAR(edge(first, 0) - screenLeft, margin, 1) << shape << ": the row's start";
        // An offset far beyond the row is held at the last allowed one, so the test need not know
        // where the end lies.
        carousel.scrollView().scrollTo({-1e9, 0});
        carousel.update();
        EXPECT_NEAR(screenRight - edge(last, 2), margin, 1) << shape << ": the row's end";
        // Still so after a drag past the end and back: the tiles' travel does not move the ends.
        carousel.scrollView().scrollTo({0, 0});
        carousel.update();
        carousel.scrollView().scrollTo({-1e9, 0});
        carousel.update();
        EXPECT_NEAR(screenRight - edge(last, 2), margin, 1) << shape;
    }
}

// The ends give way to the start: a row too short on the left to reach the edge keeps its centre
// tile centred and stops where it can.
TEST(CarouselEnds, ARowTooShortOnTheLeftKeepsTheStart) {
    struct Case {
        LobbyCarousel::RowSpan row;
        double viewWidth, margin;
        double firstLeftAtStartEnd, lastRightAtFarEnd;
    };
    // The rows are left, right, centre and reach. In the first, a start of -62 with a left padding
    // of 102 centres the tile (102 + 600 - 62 = 640) and leaves the margin at offset 0 (102 - 100
    // + 62 = 64). In the second, the margin would need a start of 138, above the highest offset,
    // so the start stays 0 with a padding of 40, and the first tile stops at 340.
    const Case cases[] = {
        // A long row: both ends margin from the edges.
        {{-100, 2100, 600, 2200}, 1280, 64, 64, 1280 - 64},
        // The centre tile 300 from the row's left edge: the start end leaves the rest of half a screen.
        {{300, 2100, 600, 2200}, 1280, 64, 640 - 300, 1280 - 64},
    };
    for (const Case& c : cases) {
        const LobbyCarousel::ScrollEnds ends = LobbyCarousel::scrollEnds(c.row, c.viewWidth, c.margin);
        // The most negative offset, where the end of the padded content meets the right edge of
        // the view.
        const double lowest = c.viewWidth - (ends.leftPadding + ends.extent + ends.rightPadding);
        // The offset counts twice, once for the content and once for the tiles' own travel inside
        // it. That travel is measured from the start, so at ends.start a tile sits at its plain
        // place x.
        auto onScreen = [&](double x, double offset) {
            return ends.leftPadding + x + 2 * offset - ends.start;
        };
        EXPECT_LE(ends.start, 0);
        EXPECT_GE(ends.start, lowest);
        EXPECT_DOUBLE_EQ(onScreen(c.row.centre, ends.start), c.viewWidth / 2);
        EXPECT_NEAR(onScreen(c.row.left, 0), c.firstLeftAtStartEnd, 1e-9);
        EXPECT_NEAR(onScreen(c.row.right, lowest), c.lastRightAtFarEnd, 1e-9);
        // Tiles shift right inside the content as the offset nears 0. In the first case the extent
        // must be at least 2200 + 62 = 2262, while the far end needs a total of only 1804, so the
        // right padding has to be negative.
        EXPECT_GE(ends.extent, c.row.reach - ends.start) << "wider than the row at any offset";
    }
}

TEST_F(CarouselTest, PressShowsThePressedLookAndASmallMoveStillEntersTheWorld) {
    // Entering a world asks the manager for its scene, so a scene must be defined under that name
    // first.
    defineStandInBoards();
    openLobby();
    const DisplayObject& deer = *touchable("SceneBoardDeer");
    const Point at = centreOf(deer);
    stage.input().press(1, at);
    EXPECT_DOUBLE_EQ(deer.alpha, 0.1);
    // The straight-line distance is about 7 units, yet this is no drag: the limit of 5 is not
    // applied to the diagonal.
    stage.input().move(1, {at.x + 5, at.y - 5});
    EXPECT_DOUBLE_EQ(deer.alpha, 1) << "a move takes the pressed look away";
    EXPECT_EQ(stage.input().focus(1), &deer) << "5 units is not a drag";
    stage.input().release(1, {at.x + 5, at.y - 5});
    EXPECT_EQ(scenes.named("goto").back(), "SceneBoardDeer");
}

TEST_F(CarouselTest, CancelTakesThePressedLookAway) {
    openLobby();
    const DisplayObject& jungle = *touchable("SceneBoardJungle");
    stage.input().press(1, centreOf(jungle));
    stage.input().cancel(1);
    EXPECT_DOUBLE_EQ(jungle.alpha, 1);
    // A cancelled finger is not a tap, so no dialog may open.
    EXPECT_TRUE(alerts.titles.empty());
}

TEST_F(CarouselTest, ALongerDragScrollsAndOpensNothingWhileTheTilesTravelTwiceAsFar) {
    openLobby();
    // Drops the events sent by opening the lobby, so that the later check sees those of the drag
    // alone.
    takeEvents();
    const double startDeer = screenX("SceneBoardDeer");
    const double startOffsetNow = offset();
    const Point at = centreOf(*touchable("SceneBoardCanyon"));
    stage.input().press(1, at);
    // One unit over the limit, to place the hand-off exactly 6 units from the press.
    stage.input().move(1, {at.x - 6, at.y});
    EXPECT_EQ(stage.input().focus(1), &scroll()) << "past 5 units the carousel takes the finger";
    stage.input().move(1, {at.x - 60, at.y + 20});
    frame();
    // The first 6 units are spent on the hand-off: 60 - 6 = 54. The 20 units downward change
    // nothing, as vertical scrolling is off.
    EXPECT_DOUBLE_EQ(offset(), startOffsetNow - 54) << "the content follows the finger from the hand-off";
    stage.input().release(1, {at.x - 60, at.y});
    settle();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(alerts.titles.empty());
    EXPECT_TRUE(scenes.named("goto").size() == 1u) << "only the lobby itself";

    const double scrolled = offset() - startOffsetNow;
    EXPECT_LT(scrolled, -54) << "the fling carries on";
    // For example, an offset change of -54 moves the tile 108 units to the left.
    EXPECT_NEAR(screenX("SceneBoardDeer") - startDeer, 2 * scrolled, 1e-9);
    EXPECT_DOUBLE_EQ(background().x, stage.view().originX + 0.5 * offset());
}

TEST_F(CarouselTest, BothEndsOfTheRowCanBeBroughtOnScreen) {
    openLobby();
    const ViewableContent& v = stage.view();
    scroll().scrollTo({-1e9, 0});
    frame();
    const double lastX = screenX("ComingSoon.2");
    EXPECT_GT(lastX, v.originX);
    EXPECT_LT(lastX, v.originX + v.width) << "the last coming-soon tile shows at the far end";
    scroll().scrollTo({0, 0});
    frame();
    const DisplayObject& first = *touchable("NewGame.left");
    const double left = first.contentTransform().apply(first.localQuad(false)[0]).x;
    EXPECT_GE(left, v.originX) << "the left new-game tile shows whole at the near end";
}

TEST_F(CarouselTest, TheBackgroundNeverLeavesAGapWhenDraggedPastAnEnd) {
    openLobby();
    const ViewableContent& v = stage.view();
    // The picture's width is its natural one, so it needs the scale to give the width on screen.
    const double backgroundWidth = background().width() * background().xScale;
    for (const double drag : {-1500.0, 1500.0}) {
        // Below the tiles, above the bottom row: the scroll area itself.
        const Point at = {ctx.globals.xCenter, ctx.globals.yCenter + 90};
        stage.input().press(1, at);
        EXPECT_EQ(stage.input().focus(1), &scroll());
        stage.input().move(1, {at.x + drag, at.y});
        frame();
        // While the finger holds the row past an end, the background must still reach both edges:
        // its left side at or before the screen's, its right side at or after it.
        EXPECT_LE(background().x, v.originX) << drag;
        EXPECT_GE(background().x + backgroundWidth, v.originX + v.width - 1e-9) << drag;
        stage.input().release(1, {at.x + drag, at.y});
        // Lets the row spring back, so the drag the other way does not begin past an end.
        settle();
    }
}

TEST_F(CarouselTest, ADragOnANewGameTileDoesNotScroll) {
    openLobby();
    const double before = offset();
    // The tile peeks in at the right edge.
    const DisplayObject& tile = *touchable("NewGame.right");
    // The tile's centre may lie off the screen, so the finger goes down 10 units inside the right
    // edge, at the tile's height.
    const Point at = {stage.view().originX + stage.view().width - 10, centreOf(tile).y};
    ASSERT_TRUE(tile.containsContentPoint(at));
    stage.input().press(1, at);
    // Far past the 5 units at which a world tile gives its finger to the carousel; a new-game tile
    // keeps it.
    stage.input().move(1, {at.x - 100, at.y});
    frame();
    stage.input().release(1, {at.x - 100, at.y});
    // Gives a fling time to show, so an unchanged offset means that none was started.
    settle();
    EXPECT_DOUBLE_EQ(offset(), before);
    EXPECT_TRUE(device.opened.empty()) << "a finger lifted off the tile follows nothing";
}
