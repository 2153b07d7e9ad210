/*
 * Turns each entry of a word table into one live text in the view, scaling places and sizes from
 * design units; nothing is returned, so the texts are reached afterwards only through the view.
 */
#include "lobby/PanelWords.h"

#include "app/GameContext.h"
#include "platform/Group.h"
#include "platform/Text.h"
#include "ui/UtilityImage.h"

namespace PanelWords {

namespace {

constexpr Rgba kTitleGold = {1, 0.84, 0.3, 1};
constexpr Rgba kLabelWhite = {1, 1, 1, 1};

}  // namespace

void write(GameContext& ctx, Group& view, std::span<const Word> words) {
    const double scale = ctx.globals.yScale;
    for (const Word& word : words) {
        Text* text =
            view.newText(std::string(word.text), std::string(GlobalVariable::font), word.fontSize * scale);
        text->colour = word.title ? kTitleGold : kLabelWhite;
        UtilityImage::alignObject(*text, word.title ? "center" : "left");
        const Point p = UtilityImage::screenPosition(ctx, word.at);
        text->x = p.x;
        text->y = p.y;
        // A room of 0 stays 0 when scaled, so it still means no limit.
        text->room = word.room * scale;
    }
}

}  // namespace PanelWords
