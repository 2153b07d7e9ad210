/*
 * Runs one shop overlay from opening to removal: it wires the screen's buttons, keeps the chosen
 * row and its marker in step, and hands the chosen product to the store. The scene must be fully
 * shown before anything can be bought, since that phase picks the opening row, starts the store
 * and schedules the product list that buy() searches. Rows count from 1, while the markers, touch
 * areas and packages are indexed from 0, hence the repeated row - 1. Payment results do not come
 * back here; this code ends its part with the request to the store.
 */
#include "services/SceneShop.h"

#include <algorithm>

#include "app/GameContext.h"
#include "app/SaveNotices.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/SceneNavigator.h"
#include "platform/Shapes.h"
#include "services/ShopTransactions.h"

namespace {

// The row a shop selects when it opens: the Deluxe package, or the Advanced coins of the buy-ad offer.
constexpr int kOpeningRow = 4;
constexpr int kBuyAdRow = 5;

ShopKind otherShop(ShopKind kind) {
    return kind == ShopKind::coins ? ShopKind::gems : ShopKind::coins;
}

// Calls fn on a release over the button.
void onRelease(Button* button, std::function<void()> fn) {
    button->setHandler([fn = std::move(fn)](const ButtonEvent& e) {
        if (e.phase == TouchPhase::Release)
            fn();
    });
}

}  // namespace

SceneShop::SceneShop(GameContext& ctx, ShopKind kind) : ctx_(ctx), kind_(kind) {}

// The frame callback and both timers hold this, so they are withdrawn before the members they use
// are destroyed.
SceneShop::~SceneShop() {
    if (dimCallback_ != 0)
        ctx_.runtime.removeFrameCallback(dimCallback_);
    ctx_.runtime.cancel(productTimer_);
    ctx_.runtime.cancel(consumeTimer_);
}

void SceneShop::create(const SceneEvent& event) {
    screen_ = buildShopScreen(ctx_, event.view, kind_);
    keepDimFullScreen(event.view);
    onRelease(screen_.back, [this] { close(); });
    onRelease(screen_.buy, [this] { buy(); });
    // The buy-ad layer is built for the coin shop alone. Its two buttons are made together, so one
    // null test covers both.
    if (screen_.buyAd != nullptr) {
        onRelease(screen_.buyAd, [this] { buy(); });
        onRelease(screen_.exitAd, [this] { close(); });
    }
}

void SceneShop::keepDimFullScreen(const Group& view) {
    Rect* dim = screen_.dim;
    // Taken before the first follow(), because each frame computes from this full-size scale.
    // Starting from the dim's current scale would compound the correction frame after frame.
    dimScale_ = {dim->xScale, dim->yScale};
    const auto follow = [this, dim, &view] {
        // The dim sits at the screen centre, which the zoom keeps in place.
        const double zoom = std::max(view.xScale, 1e-3);
        // Dividing cancels the zoom of the parent view: with a full-size scale of 2 and a zoom of
        // 0.5 the dim gets 4, which shows as 2. The lower bound of 0.001 keeps a zoom of 0 from
        // dividing by zero.
        dim->xScale = dimScale_.x / zoom;
        dim->yScale = dimScale_.y / zoom;
    };
    // Applied once by hand so that the dim is right before the first frame callback runs.
    follow();
    dimCallback_ = ctx_.runtime.addFrameCallback([follow](double) { follow(); });
}

void SceneShop::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will)
        return;
    // The zoom is over, so the dim returns to its own scale. Clearing the id tells the destructor
    // that nothing is left to remove.
    if (dimCallback_ != 0) {
        ctx_.runtime.removeFrameCallback(dimCallback_);
        dimCallback_ = 0;
        screen_.dim->xScale = dimScale_.x;
        screen_.dim->yScale = dimScale_.y;
    }
    // A repeated Did phase stops here; otherwise it would start the store, log the opening and set
    // the timers again.
    if (shown_)
        return;
    shown_ = true;
    const std::string_view label = shopLabel(kind_);
    // In this form the rows and the link get no touch handlers, so the selection stays at row 5
    // until the shop closes.
    if (kind_ == ShopKind::coins && event.params.is_object() && event.params.contains("showBuyAd")) {
        buyAdForm_ = true;
        select(kBuyAdRow);
        screen_.buyAdLayer->isVisible = true;
        screen_.buyAd->setEnabled(true);
        screen_.exitAd->setEnabled(true);
        ctx_.analytics->logAdPageOpen("BuyAd");
    } else if (kind_ == ShopKind::coins) {
        attachHandlers();
        select(kOpeningRow);
        ctx_.analytics->logAdPageOpen(label);
    } else {
        attachHandlers();
        ctx_.analytics->logAdPageOpen(label);
    }
    // Sets list_, which buildProductList reads when the timer below fires.
    setUpStore();
    if (kind_ == ShopKind::gems)
        select(kOpeningRow);
    // With an inactive store products_ stays empty, so a later Buy is answered with the
    // "unavailable" notice, not "not supported".
    productTimer_ = ctx_.runtime.performWithDelay(kProductListDelayMs, [this] {
        if (ctx_.store->isActive())
            buildProductList();
    });
}

