/*
 * Reads a board's look from its file and checks what is refused, what follows from the board's
 * key, and that each feature has a view entry. The tests take Deer's valid document, change one
 * thing and pass it through the same steps as a board file: resolving, building, then reading the
 * look. The first two steps must succeed, so a refusal that reaches a test comes from the look
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BoardLook.h"
#include "board/FeatureViewTable.h"
#include "core/BoardFiles.h"
#include "slots/BoardFields.h"
#include "slots/BoardLoader.h"
#include "slots/FeatureRules.h"

// A board's screen comes from its file's look: a look that breaks a rule is refused with one line
// naming the file, the field and the rule, and a derived board changes only what it names.

namespace {

// The look of Deer's file with change made to it, as a board "reef" read after the loaded ones; its
// refusal line in refusal ("" when accepted).
BoardLook lookOf(const std::function<void(nlohmann::json&)>& change, std::string& refusal) {
    // A copy, so the change does not touch the loaded Deer board that other tests use.
    nlohmann::json document = loadedBoard(deerBoard()).document;
    change(document);
    const BoardFolder folder = resolveBoardFiles({{"boards/reef.json", document.dump()}}, boardFiles());
    EXPECT_EQ(folder.refusal, "");
    // The index one past the loaded files places the new board after them.
    const auto board = buildBoard(folder.files.at(0), static_cast<int>(boardFiles().size()), refusal);
    EXPECT_NE(board, nullptr) << refusal;
    // Cleared so that from here on the string holds only what reading the look has to say.
    refusal.clear();
    try {
        // A refused look is thrown as an exception that carries the finished line. The line is
        // handed to the caller, and an empty look is returned in its place.
        return readBoardLook(*board);
    } catch (const BoardRefused& refused) {
        refusal = refused.line;
    }
    return {};
}

}  // namespace

TEST(BoardLook, ALookThatBreaksARuleIsRefusedByFileFieldAndRule) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* refusal;
    };
    // Each change breaks one field of a look that is otherwise valid, so the line can name that
    // field only. An element of a list is named with its index, as in sounds[1]. The typo adds
    // spinFrame beside the correct spinFrames, so it is refused as an unknown field and not as a
    // missing one.
    const Case cases[] = {
        {"an art folder outside assets", [](nlohmann::json& d) { d["look"]["art"] = "../secrets"; },
         "boards/reef.json: look.art: a file name of letters, digits, '_', '-' and '.'"},
        {"a sound path", [](nlohmann::json& d) { d["look"]["sounds"][1] = "/etc/passwd"; },
         "boards/reef.json: look.sounds[1]: a file name of letters, digits, '_', '-' and '.'"},
        {"a missing cell", [](nlohmann::json& d) { d["look"].erase("cellWidth"); },
         "boards/reef.json: look.cellWidth: missing"},
        {"a sheet short of the symbols", [](nlohmann::json& d) { d["look"]["sheetFrames"] = 9; },
         "boards/reef.json: look.sheetFrames: from 10 to 1000, not 9"},
        {"a pace of no frames", [](nlohmann::json& d) { d["look"]["spinFrames"] = 0; },
         "boards/reef.json: look.spinFrames: from 1 to 600, not 0"},
        {"a flag as a word", [](nlohmann::json& d) { d["look"]["boxesWinningCells"] = "yes"; },
         "boards/reef.json: look.boxesWinningCells: true or false"},
        {"a gap of nothing", [](nlohmann::json& d) { d["look"]["gapY"] = 0; },
         "boards/reef.json: look.gapY: a number above 0, at most 10000"},
        {"a typo", [](nlohmann::json& d) { d["look"]["spinFrame"] = 10; },
         "boards/reef.json: look.spinFrame: not a field here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        // The look returned is not needed; the refusal line is the result under test.
        lookOf(c.change, refusal);
        EXPECT_EQ(refusal, c.refusal);
    }
}

TEST(BoardLook, NamesComeFromTheKeyAndBorrowedArtFromTheBoardNamed) {
    std::string refusal;
    // Borrowing Deer's art changes only the folder. The labels still come from the key, so reef
    // gives SceneReefVideo while its pictures lie in assets/deer/.
    const BoardLook reef = lookOf([](nlohmann::json& d) { d["look"]["art"] = "deer"; }, refusal);
    ASSERT_EQ(refusal, "");
    EXPECT_EQ(reef.data.videoLabel, "SceneReefVideo");
    EXPECT_EQ(reef.data.freeCoinsLabel, "SceneReefFreeCoins");
    EXPECT_EQ(reef.data.feature, "fireColumn");
    EXPECT_EQ(reef.layout.symbolSheet, "assets/deer/slotGraphics.png");
    EXPECT_EQ(reef.layout.artFolder, "assets/deer/");
    const BoardLook own = lookOf([](nlohmann::json&) {}, refusal);
    EXPECT_EQ(own.layout.background, "assets/reef/background.png") << "without art, the key's own folder";

    // The shipped boards keep the names analytics and the ad network know.
    EXPECT_EQ(boardLook(deerBoard()).data.videoLabel, "SceneDeerVideo");
    EXPECT_EQ(boardLook(jungleBoard()).data.freeCoinsLabel, "SceneJungleFreeCoins");
    EXPECT_EQ(checkBoardViews(), "") << "every loaded board has a screen";
}

// Rules and screen keep separate tables joined only by the feature's name. A name missing from one
// of them would give a board that plays but cannot be shown, or the reverse.
TEST(BoardLook, EveryFeatureTheRulesKnowHasAScreenEntry) {
    for (const char* name : {"sweep", "fireColumn", "expandingWild", "pickBonus", "none"}) {
        SCOPED_TRACE(name);
        const FeatureViewEntry* entry = findFeatureView(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(findFeature(name), nullptr) << "the rules side knows it by the same name";
    }
    // The whole name has to match: one letter more finds nothing.
    EXPECT_EQ(findFeatureView("sweeps"), nullptr);
    // The entry exists but makes no view, so code that builds views must test makeView before it
    // calls it.
    EXPECT_EQ(findFeatureView("pickBonus")->makeView, nullptr) << "the pick bonus plays in its own scene";
}
