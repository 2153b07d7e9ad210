#pragma once

#include <string_view>

#include "platform/Geometry.h"

struct GameContext;
class BoardControls;
class Button;
class Group;

// The small button on every board that opens the spin history over it, as the shops open theirs:
// the board pauses beneath until it closes. It answers only while the options button does (between
// spins, with the boost panel closed), so the history never opens over reels that turn.
namespace BoardHistoryButton {

inline constexpr std::string_view kName = "History";
// In the left margin beside the reels, level with the free-coin button on the right; drawn at half
// scale, clear of the menu button above and the boost button below.
inline constexpr Point kAt = {-276, -85.5};
inline constexpr std::string_view kNormal = "assets/graphics/history.png";
inline constexpr std::string_view kPressed = "assets/graphics/historyClick.png";

// Builds the button on top of view, wired to controls (which must outlive it).
Button* build(GameContext& context, Group& view, BoardControls& controls);

}  // namespace BoardHistoryButton
