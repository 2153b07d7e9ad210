/*
 * Drives the stage's touch input with scripted fingers and checks who receives each phase. A press
 * looks for a taker from the topmost object down; the taker then holds that finger's focus, so
 * later moves and the release go to it wherever the finger is, unless another object takes the
 * focus over. Handlers append short strings to a shared log, and the tests compare that log with
 * the expected order of events. Fingers are told apart by the number passed with each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/Shapes.h"
#include "platform/StageFixture.h"

namespace {

struct TouchTest : StageFixture {
    TouchInput& input = stage.input();
    std::vector<std::string> log;

    // Makes a 40 x 40 button centred at x, y whose events are logged as id:phase, such as
    // Spin:press. The picture's size is registered before the button is made, and the positions
    // used in the tests rely on it.
    Button* button(const std::string& id, double x, double y) {
        renderer.setImageSize(id + ".png", 40, 40);
        Button* b = scene.newButton(id + ".png", id + "Click.png", id);
        b->x = x;
        b->y = y;
        b->setHandler([this](const ButtonEvent& e) { log.push_back(e.target.id + ":" + phase(e.phase)); });
        return b;
    }
    static std::string phase(TouchPhase p) {
        switch (p) {
            case TouchPhase::Press:
                return "press";
            case TouchPhase::Move:
                return "move";
            case TouchPhase::Release:
                return "release";
            case TouchPhase::Cancel:
                return "cancel";
        }
        // Reached only by a value outside the four phases; it gives the function a result on that
        // path too.
        return "?";
    }
    using Log = std::vector<std::string>;
};

}  // namespace

TEST_F(TouchTest, ThePressGoesToTheTopmostObjectThatTakesIt) {
    // The three rectangles cover the same area, x and y 50 to 150, so only drawing order, alpha
    // and the handlers' answers decide who gets the press.
    Rect* below = scene.newRect(100, 100);
    below->x = below->y = 100;
    below->setTouchHandler([this](const TouchEvent&) {
        log.push_back("below");
        return true;
    });
    Rect* passes = scene.newRect(100, 100);
    passes->x = passes->y = 100;
    passes->setTouchHandler([this](const TouchEvent&) {
        log.push_back("passes");
        // Returning false declines the press, which then goes on to the object beneath; returning
        // true takes it and with it the finger's focus.
        return false;
    });
    Rect* hidden = scene.newRect(100, 100);
    hidden->x = hidden->y = 100;
    hidden->alpha = 0;  // fully transparent objects take no touches
    hidden->setTouchHandler([this](const TouchEvent&) {
        log.push_back("hidden");
        return true;
    });
    input.press(1, {100, 100});
    EXPECT_EQ(log, (Log{"passes", "below"}));
    EXPECT_EQ(input.focus(1), below);
}

TEST_F(TouchTest, APressedButtonKeepsTheFingerAndActsOnlyOnAReleaseOverIt) {
    // The button covers 180 to 220 both ways, so (205, 205) is over it and (400, 300) is not.
    Button* spin = button("Spin", 200, 200);
    input.press(1, {200, 200});
    EXPECT_TRUE(spin->isPressed());
    input.move(1, {400, 300});  // slides off: normal look, still its finger
    EXPECT_FALSE(spin->isPressed());
    input.move(1, {205, 205});
    EXPECT_TRUE(spin->isPressed());
    input.release(1, {205, 205});
    input.press(2, {200, 200});
    input.release(2, {400, 300});  // lifted elsewhere
    input.press(3, {200, 200});
    input.cancel(3);
    // Both moves are logged, even the one off the button, because focus stays. The second finger's
    // release away from the button arrives as a cancel, just like the explicit cancel of the
    // third, so only a release phase means a click.
    EXPECT_EQ(log, (Log{"Spin:press", "Spin:move", "Spin:move", "Spin:release", "Spin:press", "Spin:cancel",
                        "Spin:press", "Spin:cancel"}));
    EXPECT_FALSE(spin->isPressed());
}

TEST_F(TouchTest, TwoFingersWorkTwoButtonsAtOnceWhenMultitouchIsOn) {
    button("Use2", 100, 100);
    button("Spin", 300, 100);
    input.setMultitouch(true);
    input.press(1, {100, 100});
    input.press(2, {300, 100});
    // Lifted in the opposite order to the presses, which shows that each finger is matched to its
    // own button and not to the latest one.
    input.release(2, {300, 100});
    input.release(1, {100, 100});
    EXPECT_EQ(log, (Log{"Use2:press", "Spin:press", "Spin:release", "Use2:release"}));

    log.clear();
    input.setMultitouch(false);
    input.press(1, {100, 100});
    input.press(2, {300, 100});  // ignored while the first finger is down
    // This finger's press was ignored, so its release reaches no button and logs nothing.
    input.release(2, {300, 100});
    input.release(1, {100, 100});
    EXPECT_EQ(log, (Log{"Use2:press", "Use2:release"}));
}

TEST_F(TouchTest, ADisabledButtonLetsTheTouchThrough) {
    Rect* under = scene.newRect(100, 100);
    under->x = under->y = 200;
    under->setTouchHandler([this](const TouchEvent&) {
        log.push_back("under");
        return true;
    });
    Button* spin = button("Spin", 200, 200);
    spin->setEnabled(false);
    input.press(1, {200, 200});
    input.release(1, {200, 200});
    // The rectangle's handler logs every phase, so the two entries are the press and the release:
    // having taken the press, it gets the rest of the touch as well.
    EXPECT_EQ(log, (Log{"under", "under"}));
    EXPECT_FALSE(spin->isPressed());
}

TEST_F(TouchTest, AChildHandsItsTouchToTheScrollView) {
    ScrollOptions options;
    options.width = 480;
    options.height = 320;
    options.verticalScrollDisabled = true;
    ScrollView* carousel = scene.newScrollView(options);
    // The view is as large as the content area and centred in it, so until it scrolls, content
    // positions equal stage positions and the tile can be pressed at (300, 150).
    carousel->x = 240;
    carousel->y = 160;
    Rect* tile = carousel->content().newRect(100, 100);
    tile->x = 300;
    tile->y = 150;
    carousel->content().newRect(1000, 10)->anchorX = 0;  // content wider than the view
    tile->setTouchHandler([&](const TouchEvent& e) {
        log.push_back("tile:" + phase(e.phase));
        // The distance counts from the press at x 300: the move to 303 is only 3 and stays with
        // the tile, while 280 is 20 away and hands the finger over. The event is logged before
        // that, so the tile's cancel comes after its second move.
        if (e.phase == TouchPhase::Move && std::abs(e.position.x - e.start.x) > 5)
            carousel->takeFocus(e);
        return true;
    });
    input.press(1, {300, 150});
    input.move(1, {303, 150});
    input.move(1, {280, 150});
    EXPECT_EQ(input.focus(1), carousel);
    input.move(1, {200, 160});
    // Measured from x 280, where the view took over: 200 - 280 = -80. Counting from the press at
    // 300 would give -100 and a jump at the handover.
    EXPECT_DOUBLE_EQ(carousel->contentOffset().x, -80) << "dragged from where it took the touch";
    EXPECT_DOUBLE_EQ(carousel->contentOffset().y, 0) << "vertical scrolling is off";
    input.release(1, {200, 160});
    EXPECT_EQ(log, (Log{"tile:press", "tile:move", "tile:move", "tile:cancel"}));
    // Gives any motion after the release five seconds to end; the content must then rest within
    // its scroll range.
    runtime.advance(5000);
    EXPECT_LE(carousel->contentOffset().x, 0);
    EXPECT_GE(carousel->contentOffset().x, carousel->minOffsetX());
}

// A button smaller than the stage's smallest touch size takes touches over a grown area about its
// centre, but a press on another object that takes touches goes to that object first.
TEST_F(TouchTest, ASmallButtonsAreaGrowsToTheSmallestTouchSizeWithoutTakingItsNeighbours) {
    stage.setMinimumTouchSize(60);
    // The picture spans 80 to 120 both ways and the grown area 70 to 130. The neighbour's picture
    // starts at x 125, so the two overlap from 125 to 130.
    button("Small", 100, 100);  // 40 x 40: grown to 60 x 60
    button("Beside", 145, 100);
    struct Press {
        Point at;
        const char* logged;  // nullptr: nothing takes it
    };
    const Press presses[] = {
        {{100, 100}, "Small:press"},   // its own picture
        {{100, 128}, "Small:press"},   // its grown area, below the picture
        {{72, 100}, "Small:press"},    // and left of it
        {{100, 132}, nullptr},         // past the grown area
        {{126, 100}, "Beside:press"},  // on the neighbour's picture, inside Small's grown area
    };
    int finger = 1;
    for (const Press& p : presses) {
        log.clear();
        input.press(finger, p.at);
        // Ends the touch so that no button still holds a finger at the next press, which uses a
        // new number. The cancel is logged too, so the check below reads only the first entry.
        input.cancel(finger++);
        if (p.logged == nullptr)
            EXPECT_TRUE(log.empty()) << p.at.x << ", " << p.at.y;
        else
            EXPECT_EQ(log.front(), p.logged) << p.at.x << ", " << p.at.y;
    }
    stage.setMinimumTouchSize(0);
    log.clear();
    // This point was taken while the smallest size was 60; now it lies 8 units below the picture's
    // edge at y 120.
    input.press(finger, {100, 128});
    EXPECT_TRUE(log.empty()) << "no growth without a smallest size";
}
