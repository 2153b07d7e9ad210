/*
 * Builds real board screens on a stage and checks what is drawn, where, in what order and how it
 * answers touches. Most tests enter a board, tap buttons by name, let frames pass and then compare
 * display objects with the driver's state and the player record. The HUD catches up at the next
 * frame, so a short wait comes between a change and the text that shows it. A test that visits
 * several boards leaves each one before it enters the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/BoardState.h"
#include "board/CanyonSweepView.h"
#include "board/DeerSuperSpinView.h"
#include "board/JungleWildView.h"
#include "board/ScreenFixture.h"
#include "core/UtilityBasic.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/RecordEdit.h"
#include "ui/TextFit.h"

namespace {

// The place of o among the group's direct children, which is also its place in the drawing order:
// a higher index is drawn over a lower one. Gives -1 when o is null or lies elsewhere, as in a
// nested group.
int indexOf(const Group& group, const DisplayObject* o) {
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
        if (group.childAt(i) == o)
            return static_cast<int>(i);
    }
    return -1;
}

// The board frame picture among the view's children.
const DisplayObject* frameOf(const Group& view) {
    // The frame is known by its picture file, and the cast passes over children that are not
    // images. Null when no child shows that picture.
    for (std::size_t i = 0; i < view.numChildren(); ++i) {
        const auto* image = dynamic_cast<const Image*>(view.childAt(i));
        if (image != nullptr && image->file() == "assets/graphics/backgroundFrame.png")
            return image;
    }
    return nullptr;
}

}  // namespace

// Turns the layer order into comparisons of child indexes. Inserting or moving a display object in
// the screen can break it even if nothing looks different on one board.
TEST_F(ScreenTest, EveryBoardIsDrawnInItsLayerOrder) {
    for (const std::string_view id : loadedBoardKeys()) {
        enter(id);
        const Group& v = *view;
        const BoardScreen& s = screen();
        const int cells = indexOf(v, s.reels().cell(1, 1));
        const int lastCell = indexOf(v, s.reels().cell(5, s.layout().cellsPerReel()));
        const int border = indexOf(v, s.highlights().border(1, 1));
        const int frame = indexOf(v, frameOf(v));
        const int panel = indexOf(v, s.hud().boostPanel());
        const int coins = indexOf(v, s.hud().coinsText());
        const int level = indexOf(v, s.hud().levelText());
        const int star = indexOf(v, s.hud().flyingStars().front());
        const int spin = indexOf(v, s.hud().button(BoardButton::Spin));
        const int autoMarker = indexOf(v, s.hud().autoSpinMarker());
        const int freeMarker = indexOf(v, s.hud().freeSpinMarker());
        const int count = indexOf(v, s.hud().freeSpinCountText());
        const int countdown = indexOf(v, s.hud().countdownText());

        EXPECT_EQ(indexOf(v, s.background()), 0);
        // The distance from first to last cell leaves no room for another object between them:
        // with four cells per reel the 20 cells span 19 places.
        EXPECT_EQ(lastCell - cells, 5 * s.layout().cellsPerReel() - 1) << "the cells lie together";
        // Jungle is the exception in the order of frame and borders, so the two cases are checked
        // separately.
        if (id == "jungle") {
            EXPECT_LT(frame, border) << "Jungle draws its borders over the frame";
        } else {
            EXPECT_LT(lastCell, border);
            EXPECT_LT(border, frame);
        }
        EXPECT_LT(frame, panel);
        // These texts, markers and buttons are all drawn over the boost panel, whether or not it
        // is open.
        for (const int later : {coins, level, star, spin, autoMarker, freeMarker, count, countdown}) {
            EXPECT_LT(panel, later);
        }
        EXPECT_LT(coins, level);
        EXPECT_LT(level, star);
        EXPECT_LT(star, spin);
        EXPECT_LT(spin, autoMarker);
        EXPECT_LT(autoMarker, freeMarker);
        EXPECT_LT(freeMarker, count);
        EXPECT_EQ(countdown, static_cast<int>(v.numChildren()) - 1) << "the countdown is drawn last";
        // Exactly two children fit between the count and the countdown, and the next two checks
        // show that both are groups: the win lines, then their numbers.
        EXPECT_EQ(countdown, count + 3);
        EXPECT_NE(dynamic_cast<const Group*>(v.childAt(static_cast<std::size_t>(count + 1))), nullptr)
            << "the win-line layer lies between the free-spin count and the countdown";
        EXPECT_NE(dynamic_cast<const Group*>(v.childAt(static_cast<std::size_t>(count + 2))), nullptr)
            << "the line numbers' layer lies over the win lines";

        const std::string& feature = boardData(boardOf(id)).feature;
        if (feature == "sweep") {
            // Casting to a reference throws if the feature's view is of another type, so a wrong
            // pairing of feature and view fails the test here.
            const auto& f = dynamic_cast<const CanyonSweepView&>(s.feature());
            // The sweep must lie over both the frame and the borders, hence the larger of the two
            // indexes.
            EXPECT_LT(std::max(frame, border), indexOf(v, f.backImages().front()));
            EXPECT_LT(indexOf(v, f.runners().back()), indexOf(v, f.superImage()));
            EXPECT_LT(indexOf(v, f.superImage()), panel);
        } else if (feature == "fireColumn") {
            const auto& f = dynamic_cast<const DeerSuperSpinView&>(s.feature());
            EXPECT_EQ(indexOf(v, f.tint()), 1) << "the tint lies between the background and the reels";
            EXPECT_LT(lastCell, indexOf(v, f.fireStack()));
            EXPECT_LT(indexOf(v, f.fireStack()), indexOf(v, f.cover(CoverKind::Fire, 1, 1)))
                << "the covers' HELD tags lie over the fire stack";
            EXPECT_LT(indexOf(v, f.cover(CoverKind::Fire, 5, 4)), indexOf(v, f.cover(CoverKind::Wild, 1, 1)));
            EXPECT_LT(indexOf(v, f.fireStack()), border);
            EXPECT_LT(frame, indexOf(v, f.superSpinSprite()));
            EXPECT_LT(indexOf(v, f.superSpinSprite()), panel);
        } else if (feature == "expandingWild") {
            const auto& f = dynamic_cast<const JungleWildView&>(s.feature());
            EXPECT_LT(indexOf(v, s.highlights().border(5, 4)), indexOf(v, f.backSprite()));
            EXPECT_LT(indexOf(v, f.cellSprite(5, 4)), panel);
        }
        leave();
    }
}

TEST_F(ScreenTest, CellsAndBordersSitOnTheBoardsGeometry) {
    // 1280 x 720: the frame is 480 x 270 content units around (240, 160), 0.75 per design unit.
    struct Case {
        std::string_view board;
        int reel, cell;
        double left, top, w, h, frameW, frameH;
    };
    const Case cases[] = {
        {"canyon", 1, 1, -224.8, -225.25, 84, 69.75, 170, 144},
        {"canyon", 2, 3, -133.3, -80.75, 84, 69.75, 170, 144},
        {"canyon", 5, 5, 141.2, 63.75, 84, 69.75, 170, 144},
        {"deer", 3, 2, -43.2, -153, 88, 92.25, 171, 171},
        {"deer", 5, 4, 138.4, 40.5, 88, 92.25, 171, 171},
        {"jungle", 4, 1, 47.6, -249.75, 88, 92.25, 170, 144},
    };
    for (const Case& c : cases) {
        enter(c.board);
        const Sprite* cell = screen().reels().cell(c.reel, c.cell);
        const Sprite* border = screen().highlights().border(c.reel, c.cell);
        ASSERT_TRUE(cell && border);
        // Cell and border share one corner. Both have their anchor at 0, so x and y are the top
        // left corner and not the centre.
        for (const Sprite* s : {cell, border}) {
            EXPECT_NEAR(s->x, 240 + c.left * 0.75, 1e-9);
            EXPECT_NEAR(s->y, 160 + c.top * 0.75, 1e-9);
            EXPECT_EQ(s->anchorX, 0);
            EXPECT_EQ(s->anchorY, 0);
        }
        // Scale times the picture's own frame size must give the cell's size on screen. Canyon's
        // 84 units become 63, so the cell's scale is 63 / 170 and the border's, from a 96-wide
        // frame, 63 / 96.
        EXPECT_NEAR(cell->xScale * c.frameW, c.w * 0.75, 1e-9);
        EXPECT_NEAR(cell->yScale * c.frameH, c.h * 0.75, 1e-9);
        EXPECT_NEAR(border->xScale * 96, c.w * 0.75, 1e-9);
        EXPECT_EQ(border->frame(), 30) << "borders rest on their last frame";
        const int symbol = screen().reels().motion().symbol(c.reel, c.cell);
        EXPECT_GE(symbol, 1);
        EXPECT_LE(symbol, screen().layout().symbolCount);
        // A symbol's number is also its frame in the sheet, counted from 1, so no mapping lies
        // between the two.
        EXPECT_EQ(cell->sheetFrame(), symbol);
        leave();
    }
}

TEST_F(ScreenTest, TheHudFollowsEveryDebitAndCountUpAtTheNextFrame) {
    enter("deer");
    // Long enough for one frame at 30 a second, after which the texts hold their first values.
    wait(40);
    const BoardHud& hud = screen().hud();
    EXPECT_EQ(hud.coinsText()->text(), "300,000");
    EXPECT_EQ(hud.gemsText()->text(), "10");
    EXPECT_EQ(hud.totalBetText()->text(), "3,000");
    EXPECT_EQ(hud.levelText()->text(), "1");
    // The bar grows with the share of the level already scored. A full share would give 0.75 x 136
    // / 110, about 0.927.
    EXPECT_NEAR(hud.levelFill()->xScale,
                0.75 * 136 / 110 * UtilityBasic::setFillRatio(ctx.gameSettings.totalScore, 1), 1e-9);

    force(SpinKind::Paid, mega(model()));
    tap("Spin");
    wait(34);
    EXPECT_EQ(hud.coinsText()->text(), "297,000") << "the debit shows at the next frame";
    // Goes a little past the spin's own time, so that the frames sampled next fall into the
    // count-up of the win.
    wait(1.05 * board().driver().state().totalSpinTime);
    // A set keeps each text once. A balance that jumped straight to its final value would leave
    // one or two entries in the 20 frames, not five.
    std::set<std::string> shown;
    for (int frame = 0; frame < 20; ++frame) {
        wait(1000.0 / 30);
        shown.insert(hud.coinsText()->text());
    }
    EXPECT_GE(shown.size(), 5u) << "the count-up shows step by step";
    // The count-up must end on the exact balance of the record, with no rest left by its steps.
    EXPECT_EQ(hud.coinsText()->text(), UtilityBasic::comma(ctx.gameSettings.totalAmount));
    EXPECT_EQ(hud.lastWinText()->text(), UtilityBasic::comma(board().driver().state().lastWin));
}

TEST_F(ScreenTest, ButtonsFollowTheSpinCycleAndTheBoostPanel) {
    enter("canyon");
    const BoardHud& hud = screen().hud();
    force(SpinKind::Paid, losing(model()).grid);
    tap("Spin");
    for (const auto& b : BoardHudLayout::kMainButtons)
        EXPECT_FALSE(hud.button(b.button)->isEnabled()) << b.name << " during the spin";
    // Longer than the 3710 ms a losing spin takes to settle on this board.
    wait(4000);
    for (const auto& b : BoardHudLayout::kMainButtons)
        EXPECT_TRUE(hud.button(b.button)->isEnabled()) << b.name << " after the settlement";

    // The panel comes up by the visible height; only Boost and the panel respond.
    const double closedY = hud.boostPanel()->y;
    tap("Boost");
    EXPECT_TRUE(hud.panelOpen());
    EXPECT_NEAR(closedY - hud.boostPanel()->y, 270, 1e-9);
    const std::int64_t coins = ctx.gameSettings.totalAmount;
    // Both taps must be lost: no debit is taken and the bet step stays at 100.
    tap("Spin");
    tap("PlusBet");
    wait(100);
    EXPECT_EQ(ctx.gameSettings.totalAmount, coins) << "Spin does not respond with the panel open";
    EXPECT_EQ(ctx.gameSettings.lineMultiplier, 100);

    tap("Use3");
    // The switches exclude one another: choosing 5 puts out 3. A second tap on the lit one goes
    // back to a boost of 1.
    tap("Use5");
    EXPECT_EQ(board().controls().useBoostNumber(), 5);
    EXPECT_EQ(hud.indicatedBoost(), 5) << "only indicator 5 shows";
    tap("Use5");  // the lit switch
    EXPECT_EQ(board().controls().useBoostNumber(), 1);
    EXPECT_EQ(hud.indicatedBoost(), 1);
    tap("Use4");
    tap("Boost");
    EXPECT_FALSE(hud.panelOpen());
    EXPECT_NEAR(hud.boostPanel()->y, closedY, 1e-9);
    // The switches of a closed panel can still be found as touchable, so what keeps them out of
    // reach is their place below the lower edge of the view.
    const DisplayObject* use4 = stage.findTouchable("Use4");
    ASSERT_NE(use4, nullptr);
    EXPECT_GT(use4->contentPosition().y, stage.view().originY + stage.view().height)
        << "the closed panel lies below the screen";
    tap("PlusBet");
    EXPECT_EQ(ctx.gameSettings.lineMultiplier, 200);
    EXPECT_EQ(hud.indicatedBoost(), 4) << "the indicator shows the boost in force with the panel closed";
}

TEST_F(ScreenTest, ALongPressStartsAutoSpinAndATouchOnItsMarkerEndsIt) {
    enter("jungle");
    const BoardHud& hud = screen().hud();
    DisplayObject* spin = stage.findTouchable("Spin");
    ASSERT_NE(spin, nullptr);
    // The press and the release are sent separately here, because a tap would let go before the
    // hold time is over.
    stage.input().press(1, spin->contentPosition());
    wait(1100);
    EXPECT_TRUE(board().driver().timing().isAutospin);
    EXPECT_FALSE(hud.button(BoardButton::Spin)->isVisible);
    EXPECT_TRUE(hud.autoSpinMarker()->isVisible);
    // By now the button is hidden, but its object still exists and gives the same position. Auto
    // spin must survive this release.
    stage.input().release(1, spin->contentPosition());
    EXPECT_EQ(stage.findTouchable("Spin"), nullptr) << "the hidden button is not found";

    // The marker is touched by name, as a player would touch it, and the Spin button takes its
    // place again.
    tap("spinAuto");
    EXPECT_FALSE(board().driver().timing().isAutospin);
    EXPECT_FALSE(hud.autoSpinMarker()->isVisible);
    EXPECT_TRUE(hud.button(BoardButton::Spin)->isVisible);
    EXPECT_EQ(stage.findTouchable("spinAuto"), nullptr);
}

TEST_F(ScreenTest, TheFreeSpinMarkerAndCountShowThroughTheRun) {
    enter("canyon");
    force(SpinKind::Paid, award(model()));
    spinAndSettle();
    const BoardHud& hud = screen().hud();
    // The count is text on the HUD and needs a frame to follow the award.
    wait(40);
    EXPECT_TRUE(hud.freeSpinMarker()->isVisible);
    EXPECT_TRUE(hud.freeSpinCountText()->isVisible);
    EXPECT_EQ(hud.freeSpinCountText()->text(), "8");
    EXPECT_EQ(stage.findTouchable("spinFree"), nullptr) << "the marker takes no touch";
}

TEST_F(ScreenTest, TheStateFieldDescribesTheBoardAndReadsNullOnceItIsGone) {
    enter("canyon");
    force(SpinKind::Paid, smallWin(model()));
    tap("Spin");
    wait(1000);
    // The line is parsed anew for each look, since a parsed copy does not follow the board.
    auto state = nlohmann::json::parse(ctx.stateFields->line())["board"];
    EXPECT_EQ(state["name"], "SceneBoardCanyon");
    EXPECT_TRUE(state["spinning"]);
    EXPECT_FALSE(state["buttonsEnabled"]["Spin"]);
    // Canyon's bet of 5,000 is already gone from the starting 300,000, and the win is not yet
    // added.
    EXPECT_EQ(state["hud"]["coins"], "295,000");
    // Together with the first second this makes 4000 ms, past the settlement, so the result can be
    // read.
    wait(3000);
    state = nlohmann::json::parse(ctx.stateFields->line())["board"];
    EXPECT_FALSE(state["spinning"]);
    ASSERT_EQ(state["grid"].size(), 4u);
    const Grid& grid = board().driver().result().endingFrameIndex;
    // The two grids are laid out differently. The state lists rows first and counts from 0; the
    // result lists reels first, and its visible cells start at 1. Row 2 of reel 3 is state[1][2]
    // and grid[2][2].
    for (int row = 1; row <= 4; ++row)
        for (int reel = 1; reel <= 5; ++reel)
            EXPECT_EQ(state["grid"][row - 1][reel - 1], grid[reel - 1][row])
                << "row " << row << " reel " << reel;
    EXPECT_EQ(state["winningLineIndex"], nlohmann::json(board().driver().result().winningLineIndex));
    // Once the reels have settled, the first winning line is the one shown.
    EXPECT_EQ(state["shownLine"], board().driver().result().winningLineIndex.front());
    EXPECT_TRUE(state["buttonsEnabled"]["Menu"]);
    EXPECT_FALSE(state["panelOpen"]);
    EXPECT_EQ(state["feature"]["superImage"], false);

    leave();
    // The field outlives the board it describes and must not reach into it after the board has
    // gone.
    EXPECT_TRUE(nlohmann::json::parse(ctx.stateFields->line())["board"].is_null());
}

// A held Spin stays held while another finger opens and closes the boost panel: the hold counts
// again from the close. Let go under the panel, it is no press any more.
TEST_F(ScreenTest, AHeldSpinOutlastsTheBoostPanelAndALetGoUnderItIsForgotten) {
    enter("deer");
    for (int k = 0; k < 4; ++k)
        force(SpinKind::Paid, losing(model()).grid);
    // Two fingers have to be down at once: touch 1 holds Spin while touch 2 taps Boost.
    stage.input().setMultitouch(true);
    // Both points are taken before anything moves or hides, since a hidden Spin button can no
    // longer be found by name.
    const Point spin = stage.findTouchable("Spin")->contentPosition();
    const Point boost = stage.findTouchable("Boost")->contentPosition();
    const auto tapBoost = [&] {
        stage.input().press(2, boost);
        stage.input().release(2, boost);
    };
    const auto paidSpins = [&] { return ctx.gameSettings.totalSpinTimes.Total; };

    // Let go while the panel is open: closing it later starts nothing.
    stage.input().press(1, spin);
    tapBoost();
    stage.input().release(1, spin);
    tapBoost();
    // Twice the hold time, so a press still remembered from under the panel would have started
    // auto spin.
    wait(2000);
    EXPECT_FALSE(board().driver().timing().isAutospin);
    EXPECT_EQ(paidSpins(), 0);

    // Held through the panel: auto spin once held 1000 ms after the close.
    stage.input().press(1, spin);
    wait(300);
    tapBoost();
    ASSERT_TRUE(screen().hud().panelOpen());
    // With the 300 ms before it, the finger has now been down for 1800 ms, well past the hold
    // time, yet the panel keeps auto spin back.
    wait(1500);
    EXPECT_FALSE(board().driver().timing().isAutospin) << "no auto spin under the panel";
    tapBoost();
    ASSERT_FALSE(screen().hud().panelOpen());
    // Only the time since the close may count. If the 300 ms from before the panel were added, the
    // hold would stand at 1200 ms and auto spin would have begun.
    wait(900);
    EXPECT_FALSE(board().driver().timing().isAutospin) << "the hold counts again from the close";
    // Now 1100 ms since the close, past the 1000 ms a hold takes.
    wait(200);
    EXPECT_TRUE(board().driver().timing().isAutospin) << "the held Spin becomes auto spin";
    EXPECT_EQ(paidSpins(), 1);
    stage.input().release(1, spin);
    EXPECT_EQ(paidSpins(), 1) << "its release starts no further spin";
}

// With every balance at the largest value the record holds and the top bet step, each number of the
// HUD stays inside its box: a balance before its BUY button, the total bet between the bet buttons,
// the last win in its box, the level on its bar, the countdown in its pill. Where it fits, a text
// keeps its design size.
TEST_F(ScreenTest, EveryHudNumberStaysInsideItsBoxAtTheRecordsCaps) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Span {
        double left, right;
    };
    // Takes the edges as drawn, so that a box can be bounded by its neighbouring buttons and not
    // by fixed numbers.
    const auto spanOf = [](const DisplayObject* o) {
        return Span{TextFit::leftEdge(*o), TextFit::rightEdge(*o)};
    };
    const auto expectInside = [](const Text* text, Span box, const char* what) {
        // The tiny allowance is for rounding, because a text fitted exactly to its box may come
        // out a hair beyond the edge.
        const Span drawn{TextFit::leftEdge(*text), TextFit::rightEdge(*text)};
        EXPECT_GE(drawn.left, box.left - 1e-9) << what << " '" << text->text() << "'";
        EXPECT_LE(drawn.right, box.right + 1e-9) << what << " '" << text->text() << "'";
    };
    for (const std::string_view id : loadedBoardKeys()) {
        SCOPED_TRACE(id);
        // Written before the board is entered, so its first layout already has to fit the largest
        // values.
        editRecord(ctx, [](GameSettings& s) {
            s.totalAmount = s.totalGem = kMax;
            s.lineMultiplier = 10'000'000;
            s.totalScore = 1e11;
        });
        enter(id);
        wait(100);
        const BoardHud& hud = screen().hud();
        const double unit = ctx.globals.xScale;  // content units per design unit
        // The box of a text that is centred on its x. room is in design units, so 88 at 0.75 gives
        // a box 66 wide, 33 to each side.
        const auto centred = [&](const Text* text, double room) {
            return Span{text->x - room * unit / 2, text->x + room * unit / 2};
        };
        // Too long to stay readable whole: abbreviated.
        EXPECT_EQ(hud.coinsText()->text(), TextFit::abbreviated(UtilityBasic::comma(kMax)));
        // The coins text starts at its own x and runs to the right, so the box goes from there to
        // the BUY button's left edge.
        expectInside(hud.coinsText(), {hud.coinsText()->x, spanOf(hud.button(BoardButton::Buy)).left},
                     "coins");
        expectInside(hud.gemsText(), {hud.gemsText()->x, spanOf(hud.button(BoardButton::Buy2)).left}, "gems");
        expectInside(
            hud.totalBetText(),
            {spanOf(hud.button(BoardButton::MinusBet)).right, spanOf(hud.button(BoardButton::PlusBet)).left},
            "total bet");
        // The second limit on the same text: it must keep clear of both bet buttons and also stay
        // within its own box.
        expectInside(hud.totalBetText(), centred(hud.totalBetText(), 88), "total bet box");
        expectInside(hud.levelText(), centred(hud.levelText(), 104), "level");
        expectInside(hud.countdownText(), centred(hud.countdownText(), 52), "countdown");
        // Fitting may shrink the text only down to this share of the design size of 14; beyond
        // that it has to be abbreviated.
        EXPECT_GE(hud.coinsText()->fontSize(), 14 * TextFit::kReadableShare) << "abbreviated, still readable";
        EXPECT_EQ(hud.lastWinText()->fontSize(), 14) << "\"0\" keeps its design size";

        // A mega win at the top bet: the last win fits its box.
        editRecord(ctx, [](GameSettings& s) { s.totalAmount = 1'000'000'000'000; });
        // The balance was brought down from the largest value first. It still covers the bet and
        // leaves room below the 64-bit limit for the win to be added.
        force(SpinKind::Paid, mega(model()));
        tap("Spin");
        // The last win is measured after its count-up, when it is at its longest.
        playUntilIdle();
        // Makes sure the check below is worth something: a short number would fit without any
        // fitting.
        ASSERT_GT(board().driver().state().lastWin, 1'000'000'000) << "a win of ten digits or more";
        expectInside(hud.lastWinText(), centred(hud.lastWinText(), 112), "last win");
        expectInside(
            hud.lastWinText(),
            {spanOf(hud.button(BoardButton::PlusBet)).right, spanOf(hud.button(BoardButton::Spin)).left},
            "last win between the buttons");
        leave();
    }
}
