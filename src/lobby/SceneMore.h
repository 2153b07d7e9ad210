#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "lobby/MoreLayout.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

struct GameContext;
class Button;
class RoundedRect;
class Text;

// The More page, opened from the options screen in its place: the player's comfort choices, each
// shown as it stands and saved at once. Quick spin and calm mode are on/off switches (calm mode as
// it stands: the device's wish until the player chooses), music and effects volumes step by 10 from
// 0 to 100 %, the play-time reminder is off or one of its minutes (a changed choice restarts its
// count), the screen fit keeps shapes or stretches (the screens opened next follow it), "History" opens the
// spin history and "Back" the options screen again. The chosen reminder and screen fit are lit and
// underlined with a bar (lobby/ChosenMark.h), so not told by colour alone. The page follows the record on
// every frame, so a change made elsewhere shows at once. While it is built the driver's state has a "more"
// field with the texts as drawn (null once it is gone), and a "morePages" field with the page shown. Rows
// past the panel's seven stand on a second page ("MorePage.next" and "MorePage.prev" turn it): there "Auto
// Spin" opens the auto-spin limits (SceneAutoSpin), beside the Large Text and Show Session switches (the
// same showSitting as the options screen's). Reads no parameters; removes itself once hidden.
class SceneMore : public Scene {
  public:
    explicit SceneMore(GameContext& ctx) : ctx_(ctx) {}
    ~SceneMore() override;

    void create(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

  private:
    struct Switch {
        Button* on = nullptr;
        Button* off = nullptr;
    };
    struct Choice {
        Button* dark = nullptr;
        Button* lit = nullptr;
        RoundedRect* mark = nullptr;  // under the lit one, shown while it is chosen
    };

    // An on/off switch at place: its release sets the other state through set.
    Switch makeSwitch(Group& view, const MoreLayout::SwitchPlace& place, std::function<void(bool)> set);
    void buildSwitches(Group& view);
    void buildVolumes(Group& view);
    void buildReminder(Group& view);
    void buildScreenFit(Group& view);
    void buildLinks(Group& view);
    void buildPages(Group& view);
    // A dark and a lit picture of a choice at one place, with the mark under it; act runs on release.
    Choice makeChoice(Group& view, std::string_view id, std::string_view dark, std::string_view lit, Point at,
                      std::function<void()> act);
    // One row of a page after the first, at band `band` of its page.
    void buildLaterRow(Group& page, const MoreLayout::LaterRowPlace& row, std::size_t band);
    void turnTo(int page);
    // Shows every control as the record stands.
    void refresh();
    nlohmann::json state() const;
    // The "morePages" field: {page (shown now), pages, autoSpin (the Auto Spin row's text)}.
    nlohmann::json pagesState() const;

    GameContext& ctx_;
    Switch quickSpin_;
    Switch calm_;
    Switch largeText_;
    Switch showSession_;
    Text* music_ = nullptr;
    Text* effects_ = nullptr;
    std::array<Choice, 4> choices_{};
    std::array<Choice, 2> fits_{};
    FrameCallbackId refreshTask_ = 0;
    std::vector<Group*> pages_;  // page k + 1's rows
    int page_ = 1;
    Text* autoSpin_ = nullptr;  // the Auto Spin row's plate text
};
