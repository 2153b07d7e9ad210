#include <gtest/gtest.h>

#include "app/UtilityLoadsave.h"
#include "support/TempDir.h"

using nlohmann::json;

TEST(UtilityLoadsave, TwoGamesSharingAFolderNeverWriteIntoEachOthersSave) {
    TempDir dir;
    UtilityLoadsave first(dir.path()), second(dir.path());
    // While the first game is half-way through its save, the second one saves in full.
    int overlaps = 0;
    first.interruptWrite = [&] {
        ++overlaps;
        EXPECT_TRUE(second.saveTable(json{{"game", 2}}, "gamesettings.json"));
        return true;
    };
    for (int round = 0; round < 20; ++round) {
        EXPECT_TRUE(first.saveTable(json{{"game", 1}, {"round", round}}, "gamesettings.json")) << round;
        EXPECT_EQ(json::parse(dir.read("gamesettings.json")), (json{{"game", 1}, {"round", round}}));
    }
    EXPECT_EQ(overlaps, 20);
    // Nothing is left behind but the record.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}
