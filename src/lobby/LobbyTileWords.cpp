/*
 * Looks up a tile's picture in the table and, when it is there, makes a group at the tile's own
 * anchor with the name and either PLAY or a question mark. One helper makes each of them as a
 * shadow and word pair, with places and sizes multiplied by the tile's xScale.
 */
#include "lobby/LobbyTileWords.h"

#include <string>

#include "core/GlobalVariable.h"
#include "platform/Group.h"
#include "platform/Text.h"

namespace LobbyTileWords {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

// A white word with its dark shadow below it, centred at (x, y) of the group, size and room scaled.
void shadowedWord(Group& group, std::string_view words, double x, double y, double size, double room,
                  Rgba shadow, double scale, Rgba colour = kWhite) {
    // The shadow is made first so that the coloured word lies over it.
    for (const bool isShadow : {true, false}) {
        Text* text = group.newText(std::string(words), std::string(GlobalVariable::font), size * scale);
        text->x = x;
        text->y = y + (isShadow ? kShadowDrop * scale : 0);
        text->colour = isShadow ? shadow : colour;
        // A room of 0 sets no limit. At scale 1, a name 270 wide in a room of 216 drops from size
        // 46 to 46 * 216 / 270 = 36.8.
        text->room = room * scale;
        // A name longer than its ribbon is written smaller rather than past it.
        if (text->room > 0 && text->width() > text->room)
            text->setFont(text->font(), text->fontSize() * text->room / text->width());
    }
}

}  // namespace

Group* build(Group& parent, const DisplayObject& tile, std::string_view picture, std::string_view name) {
    const TileWords* words = nullptr;
    for (const TileWords& entry : kTiles) {
        if (entry.picture == picture)
            words = &entry;
    }
    if (words == nullptr)
        return nullptr;
    const double scale = tile.xScale, halfWidth = tile.width() / 2;
    Group* group = parent.newGroup();
    group->x = tile.x;
    group->y = tile.y;
    // Table places count from the picture's left edge, the group from its middle: on a picture 300
    // wide, x 150 becomes 0.
    shadowedWord(*group, name.empty() ? words->name : name, (kNameX - halfWidth) * scale, kNameY * scale,
                 kNameSize, kNameRoom, words->shadow, scale);
    if (words->play) {
        shadowedWord(*group, "PLAY", (kPlayX - halfWidth) * scale, kPlayY * scale, kPlaySize, 0, kPlayShadow,
                     scale);
    } else {
        shadowedWord(*group, "?", (kQuestionX - halfWidth) * scale, kQuestionY * scale, kQuestionSize, 0,
                     kQuestionShadow, scale, kQuestionColour);
    }
    return group;
}

}  // namespace LobbyTileWords
