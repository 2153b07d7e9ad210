// The overlays as a script drives the real game headless: opened by name with their parameters,
// read through the state line, played with taps.
#include <gtest/gtest.h>

#include "e2e/SlotsRun.h"

TEST(OverlayScript, ACelebrationShowsItsAmountAndClosesByItself) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data",
                                 "wait 3100\n"
                                 "overlay SceneBonusFreeSpinTotalWin {\"freeSpinTotalWin\":98765}\n"
                                 "wait 300\n"
                                 "state\n"
                                 "wait 1900\n"
                                 "state\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Each "state" line in the script adds one entry to states, in script order. The count is
    // asserted because the indexing below would otherwise run past the end.
    ASSERT_EQ(r.states.size(), 2u);
    const auto& shown = r.states[0];
    EXPECT_EQ(shown["overlay"], "SceneBonusFreeSpinTotalWin");
    EXPECT_EQ(shown["overlayState"]["texts"], std::vector<std::string>{"98,765"});
    EXPECT_TRUE(shown["overlayState"]["closesInSeconds"].is_number());
    // By the second reading the script has waited 300 + 1900 = 2200 since opening the overlay and
    // sent no tap, so a null overlay means it closed by itself.
    EXPECT_TRUE(r.states[1]["overlay"].is_null());
    EXPECT_TRUE(r.states[1]["overlayState"].is_null());
}

// The script sends four taps for three picks. Tile 4 is tapped twice, and the repeat must cost no
// pick: the prizes then belong to tiles 1, 4 and 6, in tap order.
TEST(OverlayScript, TheMiniGameCreditsTheThreePrizesItShows) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data",
                                 "wait 3100\n"
                                 "state\n"
                                 "overlay SceneMiniJungle {\"miniGameMinBonus\":1000}\n"
                                 "wait 1300\n"
                                 "state\n"
                                 "tap 1\n"
                                 "tap 4\n"
                                 "tap 4\n"
                                 "tap 6\n"
                                 "wait 500\n"
                                 "state\n"
                                 "wait 3000\n"
                                 "state\n",
                                 "--seed 12");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    // Read before the overlay opens, so the later totals can be compared with a balance that holds
    // no prize yet.
    const std::int64_t before = r.states[0]["record"]["totalAmount"];
    const auto& open = r.states[1]["overlayState"];
    EXPECT_EQ(open["phase"], "picking");
    EXPECT_EQ(open["picksLeftText"], "3");
    const auto& picked = r.states[2]["overlayState"];
    EXPECT_EQ(picked["picksMade"], 3);
    EXPECT_EQ(picked["picksLeft"], 0);
    ASSERT_EQ(picked["prizes"].size(), 3u);
    // The expected credit is summed from the prizes reported, so the test holds no prize amounts
    // of its own.
    std::int64_t sum = 0;
    for (const auto& prize : picked["prizes"])
        sum += prize["coins"].get<std::int64_t>();
    EXPECT_EQ(picked["totalBonusAmount"], sum);
    EXPECT_EQ(picked["prizes"][1]["tile"], 4);
    EXPECT_EQ(picked["prizes"][2]["tile"], 6);
    // The overlay is still open at this reading, so the coins must reach the record before it
    // closes.
    EXPECT_EQ(r.states[2]["record"]["totalAmount"], before + sum) << "saved with every prize";
    int pickSounds = 0;
    for (const auto& sound : r.states[2]["sounds"])
        pickSounds += sound["file"] == "assets/sound/winLineSound.wav" && sound["channel"] == 4 ? 1 : 0;
    // Three sounds for four taps: the repeated tap on tile 4 plays none.
    EXPECT_EQ(pickSounds, 3);
    EXPECT_TRUE(r.states[3]["overlay"].is_null());
    // The total matches the reading before the close, so closing must not credit the prizes again.
    EXPECT_EQ(r.states[3]["record"]["totalAmount"], before + sum);
}
