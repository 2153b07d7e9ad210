#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "services/ShopCatalogue.h"
#include "services/ShopScreen.h"

struct GameContext;
class Group;

// A shop of seven packages, shown as a modal overlay over the lobby or a board: the coin shop
// SceneBuyCoins or the gem shop SceneBuyGems. Typical visit:
//   show (Did)  -> row 4 selected (the coin shop's buy-ad form: row 5), the store initialised (on the
//                  Android store, 10 ms later asked to consume the shop's seven products)
//   +1000 ms    -> the product list is built, unless the store is inactive
//   row.k       -> row k selected;  Buy -> checks, then the store is asked for the selected product
//   Back / link -> the overlay hides (the link then opens the other shop); hidden, the scene removes
//                  itself, so the next opening starts afresh
// Every refusal is a "Notice" dialog. The store's reports are handled by ShopTransactions, whether
// this shop is still open or not: they credit the product paid for, not the row selected now.
class SceneShop : public Scene {
  public:
    static constexpr double kProductListDelayMs = 1000;
    static constexpr double kConsumeDelayMs = 10;

    // What the shop offers for one row: the row's title as title and description, and its product
    // identifier when an identifier list was chosen.
    struct Product {
        std::string title;
        std::string description;
        std::string identifier;
    };
    // The selected row (0 while none is), its amount and its price.
    struct Selection {
        int row = 0;
        std::int64_t amount = 0;
        double price = 0;
    };

    SceneShop(GameContext& ctx, ShopKind kind);
    ~SceneShop() override;

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    const Selection& selection() const { return selection_; }
    // Empty until built 1000 ms after showing.
    const std::vector<Product>& products() const { return products_; }
    // The identifier list chosen at showing.
    StoreKind productList() const { return list_; }
    bool isBuyAdForm() const { return buyAdForm_; }
    const ShopScreen& screen() const { return screen_; }

  private:
    void select(int row);
    void attachHandlers();
    void detachHandlers();
    void setUpStore();
    void buildProductList();
    void buy();
    void close();
    void openOtherShop();
    void notice(std::string_view message);
    // The opening zoom scales the whole view: until fully shown the dim is scaled against it, so it
    // covers the screen from the first frame instead of growing with the picture.
    void keepDimFullScreen(const Group& view);

    GameContext& ctx_;
    ShopKind kind_;
    ShopScreen screen_;
    Selection selection_;
    std::vector<Product> products_;
    StoreKind list_ = StoreKind::none;
    bool buyAdForm_ = false;
    bool shown_ = false;
    TimerId productTimer_ = 0;
    TimerId consumeTimer_ = 0;
    FrameCallbackId dimCallback_ = 0;
    Point dimScale_;  // the dim's own scale at full size
};

// The coin shop; with "showBuyAd" in its parameters (any value) it opens in its buy-ad form.
class SceneBuyCoins final : public SceneShop {
  public:
    explicit SceneBuyCoins(GameContext& ctx) : SceneShop(ctx, ShopKind::coins) {}
};

// The gem shop; it reads no parameters.
class SceneBuyGems final : public SceneShop {
  public:
    explicit SceneBuyGems(GameContext& ctx) : SceneShop(ctx, ShopKind::gems) {}
};
