/*
 * Shows a board's paytable as an overlay of three pages, one visible at a time. create makes the
 * images and words of all pages up front, and the arrow buttons then only switch visibility
 * through turnTo. Pages are numbered from 1, while images_ and words_ are indexed from 0.
 */
#include "lobby/SceneInfo.h"

#include <map>
#include <string>

#include "app/GameContext.h"
#include "core/BoardRegistry.h"
#include "lobby/HudClearPanel.h"
#include "lobby/PaytableContent.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/SceneNavigator.h"
#include "platform/Stage.h"
#include "slots/BoardModel.h"
#include "ui/UtilityImage.h"

namespace {

// The page arrows stand 10/23 of the design width either side of the centre; all three buttons are
// drawn at mScale.
constexpr double kArrowX = 10.0 / 23 * GlobalVariable::boardBackgroundWidth;
constexpr Point kBackLocation = HudClearPanel::closeButtonAt();
constexpr Rgba kDim = {0, 0, 0, 0.3};

}  // namespace

// Makes a board's pages at the first request and keeps them for the whole run. The scene catalogue
// holds pointers to the result, which stay valid because a std::map does not move its elements
// when others are added.
const SceneInfo::Pages& SceneInfo::pagesOf(int boardNumber) {
    static std::map<int, Pages> made;
    if (const auto found = made.find(boardNumber); found != made.end())
        return found->second;
    const BoardIdentity& board = boardIdentity(boardNumber);
    const std::string folder = "assets/" + board.key + "/";
    return made[boardNumber] = {
               board.infoSceneName,
               {folder + "paytable1.png", folder + "paytable2.png", folder + "paytable3.png"},
               boardNumber};
}

void SceneInfo::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;
    ctx_.stage->newTouchCover(view, kDim);

    UtilityImage::Property pages;
    pages.file = std::vector<std::string>(pages_.files.begin(), pages_.files.end());
    pages.scale = {g.xScale, g.yScale};
    // All pages start hidden; the turnTo(1) at the end of create shows the first.
    pages.isVisible = false;
    Group& shown = HudClearPanel::newGroup(ctx_, view);
    images_ = UtilityImage::createImageMulti(ctx_, shown, pages);
    words_ = PaytableContent::write(ctx_, shown, boardByNumber(pages_.boardNumber));

    // Wraps an action so that it runs on release only, not on the button's other phases.
    auto onRelease = [](std::function<void()> act) -> ButtonHandler {
        return [act = std::move(act)](const ButtonEvent& e) {
            if (e.phase == TouchPhase::Release)
                act();
        };
    };
    const int count = static_cast<int>(pages_.files.size());
    UtilityImage::Property buttons;
    buttons.file = std::vector<std::array<std::string, 2>>{
        {"assets/graphics/close.png", "assets/graphics/closeClick.png"},
        {"assets/graphics/next.png", "assets/graphics/nextClick.png"},
        {"assets/graphics/back.png", "assets/graphics/backClick.png"},
    };
    buttons.scale = {g.mScale, g.mScale};
    buttons.location = std::vector<Point>{kBackLocation, {kArrowX, 0}, {-kArrowX, 0}};
    buttons.name = {"Back", "next", "prev"};
    // Files, locations, names and handlers are matched by position: close, next, previous. Both
    // arrows wrap round. With three pages, next from 3 gives 3 % 3 + 1 = 1, and previous from 1
    // gives (1 + 3 - 2) % 3 + 1 = 3.
    buttons.event = {
        onRelease([this] { ctx_.scenes->hideOverlay(); }),
        onRelease([this, count] { turnTo(page_ % count + 1); }),
        onRelease([this, count] { turnTo((page_ + count - 2) % count + 1); }),
    };
    UtilityImage::newGeneralButtonArray(ctx_, view, buttons);
    turnTo(1);
}

void SceneInfo::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene(pages_.sceneName);
}

// Sets the visibility of every page's image and words, not just the old and new page's, so it
// works from any state. It does not check the range: a number without a page would hide
// everything.
void SceneInfo::turnTo(int page) {
    page_ = page;
    for (std::size_t k = 0; k < images_.size(); ++k)
        images_[k]->isVisible = static_cast<int>(k) + 1 == page;
    for (std::size_t k = 0; k < words_.size(); ++k) {
        for (DisplayObject* word : words_[k])
            word->isVisible = static_cast<int>(k) + 1 == page;
    }
}
