#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/Store.h"

// What the two shops sell: seven packages each, row 1 (the top row of the shop picture) first, with
// the product identifiers of the Apple and the Android store. Amounts and prices are the tuning
// table's; the price is the store's business and is never charged or credited by the game.

enum class ShopKind { coins, gems };

// A shop sells from the identifier list of its store's kind (app/Store.h: StoreKind).

struct ShopPackage {
    std::string_view title;
    std::int64_t amount;  // coins or gems credited
    double price;         // US dollars
    std::string_view appleId;
    std::string_view androidId;
};

// The seven packages of a shop, row 1 first.
std::span<const ShopPackage, 7> shopPackages(ShopKind kind);
// The label of a shop in analytics: "BuyCoins" or "BuyGems".
std::string_view shopLabel(ShopKind kind);
// The scene of a shop: "SceneBuyCoins" or "SceneBuyGems".
std::string_view shopSceneName(ShopKind kind);
// The identifier of a package in a list; empty for StoreKind::none.
std::string_view productId(const ShopPackage& package, StoreKind list);

// A package found by its product identifier: its shop, its row (1 to 7) and the package.
struct PackageRef {
    ShopKind kind;
    int row;
    const ShopPackage* package;
};
// The package sold under productId in either store's list, or nothing for an id the game does not sell.
std::optional<PackageRef> findPackage(std::string_view productId);

// The texts of the shops' dialogs.
namespace ShopTexts {
inline constexpr std::string_view notice = "Notice";
inline constexpr std::string_view ok = "OK";
inline constexpr std::string_view selectPackage = "Please select a package to continue.";
inline constexpr std::string_view unavailable = "This product is currently unavailable.";
inline constexpr std::string_view notSupported = "In-app purchases is not supported on this device.";
inline constexpr std::string_view cannotPurchase =
    "Store purchases are not available, please try again later";
inline constexpr std::string_view purchased = "Transaction successful!";
inline constexpr std::string_view cancelled = "Transaction cancelled by user.";
inline constexpr std::string_view failedPrefix = "Transaction failed, type: ";
inline constexpr std::string_view unknownEvent = "Unknown event";
}  // namespace ShopTexts
