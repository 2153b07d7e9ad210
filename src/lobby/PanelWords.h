#pragma once

#include <span>
#include <string_view>

#include "platform/Geometry.h"

class Group;
struct GameContext;

// The words of the options and More panels, written live in the game's font over the panel
// pictures (which keep only their art), so they stay sharp at every screen size and density. Places
// and sizes are design units from the screen centre.
namespace PanelWords {

struct Word {
    std::string_view text;
    Point at;         // a title's centre; a label's left end, at its middle height
    double fontSize;  // design units
    bool title;       // gold and centred, else a white label from its left end
    double room;      // the widest a label may be before the controls on its row (0: no limit)
};

inline constexpr double kTitleSize = 26;
inline constexpr double kLabelSize = 19;

inline constexpr Word kOptions[] = {
    {"OPTIONS", {0, -94}, kTitleSize, true, 0},       {"Sound", {-128, -60}, kLabelSize, false, 160},
    {"Rate Us", {-128, -15}, kLabelSize, false, 160}, {"Tell a Friend", {-128, 30}, kLabelSize, false, 160},
    {"Mail Us", {-128, 75}, kLabelSize, false, 160},
};

// The More page's rows stand at the heights of lobby/MoreLayout.h; each label ends before its row's
// first control.
inline constexpr Word kMore[] = {
    {"MORE", {0, -126}, kTitleSize, true, 0},           {"Quick Spin", {-178, -86}, kLabelSize, false, 260},
    {"Calm Mode", {-178, -52}, kLabelSize, false, 260}, {"Music", {-178, -18}, kLabelSize, false, 219},
    {"Effects", {-178, 16}, kLabelSize, false, 219},    {"Play Reminder", {-178, 50}, kLabelSize, false, 162},
    {"Screen Fit", {-178, 84}, kLabelSize, false, 162}, {"Spin History", {-178, 118}, kLabelSize, false, 260},
};

// Writes words into view at the frame's scale.
void write(GameContext& ctx, Group& view, std::span<const Word> words);

}  // namespace PanelWords
