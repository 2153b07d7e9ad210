/*
 * Buys from the sandbox store with its purchase sheet drawn on a stage, and answers through the
 * sheet's buttons or directly on the store. A purchase puts up the sheet, an answer takes it down,
 * and the store reports the resulting state to the handler given to init after a short delay.
 * Buttons are found by id through findTouchable, which also shows whether an object can be reached
 * by a touch at all.
 */
#include <gtest/gtest.h>

#include "app/UtilityLoadsave.h"
#include "platform/NullRenderer.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "services/PurchaseSheet.h"
#include "support/TempDir.h"

namespace {

// The sandbox store showing its sheet on a real stage, as in the window.
struct Sheet : ::testing::Test {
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
    void tap(const std::string& id) {
        DisplayObject* o = stage.findTouchable(id);
        // In a helper this leaves tap and not the test, which runs on with the failure recorded.
        // It needs the function to return void.
        ASSERT_NE(o, nullptr) << id;
        const Point p = o->contentPosition();
        stage.input().press(1, p);
        stage.input().release(1, p);
        // Waits one millisecond longer than the store's report delay, so the report has arrived
        // when tap returns.
        runtime.advance(SandboxStore::kReportDelayMs + 1);
    }
};

}  // namespace

TEST_F(Sheet, ItsButtonsAnswerThePurchaseAndNothingBeneathIsTouchedMeanwhile) {
    int sceneTouches = 0;
    Rect* beneath = stage.sceneLayer().newRect(480, 320);
    beneath->x = 240;
    beneath->y = 160;
    beneath->id = "beneath";
    beneath->setTouchHandler([&](const TouchEvent&) {
        // Counts every phase, so a stray move or release reaching the scene would show as well as
        // a press.
        ++sceneTouches;
        return true;
    });

    store.purchase("com.Kestrelplay.slots.coins19.99");
    EXPECT_EQ(stage.findTouchable("beneath"), nullptr) << "the sheet takes every touch";
    tap("store.cancel");
    store.purchase("com.Kestrelplay.slots.coins19.99");
    tap("store.confirm");
    // One report for each purchase, in order: the cancelled one does not keep the second from
    // going through.
    EXPECT_EQ(reports,
              (std::vector<TransactionState>{TransactionState::cancelled, TransactionState::purchased}));
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(stage.findTouchable("store.confirm"), nullptr) << "the sheet is gone";
    EXPECT_NE(stage.findTouchable("beneath"), nullptr);
}

TEST_F(Sheet, AnAnswerFromTheScriptRemovesTheSheet) {
    store.purchase("com.Kestrelplay.slots.gems1.99");
    ASSERT_NE(stage.findTouchable("store.confirm"), nullptr);
    // Answers without touching the sheet, so the store itself has to tell its presenter to take it
    // down; otherwise it would stay and block the stage.
    store.answer(TransactionState::failed);
    EXPECT_EQ(stage.findTouchable("store.confirm"), nullptr);
}
