#include <gtest/gtest.h>

#include <string>

#include "core/BoardRegistry.h"
#include "slots/BoardLoader.h"
#include "slots/BoardModel.h"

// The shipped boards' rows, whose names stored files, scripts and the digest rely on.
TEST(BoardRegistry, ShippedRowsDeriveTheNamesTheGameAlwaysUsed) {
    struct Row {
        const char* key;
        const char* scene;
        const char* paytable;
        const char* frequencyKey;
        std::int64_t start, cap;
    };
    const Row rows[] = {
        {"canyon", "SceneBoardCanyon", "SceneInfoCanyon", "canyonBigWinFrequency", 5, 40},
        {"deer", "SceneBoardDeer", "SceneInfoDeer", "deerBigWinFrequency", 4, 60},
        {"jungle", "SceneBoardJungle", "SceneInfoJungle", "jungleBigWinFrequency", 5, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const int number = static_cast<int>(&row - rows);
        const BoardIdentity& identity = boardIdentity(number);
        EXPECT_EQ(identity.key, row.key);
        EXPECT_EQ(identity.sceneName, row.scene);
        EXPECT_EQ(identity.infoSceneName, row.paytable);
        EXPECT_EQ(identity.bigWinFrequencyKey, row.frequencyKey);
        EXPECT_EQ(identity.bigWinFrequencyStart, row.start);
        EXPECT_EQ(identity.bigWinMaxFrequency, row.cap);
        EXPECT_EQ(identity.lobbyPicture, "assets/menupage/" + std::string(row.key) + ".png");
        // The model of the same number is the same board, named as its row.
        const BoardModel& model = boardByNumber(number);
        EXPECT_EQ(model.number, number);
        EXPECT_EQ(model.sceneName, identity.sceneName);
        EXPECT_EQ(model.worldName, identity.key);
        EXPECT_EQ(boardForScene(row.scene), &model);
        EXPECT_EQ(boardForKey(row.key), &model);
        EXPECT_EQ(boardIdentityForScene(row.scene), &identity);
    }
    EXPECT_EQ(&deerBoard(), &boardByNumber(1));
    EXPECT_EQ(boardForScene("SceneMenu"), nullptr);
    EXPECT_EQ(boardIdentityForKey("SceneBoardCanyon"), nullptr) << "keys and scene names are not mixed up";
}

// Every loaded board has its row and its model under the same number, in the list's order.
TEST(BoardRegistry, EveryLoadedBoardHasItsRowAndModelUnderOneNumber) {
    ASSERT_EQ(loadBoardFolder(SLOTS_TEST_BOARDS_DIR), "");
    ASSERT_EQ(boardIdentities().size(), allBoards().size());
    for (const BoardModel* board : allBoards()) {
        const BoardIdentity& identity = boardIdentity(board->number);
        EXPECT_EQ(&boardByNumber(board->number), board);
        EXPECT_EQ(board->worldName, identity.key);
        EXPECT_EQ(board->sceneName, identity.sceneName);
        EXPECT_EQ(loadedBoard(*board).document.is_object(), true) << "its resolved file is kept";
    }
    // A folder loaded again adds nothing.
    const std::size_t before = allBoards().size();
    EXPECT_EQ(loadBoardFolder(SLOTS_TEST_BOARDS_DIR), "");
    EXPECT_EQ(allBoards().size(), before);
    // The test board derives from Deer: what it does not change is Deer's.
    const BoardModel& reef = *boardForKey("reef");
    EXPECT_EQ(reef.totalLineBet, 20);
    EXPECT_EQ(reef.freeSpinNumber, 10);
    EXPECT_EQ(reef.fireIndex, deerBoard().fireIndex);
    EXPECT_EQ(reef.feature, deerBoard().feature);
    EXPECT_EQ(boardIdentity(reef.number).lobbySlot, 12) << "its own tile, after the shipped worlds";
}
