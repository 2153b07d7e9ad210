/*
 * Holds the board registry's rows and the board models to each other: a board looked up by number,
 * key or scene name must come out as the same object, compared by address and not only by value.
 * The second test offers keys that are already taken and checks that the rows stay as they were,
 * since the registry is shared state.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BoardRegistry.h"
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
    // The place in the table is the board's number, so the order of the rows is checked too.
    for (int number = 0; number < 3; ++number) {
        const Row& row = rows[number];
        SCOPED_TRACE(row.key);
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
    EXPECT_EQ(&boardModel(BoardId::Deer), &boardByNumber(1));
    EXPECT_EQ(boardForScene("SceneMenu"), nullptr);
    EXPECT_EQ(boardIdentityForKey("SceneBoardCanyon"), nullptr) << "keys and scene names are not mixed up";
}

TEST(BoardRegistry, ARowWhoseKeyIsTakenAddsNothing) {
    const std::size_t before = boardIdentities().size();
    // The key "deer" belongs to row 1, and none of the numbers offered is its cap of 60, so an
    // overwritten row would show below.
    EXPECT_EQ(registerBoardIdentity({"deer", 1, 2, 3, 4}), 1);
    // Canyon's model under jungle's key gives 2, not 0: the key picks the board, not the model.
    EXPECT_EQ(registerBoard(canyonBoard(), {"jungle", 1, 2, 3, 4}).number, 2);
    EXPECT_EQ(boardIdentities().size(), before);
    EXPECT_EQ(boardIdentity(1).bigWinMaxFrequency, 60) << "the first row stays";
}
