/*
 * Holds the two price lists as compile-time tables and answers lookups in both directions: from a
 * shop to its packages and their store identifiers, and from an identifier reported by a store
 * back to shop and row. A package's position in its table is its row less one, and the same index
 * picks its amount and price from the tuning table, so the order of the entries carries meaning.
 * Spans and package pointers given out refer to these static tables and stay valid for the whole
 * run.
 */
#include "services/ShopCatalogue.h"

#include "app/SceneNames.h"
#include "core/GlobalVariable.h"

namespace {

using G = GlobalVariable;

// The size is fixed at seven, but a shorter list would still compile, its last rows becoming
// packages with amount 0 and empty identifiers.
constexpr std::array<ShopPackage, 7> kCoinPackages = {{
    {"Super Mega Coins Package", G::coinsBuyAmount[0], G::coinsBuyPrice[0],
     "com.Kestrelplay.slots.coins189.99", "android.kestrelplay.slots.coins189.99"},
    {"Mega Coins Package", G::coinsBuyAmount[1], G::coinsBuyPrice[1], "com.Kestrelplay.slots.coins99.99",
     "android.kestrelplay.slots.coins99.99"},
    {"Pro Coins Package", G::coinsBuyAmount[2], G::coinsBuyPrice[2], "com.Kestrelplay.slots.coins49.99",
     "android.kestrelplay.slots.coins49.99"},
    {"Deluxe Coins Package", G::coinsBuyAmount[3], G::coinsBuyPrice[3], "com.Kestrelplay.slots.coins19.99",
     "android.kestrelplay.slots.coins19.99"},
    {"Advanced Coins Package", G::coinsBuyAmount[4], G::coinsBuyPrice[4], "com.Kestrelplay.slots.coins9.99",
     "android.kestrelplay.slots.coins9.99"},
    {"Large Coins Package", G::coinsBuyAmount[5], G::coinsBuyPrice[5], "com.Kestrelplay.slots.coins4.99",
     "android.kestrelplay.slots.coins4.99"},
    {"Mini Coins Package", G::coinsBuyAmount[6], G::coinsBuyPrice[6], "com.Kestrelplay.slots.coins1.99",
     "android.kestrelplay.slots.coins1.99"},
}};

constexpr std::array<ShopPackage, 7> kGemPackages = {{
    {"Super Mega Gems Package", G::gemsBuyAmount[0], G::gemsBuyPrice[0], "com.Kestrelplay.slots.gems189.99",
     "android.kestrelplay.slots.gems189.99"},
    {"Mega Gems Package", G::gemsBuyAmount[1], G::gemsBuyPrice[1], "com.Kestrelplay.slots.gems99.99",
     "android.kestrelplay.slots.gems99.99"},
    {"Pro Gems Package", G::gemsBuyAmount[2], G::gemsBuyPrice[2], "com.Kestrelplay.slots.gems49.99",
     "android.kestrelplay.slots.gems49.99"},
    {"Deluxe Gems Package", G::gemsBuyAmount[3], G::gemsBuyPrice[3], "com.Kestrelplay.slots.gems19.99",
     "android.kestrelplay.slots.gems19.99"},
    {"Advanced Gems Package", G::gemsBuyAmount[4], G::gemsBuyPrice[4], "com.Kestrelplay.slots.gems9.99",
     "android.kestrelplay.slots.gems9.99"},
    {"Large Gems Package", G::gemsBuyAmount[5], G::gemsBuyPrice[5], "com.Kestrelplay.slots.gems4.99",
     "android.kestrelplay.slots.gems4.99"},
    {"Mini Gems Package", G::gemsBuyAmount[6], G::gemsBuyPrice[6], "com.Kestrelplay.slots.gems1.99",
     "android.kestrelplay.slots.gems1.99"},
}};

}  // namespace

std::span<const ShopPackage, 7> shopPackages(ShopKind kind) {
    return kind == ShopKind::coins ? std::span<const ShopPackage, 7>(kCoinPackages)
                                   : std::span<const ShopPackage, 7>(kGemPackages);
}

std::string_view shopLabel(ShopKind kind) {
    return kind == ShopKind::coins ? "BuyCoins" : "BuyGems";
}

std::string_view shopSceneName(ShopKind kind) {
    return kind == ShopKind::coins ? SceneName::buyCoins : SceneName::buyGems;
}

std::string_view productId(const ShopPackage& package, StoreKind list) {
    switch (list) {
        case StoreKind::apple:
            return package.appleId;
        case StoreKind::android:
            return package.androidId;
        case StoreKind::none:
            break;
    }
    // Reached for StoreKind::none. findPackage rejects an empty identifier, so this result never
    // leads back to a package.
    return {};
}

// Compares exactly, letter case included, against both stores' identifiers, whichever store is
// running. The Apple identifier ending in gems4.99 passes over the coin table, matches index 5 of
// the gem table and gives row 6.
std::optional<PackageRef> findPackage(std::string_view productId) {
    if (productId.empty())
        return std::nullopt;
    for (const ShopKind kind : {ShopKind::coins, ShopKind::gems}) {
        const auto packages = shopPackages(kind);
        for (std::size_t i = 0; i < packages.size(); ++i) {
            // The address is that of the static table's element, not of the local span, so it
            // outlives this call.
            if (packages[i].appleId == productId || packages[i].androidId == productId)
                return PackageRef{kind, static_cast<int>(i) + 1, &packages[i]};
        }
    }
    return std::nullopt;
}
