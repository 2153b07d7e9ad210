#include <gtest/gtest.h>

#include <string>

#include "e2e/SlotsRun.h"

// A player on the Deer board opens the More page through the options, turns the reminder on, plays
// and is reminded after 30 minutes, then goes back to the lobby from the dialog.
TEST(MorePage, FromABoardTheReminderIsChosenAndComesAfterItsMinutes) {
    TempDir work;
    const std::string script =
        "scene SceneBoardDeer\n"
        "wait 500\n"
        "tap Option\n"
        "wait 300\n"
        "tap More\n"
        "wait 300\n"
        "state\n"  // 0: the page over the board
        "tap MusicDown\n"
        "tap Reminder.30\n"
        "wait 100\n"
        "state\n"  // 1: both saved
        "tap Back\n"
        "wait 300\n"
        "state\n"  // 2: the options again
        "tap Back\n"
        "wait 300\n"
        "tap Spin\n"
        "wait 1799000\n"
        "state\n"  // 3: not yet
        "wait 1000\n"
        "state\n"  // 4: the reminder
        "answer 2\n"
        "wait 300\n"
        "state\n";  // 5: the lobby
    const SlotsRun r = SlotsRun::run(work, work.path() / "data", script, "--size 320x180");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 6u);

    EXPECT_EQ(r.states[0]["scene"], "SceneBoardDeer");
    EXPECT_EQ(r.states[0]["overlay"], "SceneMore");
    nlohmann::json more = r.states[0]["more"];
    // The chosen reminder and fit, each underlined under its lit picture.
    ASSERT_EQ(more["marks"].size(), 2u) << more["marks"];
    EXPECT_EQ(more["marks"][0]["choice"], "OFF");
    EXPECT_EQ(more["marks"][1]["choice"], "Fit.keep");
    more.erase("marks");
    EXPECT_EQ(more, (nlohmann::json{{"quickSpin", "OFF"},
                                    {"calmMode", "OFF"},
                                    {"musicVolume", "100%"},
                                    {"effectsVolume", "100%"},
                                    {"reminder", "OFF"},
                                    {"screenFit", "Keep Shapes"},
                                    {"largeText", "OFF"},
                                    {"showSession", "OFF"}}));
    EXPECT_EQ(r.states[0]["comfort"]["reminder"]["nextInMinutes"], nullptr);

    EXPECT_EQ(r.states[1]["record"]["musicVolume"], 90);
    EXPECT_EQ(r.states[1]["record"]["playReminderMinutes"], 30);
    EXPECT_EQ(r.states[1]["more"]["reminder"], "30m");
    EXPECT_EQ(r.states[1]["more"]["marks"][0]["choice"], "30m") << "the bar moves with the choice";
    EXPECT_EQ(r.states[1]["comfort"]["reminder"]["nextInMinutes"], 30);
    EXPECT_EQ(r.states[2]["overlay"], "SceneOption");
    EXPECT_EQ(r.states[2]["more"], nullptr);

    EXPECT_EQ(r.states[3]["alert"], nullptr);
    const nlohmann::json& alert = r.states[4]["alert"];
    ASSERT_TRUE(alert.is_object()) << r.states[4].dump();
    EXPECT_EQ(alert["title"], "Time for a Break?");
    EXPECT_EQ(alert["buttons"], (nlohmann::json{"Keep Playing", "Back to Lobby", "See History"}));
    const std::string message = alert["message"];
    EXPECT_EQ(message.rfind("You have played for 30 minutes. Your balance went from 300,000 to ", 0), 0u)
        << message;
    EXPECT_EQ(r.states[4]["comfort"]["reminder"]["waitingForAnswer"], true);
    EXPECT_EQ(r.states[5]["scene"], "SceneMenu");
    EXPECT_EQ(r.states[5]["alert"], nullptr);
}

// Show Session switched on the More page's second page is the options screen's choice too, and the
// board's sitting line follows it: shown on the next board, gone again once switched off over it.
TEST(MorePage, ShowSessionSwitchedThereShowsOnTheOptionsScreenAndOnTheBoard) {
    TempDir work;
    const std::string script =
        "wait 3100\n"
        "tap Option\nwait 600\ntap More\nwait 600\ntap MorePage.next\n"
        "tap ShowSessionRowOff\nwait 100\n"
        "state\n"  // 0: the row switched on
        "tap Back\nwait 600\n"
        "state\n"  // 1: the options screen
        "tap Back\nwait 600\nscene SceneBoardDeer\nwait 500\n"
        "state\n"  // 2: the board
        "tap Option\nwait 600\ntap More\nwait 600\ntap MorePage.next\n"
        "tap ShowSessionRowOn\nwait 100\n"
        "state\n";  // 3: switched off over the board
    const SlotsRun r = SlotsRun::run(work, work.path() / "data", script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.states[0]["more"]["showSession"], "ON");
    EXPECT_EQ(r.states[0]["record"]["showSitting"], true);
    EXPECT_EQ(r.states[1]["overlay"], "SceneOption");
    EXPECT_EQ(r.states[1]["options"]["showSession"], "ON") << "the same choice";
    EXPECT_EQ(r.states[2]["scene"], "SceneBoardDeer");
    EXPECT_EQ(r.states[2]["sitting"]["shown"], true);
    EXPECT_EQ(r.states[3]["more"]["showSession"], "OFF");
    EXPECT_EQ(r.states[3]["sitting"]["shown"], false) << "the board beneath follows at once";
    EXPECT_FALSE(r.states[3]["record"].contains("showSitting")) << "off again: the key goes";
}
