/*
 * Runs the coin and gem shops as overlays above an empty lobby, with fakes for the store, alerts
 * and analytics. A test opens a shop, taps objects by id and then reads three traces: the shop's
 * selection and screen, the calls the store received, and the events and notices since the last
 * look. Time matters: the product list and the Android consumption come from timers after the
 * opening, so a test must advance the clock before it relies on them. Store reports are sent by
 * calling the handler the fake has kept.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Shapes.h"
#include "services/SceneShop.h"
#include "services/ShopScenes.h"
#include "services/StoreFakes.h"
#include "services/UtilityAnalytics.h"
#include "support/Fakes.h"
#include "ui/UiFixture.h"

namespace {

using Names = std::vector<std::string>;

// The lobby beneath the shops, doing nothing.
class EmptyScene : public Scene {};

// The context holds plain pointers to these members, so one ShopTest object must outlive whatever
// the shops do with them. The attribution service is null, so events reach the recording analytics
// alone.
struct ShopTest : UiFixture {
    SceneManager scenes{stage, runtime};
    FakeAlerts alerts;
    FakeStore store;
    RecordingAnalytics analyticsService;
    UtilityAnalytics analytics{nullptr, &analyticsService};
    // Plain pointers that own nothing. An entry dangles once its shop has been removed, so read it
    // through shop(), which asks for the overlay now shown.
    std::map<std::string, SceneShop*> built;  // the latest build of each shop

    void SetUp() override {
        ctx.scenes = &scenes;
        ctx.alerts = &alerts;
        ctx.store = &store;
        ctx.analytics = &analytics;
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        renderer.setImageSize("assets/graphics/advertisementBuy.png", 640, 360);
        scenes.define("SceneMenu", [] { return std::make_unique<EmptyScene>(); });
        for (const SceneEntry& entry : shopScenes()) {
            const std::string name(entry.name);
            // The name and the make function are copied into the lambda, because it runs at each
            // later build, long after this loop has ended.
            scenes.define(name, [this, name, make = entry.make] {
                auto scene = make(ctx);
                // The cast gives null if the scene is not a SceneShop, and the pointer is taken
                // before ownership goes to the scene manager.
                built[name] = dynamic_cast<SceneShop*>(scene.get());
                return scene;
            });
        }
        scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
        // gotoScene only leaves a request; applying it here puts the lobby in place before a test
        // opens a shop over it.
        scenes.applyRequests();
    }
    // Opens a shop as the lobby does (a zoom of 150 ms) and lets it be fully shown.
    SceneShop& open(const std::string& name, nlohmann::json params = nlohmann::json::object()) {
        // 200 ms of clock cover the 150 ms zoom, but stay well short of the product list's timer.
        scenes.showOverlay(name, OverlayOptions{SceneEffect::ZoomOutIn, 150, true, std::move(params)});
        runtime.advance(200);
        return shop();
    }
    // Throws std::out_of_range when no overlay is shown or it is not a shop, which fails the test
    // instead of reading a stale pointer.
    SceneShop& shop() { return *built.at(scenes.overlayName()); }
    // A press and release at the centre of the touchable object id, then one frame.
    void tap(const std::string& id) {
        DisplayObject* o = stage.findTouchable(id);
        ASSERT_NE(o, nullptr) << id;
        const Quad q = o->localQuad(false);
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the
        // anchor is. It is worked out in local coordinates and then transformed, which keeps it
        // right under scale and offset.
        const Point p = o->contentTransform().apply({(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2});
        stage.input().press(1, p);
        stage.input().release(1, p);
        runtime.advance(Runtime::kFrameMs);
    }
    // Takes the names and leaves the list empty, so each call gives the events since the previous
    // one. A bare call throws away what a test doesn't care about.
    Names events() { return std::exchange(analyticsService.names, {}); }
    Names notices() {
        Names out;
        for (const auto& shown : alerts.open)
            out.push_back(shown.title + ": " + shown.message);
        // Clears the dialogs without answering them, so the next call shows only new ones.
        alerts.open.clear();
        return out;
    }
    // The one visible marker's row; 0 for none, -1 for more than one.
    int visibleMarker() {
        int visible = 0;
        for (int row = 1; row <= 7; ++row) {
            if (shop().screen().markers[row - 1]->isVisible)
                visible = visible == 0 ? row : -1;
        }
        return visible;
    }
};

}  // namespace

TEST_F(ShopTest, EachShopOpensOnItsDeluxePackage) {
    struct Case {
        const char* scene;
        std::int64_t amount;
        const char* opened;
    };
    for (const Case& c : {Case{"SceneBuyCoins", 12500000, "openAdPage_BuyCoins"},
                          Case{"SceneBuyGems", 130, "openAdPage_BuyGems"}}) {
        SceneShop& s = open(c.scene);
        EXPECT_EQ(s.selection().row, 4) << c.scene;
        EXPECT_EQ(s.selection().amount, c.amount);
        EXPECT_EQ(s.selection().price, 19.99);
        EXPECT_EQ(visibleMarker(), 4);
        EXPECT_FALSE(s.isBuyAdForm());
        EXPECT_EQ(events(), Names{c.opened});
        scenes.hideOverlay();
        // The shop needs a frame to go away before the next case opens its own.
        runtime.advance(Runtime::kFrameMs);
    }
}

// The opening zoom grows the picture, not the dim: on every frame that shows the shop at all, the
// dim covers the whole screen.
TEST_F(ShopTest, TheDimCoversTheScreenThroughTheOpeningZoom) {
    scenes.showOverlay("SceneBuyCoins", OverlayOptions{SceneEffect::ZoomOutIn, 150, true, {}});
    const ViewableContent& v = stage.view();
    int zoomedFrames = 0;
    for (int frame = 0; frame < 10; ++frame) {
        // Checked frame by frame, since a gap at the edge would show only while the zoom runs and
        // be gone at the end.
        runtime.advance(Runtime::kFrameMs);
        const Rect& dim = *shop().screen().dim;
        const double zoom = dim.parent()->xScale;
        if (zoom <= 0)
            continue;  // nothing of the shop shows yet
        zoomedFrames += zoom < 1 ? 1 : 0;
        const Quad q = dim.localQuad(false);
        // Corner 0 is the top left and corner 2 the bottom right, both carried through the
        // parent's zoom to screen coordinates. The 1e-6 allows for rounding in that transform.
        const Point topLeft = dim.contentTransform().apply(q[0]);
        const Point bottomRight = dim.contentTransform().apply(q[2]);
        EXPECT_LE(topLeft.x, v.originX + 1e-6) << "frame " << frame << ", zoom " << zoom;
        EXPECT_LE(topLeft.y, v.originY + 1e-6) << frame;
        EXPECT_GE(bottomRight.x, v.originX + v.width - 1e-6) << frame;
        EXPECT_GE(bottomRight.y, v.originY + v.height - 1e-6) << frame;
        EXPECT_DOUBLE_EQ(dim.fill.a, 0.3);
    }
    // Guards the test itself: if the zoom ended at once, the loop would pass without having seen a
    // scaled frame.
    EXPECT_GE(zoomedFrames, 3) << "the zoom was watched";
}

TEST_F(ShopTest, ARowReleasedIsReportedAndSelected) {
    open("SceneBuyGems");
    // Drops the event of the opening, so that only the rows are compared below.
    events();
    tap("row.2");
    tap("row.7");
    EXPECT_EQ(shop().selection().row, 7);
    EXPECT_EQ(shop().selection().amount, 10);
    EXPECT_EQ(visibleMarker(), 7);
    EXPECT_EQ(events(), (Names{"checkoutStart_2_FromBuyGems", "checkoutStart_7_FromBuyGems"}));
}

TEST_F(ShopTest, BuyInTheFirstSecondFindsNoProductThenBuysTheSelectedOne) {
    open("SceneBuyCoins");
    // Only the opening's 200 ms and no more have passed, so the list is still empty and the tap
    // ends in a notice.
    tap("Buy");
    EXPECT_EQ(notices(), Names{"Notice: This product is currently unavailable."});
    runtime.advance(SceneShop::kProductListDelayMs);
    ASSERT_EQ(shop().products().size(), 7u);
    EXPECT_EQ(shop().products()[0].title, "Super Mega Coins Package");
    EXPECT_EQ(shop().products()[0].description, "Super Mega Coins Package");
    EXPECT_EQ(shop().products()[0].identifier, "com.Kestrelplay.slots.coins189.99");
    events();
    tap("row.6");
    tap("Buy");
    EXPECT_EQ(events(), (Names{"checkoutStart_6_FromBuyCoins",
                               "checkoutStart_com.Kestrelplay.slots.coins4.99_FromBuyCoins"}));
    // The earlier tap left no trace here: the store saw one init and one purchase, that of row 6.
    EXPECT_EQ(store.calls, (Names{"init apple", "purchase com.Kestrelplay.slots.coins4.99"}));
    EXPECT_TRUE(notices().empty());
}

TEST_F(ShopTest, RefusalsAreNoticesAndAskNothingOfTheStore) {
    struct Case {
        bool apple;        // the Apple store serves the device (else no store is chosen)
        bool initialised;  // the store was started before the shop opened
        bool active, allowed;
        const char* notice;  // null: nothing happens
    };
    // isActive() of the fake needs both initialised and active. In the second case active is true
    // but nothing calls init, so the store still counts as inactive; in the last one the test sets
    // initialised itself.
    const Case cases[] = {
        {true, false, false, true, "This product is currently unavailable."},  // inactive: no list is built
        {false, false, true, true, "This product is currently unavailable."},  // no store at all
        {true, false, true, false, "Store purchases are not available, please try again later"},
        {false, true, true, true, nullptr},  // active but not chosen: products without identifiers
    };
    for (const Case& c : cases) {
        // Assigned in place, so ctx.store still points at the right object while calls, handlers
        // and switches start afresh.
        store = FakeStore{};
        store.apple = c.apple;
        store.initialised = c.initialised;
        store.active = c.active;
        store.purchasesAllowed = c.allowed;
        open("SceneBuyGems");
        runtime.advance(SceneShop::kProductListDelayMs);
        notices();
        events();
        tap("Buy");
        EXPECT_EQ(notices(), c.notice ? Names{std::string("Notice: ") + c.notice} : Names{});
        EXPECT_EQ(events(), Names{}) << "no checkout";
        for (const std::string& call : store.calls)
            EXPECT_EQ(call.rfind("purchase", 0), std::string::npos) << call;
        scenes.hideOverlay();
        runtime.advance(Runtime::kFrameMs);
    }
}

TEST_F(ShopTest, AStoreThatTurnsInactiveAfterTheListIsBuiltIsNotSupported) {
    open("SceneBuyCoins");
    runtime.advance(SceneShop::kProductListDelayMs);
    // The list was built while the store was active, so Buy finds a product and gets as far as the
    // support check. That is why the notice differs from the one for a missing product.
    store.active = false;
    tap("Buy");
    EXPECT_EQ(notices(), Names{"Notice: In-app purchases is not supported on this device."});
}

TEST_F(ShopTest, TheAndroidStoreIsAskedToConsumeTheShopsSevenProducts) {
    ctx.storeKind = StoreKind::android;
    store.apple = false;
    SceneShop& s = open("SceneBuyGems");
    EXPECT_EQ(s.productList(), StoreKind::android);
    EXPECT_EQ(store.calls, Names{"init android"});
    // The request to consume waits for a timer of its own; right after the opening the store has
    // seen nothing but init.
    runtime.advance(SceneShop::kConsumeDelayMs);
    ASSERT_EQ(store.calls.size(), 2u);
    EXPECT_EQ(store.calls[1],
              "consume android.kestrelplay.slots.gems189.99 android.kestrelplay.slots.gems99.99 "
              "android.kestrelplay.slots.gems49.99 android.kestrelplay.slots.gems19.99 "
              "android.kestrelplay.slots.gems9.99 android.kestrelplay.slots.gems4.99 "
              "android.kestrelplay.slots.gems1.99");
    const auto before = ctx.gameSettings;
    // The report carries a product the shop sells, so it is the state alone that keeps it from
    // being credited.
    store.consumeHandler({TransactionState::consumed, "android.kestrelplay.slots.gems19.99", "t1", {}, {}});
    EXPECT_EQ(ctx.gameSettings, before) << "a consumption credits nothing";
    EXPECT_TRUE(notices().empty());
    runtime.advance(SceneShop::kProductListDelayMs);
    tap("Buy");
    // Row 4 is still selected from the opening, which is the 19.99 package in the Android list.
    EXPECT_EQ(store.calls.back(), "purchase android.kestrelplay.slots.gems19.99");
}

TEST_F(ShopTest, TheBuyAdFormSellsTheAdvancedCoinsWithOneTapAnywhere) {
    SceneShop& s = open("SceneBuyCoins", {{"showBuyAd", true}});
    EXPECT_TRUE(s.isBuyAdForm());
    EXPECT_EQ(s.selection().row, 5);
    EXPECT_TRUE(s.screen().buyAdLayer->isVisible);
    EXPECT_EQ(events(), Names{"openAdPage_BuyAd"});
    for (Rect* row : s.screen().rows)
        EXPECT_FALSE(row->touchHandler()) << "rows take nothing in this form";
    runtime.advance(SceneShop::kProductListDelayMs);

    // A tap near a corner of the offer, far from its centre.
    const Quad offer = s.screen().buyAd->localQuad(false);
    // Corner 1 is the bottom left in local coordinates, so adding 20 to x and taking 20 from y
    // lands just inside the offer.
    const Point corner = s.screen().buyAd->contentTransform().apply({offer[1].x + 20, offer[1].y - 20});
    stage.input().press(1, corner);
    stage.input().release(1, corner);
    // No frame has run since the release: the purchase is asked for within the touch itself.
    EXPECT_EQ(store.calls.back(), "purchase com.Kestrelplay.slots.coins9.99");
    EXPECT_EQ(events(), Names{"checkoutStart_com.Kestrelplay.slots.coins9.99_FromBuyCoins"});

    tap("exitAd");
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_EQ(events(), Names{"closeAdPage_BuyCoins"});
}

TEST_F(ShopTest, AnyValueOfShowBuyAdOpensTheBuyAdFormButOnlyInTheCoinShop) {
    // The value here is false and the form still opens, so the presence of the parameter decides.
    // The gem shop ignores it even when it is true, and builds no layer for it.
    EXPECT_TRUE(open("SceneBuyCoins", {{"showBuyAd", false}}).isBuyAdForm());
    scenes.hideOverlay();
    runtime.advance(Runtime::kFrameMs);
    EXPECT_FALSE(open("SceneBuyGems", {{"showBuyAd", true}}).isBuyAdForm());
    EXPECT_EQ(shop().screen().buyAdLayer, nullptr);
}

TEST_F(ShopTest, BackClosesAndTheNextOpeningStartsAfresh) {
    open("SceneBuyCoins");
    tap("row.1");
    events();
    tap("Back");
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_FALSE(scenes.isBuilt("SceneBuyCoins")) << "the shop removes itself";
    EXPECT_EQ(events(), Names{"closeAdPage_BuyCoins"});
    EXPECT_EQ(runtime.pendingTimerCount(), 0u) << "its product-list timer went with it";
    EXPECT_EQ(open("SceneBuyCoins").selection().row, 4);
    // The new shop has its own timer, which has not fired yet; a list carried over from the last
    // opening would show here.
    EXPECT_TRUE(shop().products().empty());
}

TEST_F(ShopTest, TheLinkGoesToTheOtherShopAndBackToTheNormalForm) {
    open("SceneBuyCoins", {{"showBuyAd", true}});
    // The buy-ad form is opened and left first, so the test would notice if it stuck to a later
    // opening.
    tap("exitAd");
    open("SceneBuyCoins");
    tap("row.2");
    events();
    tap("link");
    EXPECT_EQ(scenes.overlayName(), "SceneBuyGems");
    // Following a link logs the click and the opening of the other shop, but no closeAdPage event
    // as Back does.
    EXPECT_EQ(events(), (Names{"clickAdPage_BuyGems_FromBuyCoins", "openAdPage_BuyGems"}));
    EXPECT_EQ(shop().selection().row, 4);
    tap("link");
    EXPECT_EQ(scenes.overlayName(), "SceneBuyCoins");
    EXPECT_EQ(events(), (Names{"clickAdPage_BuyCoins_FromBuyGems", "openAdPage_BuyCoins"}));
    EXPECT_FALSE(shop().isBuyAdForm());
    EXPECT_EQ(shop().selection().row, 4);
    EXPECT_FALSE(scenes.isBuilt("SceneBuyGems"));
}

TEST_F(ShopTest, APurchaseCreditsThePackagePaidForWhateverIsSelectedWhenItIsReported) {
    open("SceneBuyCoins");
    runtime.advance(SceneShop::kProductListDelayMs);
    tap("Buy");  // Deluxe, 12,500,000 coins
    tap("row.1");
    // Row 1 is selected by now, yet the credit follows the product id in the report: 300,000 +
    // 12,500,000.
    store.handler({TransactionState::purchased, "com.Kestrelplay.slots.coins19.99", "t1", {}, {}});
    EXPECT_EQ(ctx.gameSettings.totalAmount, 300000 + 12500000);
    EXPECT_EQ(notices(), Names{"Notice: Transaction successful!"});

    // The shop closed with a purchase waiting: the report still credits, once.
    tap("Buy");  // Super Mega
    tap("Back");
    // The handler outlives the shop that asked for the purchase, so it must not reach into the
    // closed scene.
    store.handler({TransactionState::purchased, "com.Kestrelplay.slots.coins189.99", "t2", {}, {}});
    store.handler({TransactionState::purchased, "com.Kestrelplay.slots.coins189.99", "t2", {}, {}});
    // 4,000,000,000 doesn't fit in 32 signed bits, hence the LL. It is added once although t2 came
    // twice.
    EXPECT_EQ(ctx.gameSettings.totalAmount, 300000 + 12500000 + 4000000000LL);
    EXPECT_EQ(store.finished, (Names{"t1", "t2", "t2"}));
}

TEST_F(ShopTest, APurchaseIsRefusedWhileSavesCannotLast) {
    struct Case {
        StorageReport storage;
        const char* notice;
    };
    const Case cases[] = {
        {{true, true, 2, 1}, "Your progress can't be saved on this device right now"},
        {{false, false, 0, 0},
         "This device can't keep your progress, so it will be lost when the game is closed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        store = FakeStore{};
        // The lambda holds its own copy of the report, as ctx keeps it beyond this statement.
        ctx.lastingSaves.setReport([storage = c.storage] { return storage; });
        open("SceneBuyGems");
        runtime.advance(SceneShop::kProductListDelayMs);
        notices();
        events();
        tap("Buy");
        EXPECT_EQ(notices(), Names{std::string("Notice: ") + c.notice});
        EXPECT_EQ(events(), Names{}) << "no checkout";
        for (const std::string& call : store.calls)
            EXPECT_EQ(call.rfind("purchase", 0), std::string::npos) << call;
        scenes.hideOverlay();
        runtime.advance(Runtime::kFrameMs);
    }
    ctx.lastingSaves.setReport({});
}
