/*
 * Drives the sandbox store's purchase sheet with simulated fingers and watches what the store
 * reports. A purchase makes the store show the sheet through its presenter; a tap on a button, or
 * an answer given straight to the store, takes it down again. The outcome of a tap reaches the
 * handler given to init after a delay, so virtual time has to move before it can be read.
 */
#include <gtest/gtest.h>

#include "app/UtilityLoadsave.h"
#include "platform/AlertCard.h"
#include "platform/NullRenderer.h"
#include "platform/RoundedRect.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "services/PurchaseSheet.h"
#include "support/TempDir.h"

namespace {

// The sandbox store showing its sheet on a real stage, as in the window.
struct Sheet : ::testing::Test {
    // The stage needs the runtime and renderer, the sheet needs the stage, and the store needs the
    // runtime and files. The store comes after the sheet it is given, so it is destroyed first.
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    NullRenderer renderer;
    Stage stage{runtime, renderer, 960, 640};
    UtilityLoadsave files{dir.path()};
    PurchaseSheet sheet{stage};
    SandboxStore store{runtime, files, StoreKind::apple};
    std::vector<TransactionState> reports;

    void SetUp() override {
        store.setPresenter(&sheet);
        store.init(StoreKind::apple, [this](const Transaction& t) { reports.push_back(t.state); });
    }
    // Looks the object up as a finger would, so a covered button fails here. ASSERT_NE returns
    // from this helper only; the test that called it runs on.
    void tap(const std::string& id) {
        DisplayObject* o = stage.findTouchable(id);
        ASSERT_NE(o, nullptr) << id;
        const Point p = o->contentPosition();
        stage.input().press(1, p);
        stage.input().release(1, p);
        // One millisecond past the store's delay, so the report of this tap is in before the next
        // step.
        runtime.advance(SandboxStore::kReportDelayMs + 1);
    }
};

bool sameColour(Rgba a, Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TEST_F(Sheet, ItsButtonsAnswerThePurchaseAndNothingBeneathIsTouchedMeanwhile) {
    int sceneTouches = 0;
    Rect* beneath = stage.sceneLayer().newRect(480, 320);
    beneath->x = 240;
    beneath->y = 160;
    beneath->id = "beneath";
    beneath->setTouchHandler([&](const TouchEvent&) {
        ++sceneTouches;
        return true;
    });

    store.purchase("com.Kestrelplay.slots.coins19.99");
    // The object still exists but can't be reached, and findTouchable gives null for that too.
    EXPECT_EQ(stage.findTouchable("beneath"), nullptr) << "the sheet takes every touch";
    tap("store.cancel");
    store.purchase("com.Kestrelplay.slots.coins19.99");
    tap("store.confirm");
    EXPECT_EQ(reports,
              (std::vector<TransactionState>{TransactionState::cancelled, TransactionState::purchased}));
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(stage.findTouchable("store.confirm"), nullptr) << "the sheet is gone";
    EXPECT_NE(stage.findTouchable("beneath"), nullptr);
}

TEST_F(Sheet, AnAnswerFromTheScriptRemovesTheSheet) {
    store.purchase("com.Kestrelplay.slots.gems1.99");
    ASSERT_NE(stage.findTouchable("store.confirm"), nullptr);
    // The answer goes to the store, not to the sheet, so the store has to take down what it
    // presented.
    store.answer(TransactionState::failed);
    EXPECT_EQ(stage.findTouchable("store.confirm"), nullptr);
}

// The sheet is the game's alert card: Buy the lit green offer, Cancel the muted answer, each sinking
// and darkening while a finger holds it, and back up when the finger slides off.
TEST_F(Sheet, ItIsDrawnAsTheAlertCardWithBuyLit) {
    store.purchase("com.Kestrelplay.slots.coins19.99");
    auto* buy = dynamic_cast<RoundedRect*>(stage.findTouchable("store.confirm"));
    auto* cancel = dynamic_cast<RoundedRect*>(stage.findTouchable("store.cancel"));
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(sameColour(buy->fill, AlertCard::kPrimaryButton.face));
    EXPECT_TRUE(sameColour(cancel->fill, AlertCard::kOtherButton.face));
    // The resting height is read before the press, because the sink is measured from it and must
    // be undone exactly.
    const double upY = buy->y;
    const Point p = buy->contentPosition();
    stage.input().press(1, p);
    EXPECT_TRUE(sameColour(buy->fill, AlertCard::kPrimaryButton.pressed));
    EXPECT_DOUBLE_EQ(buy->y, upY + AlertCard::kButtonDepth);
    // 200 units down is outside the button. The release follows at the same point, so the press
    // must end without an answer.
    stage.input().move(1, {p.x, p.y + 200});
    EXPECT_TRUE(sameColour(buy->fill, AlertCard::kPrimaryButton.face));
    EXPECT_DOUBLE_EQ(buy->y, upY);
    stage.input().release(1, {p.x, p.y + 200});
    EXPECT_TRUE(reports.empty()) << "a finger lifted off Buy buys nothing";
}
