#pragma once

#include <array>
#include <string_view>

#include "platform/Renderer.h"

class DisplayObject;
class Group;

// The words of the lobby's world tiles (the world's name on its ribbon, PLAY on its button), written
// live in the game's font over the tile pictures, which keep only their art, so they stay sharp at
// every screen size and density. Places and sizes are the tile picture's pixels from its top left.
namespace LobbyTileWords {

struct TileWords {
    std::string_view picture;
    std::string_view name;
    Rgba shadow;  // the ribbon's dark shade, under the white name
    bool play;    // the tile has a PLAY button, else a large question mark over its dark card
};

inline constexpr double kNameX = 150, kNameY = 358.8, kNameSize = 46, kNameRoom = 216;
inline constexpr double kPlayX = 150, kPlayY = 421.6, kPlaySize = 26;
inline constexpr Rgba kPlayShadow{0x0a / 255.0, 0x3a / 255.0, 0x10 / 255.0, 1};
inline constexpr double kQuestionX = 150, kQuestionY = 184, kQuestionSize = 200;
inline constexpr Rgba kQuestionColour{0x7a / 255.0, 0x6a / 255.0, 0x90 / 255.0, 1};
inline constexpr Rgba kQuestionShadow{0x1a / 255.0, 0x0a / 255.0, 0x2a / 255.0, 1};
// The shadow lies this many picture pixels below its word.
inline constexpr double kShadowDrop = 2.5;

inline constexpr auto kTiles = std::to_array<TileWords>({
    {"assets/menupage/canyon.png", "CANYON", {0.23, 0.08, 0.01, 1}, true},
    {"assets/menupage/deer.png", "DEER", {0.05, 0.13, 0.03, 1}, true},
    {"assets/menupage/jungle.png", "JUNGLE", {0.01, 0.15, 0.09, 1}, true},
    {"assets/menupage/comingSoon.png", "COMING SOON", {0.09, 0.07, 0.13, 1}, false},
});

// Builds the words of the tile showing picture in parent over tile (a picture anchored at its top
// centre, as the carousel places them); the group's origin is that anchor, so moving its x with the
// tile keeps the words on; name, when given, is written on the ribbon in place of the picture's own
// (a board that borrows another's tile). Returns nullptr for a picture without words.
Group* build(Group& parent, const DisplayObject& tile, std::string_view picture, std::string_view name = {});

}  // namespace LobbyTileWords
