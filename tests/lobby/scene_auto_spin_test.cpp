// The Auto Spin panel: reached from the More page's second page, each tap stepping one limit through
// its choices and saving it at once, Back going back to the page; opened with Start, Start asks the
// board beneath to begin auto spin as it goes.

#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"

namespace {

// Both helpers read the live screen: state() parses the fields line afresh at each call, so a
// value kept in a variable does not follow later taps, and shown() counts an element only if it
// can be found as a touchable.
struct SceneAutoSpinTest : LobbyFixture {
    nlohmann::json state() const { return nlohmann::json::parse(fields.line()); }
    bool shown(const std::string& id) const { return stage.findTouchable(id) != nullptr; }

    // Takes the player's own way in, Option in the lobby and then More. The ASSERT at the end
    // leaves only this helper: a failure is recorded, but the calling test runs on from there.
    void openMore() {
        openLobby();
        tap("Option");
        runtime.advance(200);
        tap("More");
        runtime.advance(200);
        ASSERT_EQ(manager.overlayName(), "SceneMore");
    }
};

TEST_F(SceneAutoSpinTest, TheMorePagesSecondPageHoldsAutoSpinAndEveryFirstPageRowStaysOnTheFirst) {
    openMore();
    EXPECT_EQ(state()["morePages"]["page"], 1);
    EXPECT_FALSE(shown("AutoSpin")) << "on the second page";
    // Rows with several choices or a switch are looked up by one of their buttons, which carries
    // the choice or direction after the row's name.
    for (const char* id : {"QuickSpinOff", "CalmOff", "MusicDown", "EffectsUp", "Reminder.30", "Fit.stretch",
                           "History", "Back"})
        EXPECT_TRUE(shown(id)) << id;

    tap("MorePage.next");
    EXPECT_EQ(state()["morePages"]["page"], 2);
    EXPECT_TRUE(shown("AutoSpin"));
    EXPECT_TRUE(shown("LargeTextOff"));
    EXPECT_TRUE(shown("ShowSessionRowOff"));
    // The page repeats the spin limit in words, here the default, so the player sees it without
    // opening the panel.
    EXPECT_EQ(state()["morePages"]["autoSpin"], "Until Stopped");
    for (const char* id : {"QuickSpinOff", "MusicDown", "Reminder.30", "History"})
        EXPECT_FALSE(shown(id)) << id << " is on the first page";
    EXPECT_TRUE(shown("Back"));

    tap("MorePage.next");  // wraps round
    EXPECT_EQ(state()["morePages"]["page"], 1);
    // Prev wraps the other way: from page 1 it lands on 2, not on 0.
    tap("MorePage.prev");
    EXPECT_EQ(state()["morePages"]["page"], 2);
}

TEST_F(SceneAutoSpinTest, EachTapStepsOneLimitSavesItAndBackReturnsToTheMorePage) {
    openMore();
    tap("MorePage.next");
    tap("AutoSpin");
    runtime.advance(200);
    ASSERT_EQ(manager.overlayName(), "SceneAutoSpin");
    // The whole object is compared, so a limit added to the panel or dropped from it fails here as
    // well as a wrong default.
    EXPECT_EQ(state()["autoSpinPanel"]["values"], (nlohmann::json{{"spins", "Until Stopped"},
                                                                  {"loss", "Off"},
                                                                  {"win", "Off"},
                                                                  {"feature", "Off"},
                                                                  {"ask", "Off"}}));
    EXPECT_FALSE(shown("AutoSpinStart")) << "Start only when a long press opened it";
    for (const auto& [id, mark] : state()["autoSpinPanel"]["marks"].items())
        EXPECT_EQ(mark, nullptr) << id << ": no bar while at its default";
    // A set limit's plate carries a bar inside its foot, under the text, whatever its colour.
    auto expectMark = [this](const char* field) {
        // Kept as a copy because state() returns a temporary that ends with this statement; bar
        // and plate below are references into the copy. A null mark, as a limit at its default
        // has, stops the lambda at the ASSERT before its edges are read.
        const nlohmann::json mark = state()["autoSpinPanel"]["marks"][field];
        ASSERT_TRUE(mark.is_object()) << field;
        const nlohmann::json &bar = mark["box"], &plate = mark["plate"];
        EXPECT_GT(bar["left"].get<double>(), plate["left"].get<double>());
        EXPECT_LT(bar["right"].get<double>(), plate["right"].get<double>());
        // The y axis grows downwards, so the lower half is where y exceeds the middle: on a plate
        // from 100 to 140 the bar's top must lie past 120 and its bottom before 140.
        const double middle = (plate["top"].get<double>() + plate["bottom"].get<double>()) / 2;
        EXPECT_GT(bar["top"].get<double>(), middle) << "in the plate's lower half";
        EXPECT_LT(bar["bottom"].get<double>(), plate["bottom"].get<double>());
    };

    // The saved record and the panel's state name the same limit differently, as with lossPercent
    // and loss, so each case holds both keys: member for the record, field for the panel.
    struct Case {
        const char* id;
        int taps;
        const char* member;
        nlohmann::json saved;
        const char* field;
        const char* shown;
    };
    // The taps count steps from the default, since each limit is untouched until its own case: two
    // taps take spins from Until Stopped to 25, three take win from Off to 100x Bet. The cases
    // share one panel and add up.
    const Case cases[] = {
        {"AutoSpin.spins", 2, "spins", 25, "spins", "25"},
        {"AutoSpin.loss", 1, "lossPercent", 10, "loss", "10%"},
        {"AutoSpin.win", 3, "winTimes", 100, "win", "100x Bet"},
        {"AutoSpin.feature", 1, "stopOnFeature", true, "feature", "On"},
        {"AutoSpin.ask", 1, "askFirst", true, "ask", "On"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int k = 0; k < c.taps; ++k)
            tap(c.id);
        EXPECT_EQ(savedRecord()["autoSpinLimits"][c.member], c.saved) << "saved at once";
        EXPECT_EQ(state()["autoSpinPanel"]["values"][c.field], c.shown);
        expectMark(c.field);
    }
    // All five limits are still set here, which shows that saving a later one did not reset those
    // before it.
    EXPECT_EQ(state()["autoSpinLimits"], (nlohmann::json{{"spins", 25},
                                                         {"lossPercent", 10},
                                                         {"winTimes", 100},
                                                         {"stopOnFeature", true},
                                                         {"askFirst", true}}));
    tap("AutoSpin.ask");  // back to off: the member goes from the saved record
    EXPECT_FALSE(savedRecord()["autoSpinLimits"].contains("askFirst"));
    EXPECT_EQ(state()["autoSpinPanel"]["marks"]["ask"], nullptr) << "its bar goes with it";
    // Clearing one limit must leave the bars of the others in place.
    expectMark("spins");

    tap("Back");
    runtime.advance(200);
    EXPECT_EQ(manager.overlayName(), "SceneMore");
    EXPECT_EQ(state()["autoSpinPanel"], nullptr) << "null once the panel has gone";
    tap("MorePage.next");
    EXPECT_EQ(state()["morePages"]["autoSpin"], "25") << "the page shows the count chosen";
}

TEST_F(SceneAutoSpinTest, StartAsksForAutoSpinAndClosesWhileBackOnlyCloses) {
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "Start" : "Back");
        // The flag outlives a pass: the Start pass leaves it true, and without this reset the Back
        // pass would read that value as its own.
        ctx.autoSpinStartAsked = false;
        openLobby();
        scenes.showOverlay("SceneAutoSpin", OverlayOptions{SceneEffect::None, 0, true, {{"start", true}}});
        // showOverlay only files a request; the manager has to apply it before the panel's buttons
        // exist to be tapped.
        manager.applyRequests();
        frame();
        ASSERT_TRUE(shown("AutoSpinStart"));
        EXPECT_EQ(state()["autoSpinPanel"]["start"], true);
        tap(start ? "AutoSpinStart" : "Back");
        runtime.advance(200);
        // The panel was opened straight over the lobby here, so closing it leaves no overlay,
        // whereas from the More page Back returned to that page.
        EXPECT_EQ(manager.overlayName(), "");
        EXPECT_EQ(ctx.autoSpinStartAsked, start);
    }
}

}  // namespace
