#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

struct GameContext;
class DisplayObject;
class Image;

// A board's paytable overlay: three pages (its symbols and pays, its paylines, its features), one shown
// at a time, paged with "next" and "prev" (each wrapping round) and closed with "Back". Every opening
// starts at page 1: the scene removes itself once hidden. SceneInfoCanyon, SceneInfoDeer and
// SceneInfoJungle differ only in their pages.
class SceneInfo : public Scene {
  public:
    // The scene name and the three page pictures of one board.
    struct Pages {
        std::string sceneName;             // the board's infoSceneName, "SceneInfoCanyon"
        std::array<std::string, 3> files;  // "assets/<key>/paytable1.png" to 3
        int boardNumber;                   // whose pays and rules the pages' words tell
    };
    // The pages of a registered board number; they live as long as the program.
    static const Pages& pagesOf(int boardNumber);

    SceneInfo(GameContext& ctx, const Pages& pages) : ctx_(ctx), pages_(pages) {}

    void create(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    // The page shown now, 1 to 3.
    int page() const { return page_; }

  private:
    // Shows page (1 to 3) and hides the others.
    void turnTo(int page);

    GameContext& ctx_;
    const Pages& pages_;
    std::vector<Image*> images_;
    std::array<std::vector<DisplayObject*>, 3> words_;  // each page's live words
    int page_ = 1;
};
