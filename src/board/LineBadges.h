#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Renderer.h"

struct GameContext;
struct BoardLayout;
struct BoardModel;
class Group;
class RoundedRect;
class Text;

// The number of the win line drawn now, in a small badge at each of its ends (the left edge of reel
// 1 and the right edge of the last reel, level with the line's cells there), so that a line is told
// by its number and not by its colour alone. The same on every board.
class LineBadges {
  public:
    // Builds both badges in group, hidden.
    void build(GameContext& context, Group& group);
    // Shows line's number at its two ends, the badges rimmed in the line's colour.
    void show(GameContext& context, const BoardLayout& layout, const BoardModel& model, int line,
              Rgba colour);
    // Hides both badges.
    void hide();
    // The numbers shown, left end first; empty while none is.
    std::vector<std::string> shown() const;

  private:
    struct Badge {
        Group* group = nullptr;
        RoundedRect* rim = nullptr;
        Text* number = nullptr;
    };
    std::array<Badge, 2> ends_{};
};