void SceneShop::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        detachHandlers();
        return;
    }
    ctx_.scenes->removeScene(shopSceneName(kind_));
}

// row must be 1 to 7, as nothing checks it here. Hiding all the markers first leaves exactly one
// visible. Row 5, for example, shows markers[4] and copies the amount and price of the package at
// index 4.
void SceneShop::select(int row) {
    for (Image* marker : screen_.markers)
        marker->isVisible = false;
    screen_.markers[row - 1]->isVisible = true;
    const ShopPackage& package = shopPackages(kind_)[row - 1];
    selection_ = {row, package.amount, package.price};
}

void SceneShop::attachHandlers() {
    for (int row = 1; row <= 7; ++row) {
        Rect* area = screen_.rows[row - 1];
        area->setTouchHandler([this, row, area](const TouchEvent& e) {
            // A release outside the area selects nothing, so a player can slide off a row to
            // change their mind.
            if (e.phase == TouchPhase::Release && area->containsContentPoint(e.position)) {
                ctx_.analytics->logBuySelect(row, shopLabel(kind_));
                select(row);
            }
            return true;
        });
    }
    Rect* link = screen_.link;
    link->setTouchHandler([this, link](const TouchEvent& e) {
        if (e.phase == TouchPhase::Release && link->containsContentPoint(e.position))
            openOtherShop();
        return true;
    });
}

void SceneShop::detachHandlers() {
    for (Rect* area : screen_.rows)
        area->setTouchHandler(nullptr);
    screen_.link->setTouchHandler(nullptr);
}

void SceneShop::setUpStore() {
    // StoreKind::none gives each product an empty identifier, which buy() tests for before it asks
    // the store.
    list_ = ShopTransactions::startStore(ctx_);
    if (list_ == StoreKind::android) {
        consumeTimer_ = ctx_.runtime.performWithDelay(kConsumeDelayMs, [this] {
            // Consuming makes the packages bought before purchasable again.
            std::vector<std::string> ids;
            for (const ShopPackage& package : shopPackages(kind_))
                ids.emplace_back(productId(package, StoreKind::android));
            ctx_.store->consumePurchase(std::move(ids), ShopTransactions::handler(ctx_));
        });
    }
}

void SceneShop::buildProductList() {
    products_.clear();
    for (const ShopPackage& package : shopPackages(kind_)) {
        products_.push_back(
            {std::string(package.title), std::string(package.title), std::string(productId(package, list_))});
    }
}

// The checks run in order and the first that fails ends the attempt. Pressing Buy 400 ms after
// opening, for instance, finds products_ still empty and shows the "unavailable" notice even
// though the store is active.
void SceneShop::buy() {
    if (selection_.row == 0)
        return notice(ShopTexts::selectPackage);
    const std::string_view title = shopPackages(kind_)[selection_.row - 1].title;
    const Product* product = nullptr;
    // The title links a row to its product, so titles must differ within a shop: with duplicates
    // the last match would win.
    for (const Product& p : products_) {
        if (p.title == title)
            product = &p;
    }
    if (product == nullptr)
        return notice(ShopTexts::unavailable);
    Store& store = *ctx_.store;
    if (!store.isActive())
        return notice(ShopTexts::notSupported);
    if (!store.canMakePurchases())
        return notice(ShopTexts::cannotPurchase);
    // A purchase is taken only where the save holding it will last.
    if (ctx_.lastingSaves.neverKept())
        return notice(SaveNotices::neverKept);
    if (!ctx_.lastingSaves.lasting())
        return notice(SaveNotices::cannotSave);
    // Without an identifier no store was chosen: there is nothing to buy from.
    if (product->identifier.empty())
        return;
    // Logged before the request, so a purchase the store then refuses counts as a checkout too.
    ctx_.analytics->logCheckout(std::string_view(product->identifier), shopLabel(kind_));
    store.purchase(product->identifier);
}

void SceneShop::close() {
    ctx_.scenes->hideOverlay();
    ctx_.analytics->logAdPageClose(shopLabel(kind_));
}

void SceneShop::openOtherShop() {
    const ShopKind other = otherShop(kind_);
    ctx_.scenes->hideOverlay();
    // The empty parameter object has no "showBuyAd", so a coin shop reached through the link opens
    // in its ordinary form.
    ctx_.scenes->showOverlay(shopSceneName(other),
                             OverlayOptions{SceneEffect::None, 0, true, nlohmann::json::object()});
    ctx_.analytics->logAdPageClick(shopLabel(other), shopLabel(kind_));
}

void SceneShop::notice(std::string_view message) {
    ctx_.alerts->showAlert(std::string(ShopTexts::notice), std::string(message), {std::string(ShopTexts::ok)},
                           [](int) {});
}
