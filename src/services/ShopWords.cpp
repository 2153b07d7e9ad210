/*
 * Turns the catalogue's amounts and prices into text objects laid over a shop picture. Both entry
 * points, one for the shop's rows and one for the offer, send each string through the same helper,
 * which scales the look, places the text and adds a shadow where the look has one. Nothing is kept
 * between calls, so calling either one again adds a second set of texts to the group.
 */
#include "services/ShopWords.h"

#include <cstdio>
#include <string>

#include "app/GameContext.h"
#include "core/UtilityBasic.h"
#include "platform/Group.h"
#include "platform/Text.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace ShopWords {

namespace {

constexpr Rgba kDarkShadow{0.1, 0.03, 0.12, 1};

// Two decimals are forced, so 10.5 becomes "$10.50".
std::string price(double dollars) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%.2f", dollars);
    return buf;
}

// Writes words at a design place, centred or from their left end, with their shadow under them.
void word(GameContext& ctx, Group& view, const std::string& words, Point at, const Look& look, bool left,
          Rgba shadow = kDarkShadow) {
    const double scale = ctx.globals.yScale;
    // The shadow goes first because later objects in a group are drawn over earlier ones; the
    // other order would lay it across the word.
    for (const bool isShadow : {true, false}) {
        if (isShadow && look.shadowDrop <= 0)
            continue;
        Text* text = view.newText(words, std::string(GlobalVariable::font), look.fontSize * scale);
        text->colour = isShadow ? shadow : look.colour;
        UtilityImage::alignObject(*text, left ? "left" : "center");
        // The drop is added in design units, before the conversion to screen coordinates.
        const Point p = UtilityImage::screenPosition(ctx, {at.x, at.y + (isShadow ? look.shadowDrop : 0)});
        text->x = p.x;
        text->y = p.y;
        TextFit::show(*text, words, look.fontSize * scale, look.room * scale);
    }
}

}  // namespace

void write(GameContext& ctx, Group& view, ShopKind kind) {
    const bool gems = kind == ShopKind::gems;
    word(ctx, view, gems ? "GEM SHOP" : "COIN SHOP", kTitleAt, kTitle, false);
    word(ctx, view, "COINS", {kCoinsTabX, kTabY}, gems ? kOtherTab : kOpenTab, false);
    word(ctx, view, "GEMS", {kGemsTabX, kTabY}, gems ? kOpenTab : kOtherTab, false);
    // Rows count from 1, the tables from 0. Centre lines are 28.8 units apart: row 1 at -62.1, row
    // 7 at 110.7.
    for (int row = 1; row <= 7; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        const double y = rowY(row);
        const std::int64_t amount =
            gems ? GlobalVariable::gemsBuyAmount[i] : GlobalVariable::coinsBuyAmount[i];
        word(ctx, view, UtilityBasic::comma(amount) + (gems ? " GEMS" : " COINS"), {kAmountX, y}, kAmount,
             true);
        word(ctx, view, std::string(kNames[i]), {kNameX, y}, kName, false);
        if (row == 1 || row == 4)
            word(ctx, view, std::string(row == 1 ? kBestValue : kPopular), {kBadgeX, y}, kBadge, false);
        const double dollars = gems ? GlobalVariable::gemsBuyPrice[i] : GlobalVariable::coinsBuyPrice[i];
        word(ctx, view, price(dollars), {kPriceX, y}, kPrice, false);
    }
}

void writeOffer(GameContext& ctx, Group& layer) {
    // kOfferPackage indexes from 0, so 4 is the package of row 5, "ADVANCED" in kNames.
    const std::int64_t amount = GlobalVariable::coinsBuyAmount[kOfferPackage];
    const double dollars = GlobalVariable::coinsBuyPrice[kOfferPackage];
    word(ctx, layer, "SPECIAL OFFER!", {0, kOfferHeadY}, kOfferHead, false, kRibbonShadow);
    word(ctx, layer, UtilityBasic::comma(amount), {0, kOfferAmountY}, kOfferAmount, false);
    word(ctx, layer, "COINS", {0, kOfferCoinsY}, kOfferCoins, false);
    word(ctx, layer, "ONLY " + price(dollars), {0, kOfferPriceY}, kOfferPrice, false, kButtonShadow);
    word(ctx, layer, "Tap anywhere to buy", {0, kOfferNoteY}, kOfferNote, false);
}

}  // namespace ShopWords
