// Picture checks of the feature art the boards lay over their cells and reels: what only the
// generated pixels can show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Manifest.h"
#include "SheetParts.h"
#include "platform/sdl/SdlSystem.h"

namespace fs = std::filesystem;

namespace {

fs::path assetRoot() {
    const char* dir = std::getenv("SLOTS_BINARY_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

// The highest alpha in a rectangle of a picture.
int maxAlpha(const sdl::RgbaImage& image, int x0, int y0, int x1, int y1) {
    int most = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            most = std::max<int>(most, image.pixels[static_cast<std::size_t>((y * image.width + x) * 4 + 3)]);
    }
    return most;
}

}  // namespace

// A held Deer cell keeps its symbol readable: the cover frames the cell and leaves the word plate
// (FIRE, across the lower part of the symbol) clear.
TEST(FeatureArt, DeerFireCoverLeavesTheSymbolsWordPlateClear) {
    sdl::System system(true);
    const auto cover = sdl::readImage(assetRoot() / "assets/deer/fireImage.png");
    ASSERT_TRUE(cover);
    // The plate of the fire symbol: 14 % to 86 % of the cell's width, 72 % to 92 % of its height.
    const int w = cover->width, h = cover->height;
    EXPECT_LT(maxAlpha(*cover, w * 14 / 100, h * 72 / 100, w * 86 / 100, h * 92 / 100), 32);
    // The frame itself is there.
    EXPECT_GT(maxAlpha(*cover, 0, h / 3, w / 10, 2 * h / 3), 200);
}

// The super-spin burst lies over the bottom bar and the total-bet box: each frame fades to nothing
// before its edges, so no flame or glow ends in a straight line.
TEST(FeatureArt, DeerSuperSpinFramesFadeOutAtEveryEdge) {
    sdl::System system(true);
    const assetgen::PictureList list = assetgen::shippedPictures();
    const assetgen::PictureEntry* entry = nullptr;
    for (const auto& p : list.pictures)
        entry = p.path == "assets/deer/superSpinSprite.png" ? &p : entry;
    ASSERT_NE(entry, nullptr);
    const int fw = entry->frameWidth, fh = entry->frameHeight, ring = 1;
    int busiest = 0;
    int seen = 0;
    // The sheet is written in parts that fit a phone's textures: every frame of each.
    for (const assetgen::SheetPart& part : assetgen::sheetParts(*entry)) {
        const auto image = sdl::readImage(assetRoot() / part.path);
        ASSERT_TRUE(image) << part.path;
        const sdl::RgbaImage& sheet = *image;
        for (int f = 0; f < part.frames; ++f, ++seen) {
            SCOPED_TRACE(part.firstFrame + f);
            const int x = (f % part.columns) * fw, y = (f / part.columns) * fh;
            EXPECT_LT(maxAlpha(sheet, x, y, x + fw, y + ring), 16) << "top";
            EXPECT_LT(maxAlpha(sheet, x, y + fh - ring, x + fw, y + fh), 16) << "bottom";
            EXPECT_LT(maxAlpha(sheet, x, y, x + ring, y + fh), 16) << "left";
            EXPECT_LT(maxAlpha(sheet, x + fw - ring, y, x + fw, y + fh), 16) << "right";
            busiest =
                std::max(busiest, maxAlpha(sheet, x + fw / 4, y + fh / 4, x + 3 * fw / 4, y + 3 * fh / 4));
        }
    }
    EXPECT_EQ(seen, entry->frames);
    EXPECT_GT(busiest, 200) << "the burst itself shows";
}
