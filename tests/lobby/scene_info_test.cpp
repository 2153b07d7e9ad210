#include <gtest/gtest.h>

#include "lobby/HudClearPanel.h"
#include "lobby/LobbyFixture.h"
#include "lobby/SceneInfo.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

namespace {

struct SceneInfoTest : LobbyFixture, testing::WithParamInterface<const SceneInfo::Pages*> {
    const SceneInfo::Pages& pages() const { return *GetParam(); }
    void open() {
        openLobby();
        openOverlay(std::string(pages().sceneName));
        ASSERT_EQ(manager.overlayName(), pages().sceneName);
    }
    // The group the pages lie in, scaled about the screen's centre.
    const Group& pageGroup() const {
        const Group* view = manager.viewOf(std::string(pages().sceneName));
        for (std::size_t i = 0; i < view->numChildren(); ++i)
            if (const auto* group = dynamic_cast<const Group*>(view->childAt(i)))
                return *group;
        ADD_FAILURE() << "no group of pages";
        return *view;
    }
    // The page pictures in drawing order.
    std::vector<const Image*> pageImages() const {
        std::vector<const Image*> out;
        const Group& group = pageGroup();
        for (std::size_t i = 0; i < group.numChildren(); ++i)
            if (const auto* image = dynamic_cast<const Image*>(group.childAt(i)))
                out.push_back(image);
        return out;
    }
    // The page shown, 1 to 3, checking that exactly one is.
    int shownPage() const {
        int shown = 0, count = 0;
        const auto images = pageImages();
        for (std::size_t k = 0; k < images.size(); ++k) {
            if (images[k]->isVisible) {
                shown = static_cast<int>(k) + 1;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "exactly one page shows";
        return shown;
    }
};

}  // namespace

TEST_P(SceneInfoTest, ThreePagesInOrderCentredAndStretchedOverTheFrame) {
    open();
    const auto images = pageImages();
    ASSERT_EQ(images.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(images[k]->file(), pages().files[k]);
        EXPECT_DOUBLE_EQ(images[k]->x, ctx.globals.xCenter);
        EXPECT_DOUBLE_EQ(images[k]->xScale, ctx.globals.xScale);
        EXPECT_DOUBLE_EQ(images[k]->yScale, ctx.globals.yScale);
    }
    // Smaller than the frame, between the HUD's bars: the pages' edges stay clear of its digits and labels.
    const Group& group = pageGroup();
    EXPECT_DOUBLE_EQ(group.xScale, HudClearPanel::kShare);
    EXPECT_DOUBLE_EQ(group.yScale, HudClearPanel::kShare);
    EXPECT_NEAR(group.x + ctx.globals.xCenter * group.xScale, ctx.globals.xCenter, 1e-9);
    EXPECT_NEAR(group.y + ctx.globals.yCenter * group.yScale,
                ctx.globals.yCenter + HudClearPanel::kCentreY * ctx.globals.yScale, 1e-9);
    EXPECT_EQ(shownPage(), 1);
    const double arrow = 10.0 / 23 * 640 * ctx.globals.xScale;
    EXPECT_NEAR(touchable("next")->x, ctx.globals.xCenter + arrow, 1e-9);
    EXPECT_NEAR(touchable("prev")->x, ctx.globals.xCenter - arrow, 1e-9);
    EXPECT_DOUBLE_EQ(touchable("Back")->xScale, ctx.globals.mScale);
}

TEST_P(SceneInfoTest, NextAndPrevWrapRound) {
    open();
    // Starting at page 1, the third tap passes the last page and comes back to 1.
    for (const int expected : {2, 3, 1}) {
        tap("next");
        EXPECT_EQ(shownPage(), expected);
    }
    // From page 1 backwards, which wraps to 3.
    tap("prev");
    EXPECT_EQ(shownPage(), 3);
    tap("prev");
    EXPECT_EQ(shownPage(), 2);
}

TEST_P(SceneInfoTest, EveryOpeningStartsAtPageOne) {
    open();
    // Moves off page 1 first, as otherwise a page kept from the last opening could not be told
    // from a fresh start.
    tap("next");
    EXPECT_EQ(shownPage(), 2);
    tap("Back");
    EXPECT_EQ(manager.overlayName(), "");
    frame();
    // Closing destroys the view, so the opening below has to build it again.
    EXPECT_FALSE(manager.isBuilt(std::string(pages().sceneName)));
    openOverlay(std::string(pages().sceneName));
    EXPECT_EQ(shownPage(), 1);
}

// The symbols on the pages are frames of the board's symbol sheet, which bears words (WILD, FIRE, the
// letters): on a phone of three pixels a point (2532 x 1170, 3.25 pixels a design unit) none is
// enlarged past 1.25 of its frame, and each page's symbols show with their page only.
TEST_P(SceneInfoTest, SymbolsStaySharpOnAPhoneAndShowWithTheirPage) {
    constexpr double kPhonePixelsPerUnit = 1170.0 / 360;
    open();
    std::vector<const Sprite*> symbols;
    const Group& group = pageGroup();
    for (std::size_t i = 0; i < group.numChildren(); ++i)
        if (const auto* sprite = dynamic_cast<const Sprite*>(group.childAt(i)))
            symbols.push_back(sprite);
    ASSERT_FALSE(symbols.empty());
    std::size_t shown = 0;
    for (const Sprite* symbol : symbols) {
        const double perFramePixel = symbol->yScale / ctx.globals.yScale;
        EXPECT_LE(perFramePixel * HudClearPanel::kShare * kPhonePixelsPerUnit, 1.25);
        shown += symbol->isVisible ? 1 : 0;
    }
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, symbols.size()) << "the features page's symbols hide behind the pays page";
    tap("next");
    for (const Sprite* symbol : symbols)
        EXPECT_FALSE(symbol->isVisible) << "the paylines page shows no symbol";
}

// The addresses are kept for as long as the tests run, so pagesOf must return lasting objects and
// not temporaries. The scene name becomes part of the test's name, where googletest accepts
// letters, digits and underscores and wants no repeats.
INSTANTIATE_TEST_SUITE_P(EveryBoard, SceneInfoTest,
                         testing::Values(&SceneInfo::pagesOf(0), &SceneInfo::pagesOf(1),
                                         &SceneInfo::pagesOf(2)),
                         [](const auto& info) { return std::string(info.param->sceneName); });
