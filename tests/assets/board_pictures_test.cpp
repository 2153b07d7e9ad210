// The generator's picture list follows from the board files: each board that draws its own art adds
// its lobby tile and its art folder's files by its key; a board that borrows art adds none.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Manifest.h"
#include "core/BoardFiles.h"

namespace {

std::vector<std::string> paths(const assetgen::PictureList& list) {
    std::vector<std::string> out;
    for (const assetgen::PictureEntry& p : list.pictures)
        out.emplace_back(p.path);
    return out;
}

bool lists(const std::vector<std::string>& all, std::string_view path) {
    return std::find(all.begin(), all.end(), path) != all.end();
}

}  // namespace

TEST(BoardPictures, EachLoadedBoardListsItsTileAndItsArtFolderByItsKey) {
    const assetgen::PictureList list = assetgen::picturesFor(boardFiles());
    ASSERT_EQ(list.refusal, "");
    const std::vector<std::string> all = paths(list);
    for (const BoardFile& board : boardFiles()) {
        SCOPED_TRACE(board.key);
        EXPECT_TRUE(lists(all, "assets/menupage/" + board.key + ".png"));
        for (const assetgen::ArtRecipe& recipe : assetgen::kArtRecipes) {
            if (recipe.folder != board.key)
                continue;
            for (const assetgen::PictureEntry& file : recipe.files)
                EXPECT_TRUE(lists(all, "assets/" + board.key + "/" + std::string(file.path))) << file.path;
        }
    }
    EXPECT_EQ(list.pictures.size(), assetgen::shippedPictures().pictures.size());
}

TEST(BoardPictures, ABoardThatBorrowsArtAddsNone) {
    const BoardFolder folder = readBoardFolder(SLOTS_TEST_BOARDS_DIR, boardFiles());
    ASSERT_EQ(folder.refusal, "");
    std::deque<BoardFile> boards = boardFiles();
    for (const BoardFile& file : folder.files)
        boards.push_back(file);
    const assetgen::PictureList withTestBoards = assetgen::picturesFor(boards);
    ASSERT_EQ(withTestBoards.refusal, "");
    EXPECT_EQ(paths(withTestBoards), paths(assetgen::picturesFor(boardFiles())));
    for (const std::string& path : paths(withTestBoards))
        EXPECT_EQ(path.find("reef"), std::string::npos) << path;
}

// A board drawing its own art (no "look.art") needs a recipe for its folder: refused by name otherwise,
// and also when "look.art" names its own key.
TEST(BoardPictures, ABoardWhoseOwnArtHasNoRecipeIsRefused) {
    const nlohmann::json deer = boardFiles().at(1).document;
    struct Case {
        const char* name;
        nlohmann::json look;
    };
    const Case cases[] = {
        {"no art field", nlohmann::json::object()},
        {"art naming itself", {{"art", "lagoon"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json document = deer;
        document["look"].erase("art");
        document["look"].update(c.look);
        std::deque<BoardFile> boards = boardFiles();
        boards.push_back({"boards/lagoon.json", "lagoon", document});
        const assetgen::PictureList list = assetgen::picturesFor(boards);
        EXPECT_EQ(list.refusal,
                  "boards/lagoon.json: look.art: the board's own art folder \"lagoon\" has no recipe in the "
                  "generator; borrow another board's art");
        EXPECT_TRUE(list.pictures.empty());
    }
}
