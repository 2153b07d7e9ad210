// The More page over the lobby: reached from the options screen, each choice saved at once and shown
// as it stands, the comfort state field, and the play-time reminder in the lobby.

#include <gtest/gtest.h>

#include "app/PlayReminderPrompt.h"
#include "lobby/LobbyFixture.h"

namespace {

// The runtime's clock counts in milliseconds, so runtime.advance(10 * kMinute) moves it by
// 600,000.
constexpr double kMinute = 60'000;

// A device that asks for less motion, as a browser may.
class CalmDevice final : public Device {
  public:
    std::string platformName() const override { return "linux"; }
    bool isSimulator() const override { return false; }
    void hideStatusBar() override {}
    void openURL(std::string_view) override {}
    // Of this device's answers, only this one matters to the calm mode test; the others are there
    // because the class must be complete.
    bool prefersReducedMotion() const override { return true; }
};

// The constructor runs before each test's body, so what addComfortScript puts into ctx is in place
// before the lobby opens.
struct SceneMoreTest : LobbyFixture {
    SceneMoreTest() { addComfortScript(ctx); }

    // An ASSERT inside a helper ends the helper alone. After a failure here the calling test still
    // goes on, so the first failure reported is the one to look at.
    void openOptions() {
        openLobby();
        tap("Option");
        runtime.advance(200);  // the zoom-in; touches wait for it
        ASSERT_EQ(manager.overlayName(), "SceneOption");
    }
    // Builds on openOptions, since the More button stands on the options screen; the same 200 ms
    // wait follows, this time for the page's own opening.
    void openMore() {
        openOptions();
        tap("More");
        runtime.advance(200);
        ASSERT_EQ(manager.overlayName(), "SceneMore");
    }
    // Goes by touch id: the two states of a switch have separate ids, such as CalmOn and CalmOff,
    // so finding one and not the other tells which state the page shows.
    bool shown(const std::string& id) const { return stage.findTouchable(id) != nullptr; }
    // Parses a fresh line at each call. A value kept from before a tap does not follow the change,
    // so call it again after each step.
    nlohmann::json state() const { return nlohmann::json::parse(fields.line()); }
    // The content rectangle of an object: left, top, right, bottom.
    static std::array<double, 4> boundsOf(const DisplayObject& o) {
        const Quad q = o.localQuad(false);
        // The box starts inside out, so the first corner replaces all four sides. Taking the
        // minimum and maximum over every corner keeps left below right even if the transform turns
        // or flips the object.
        std::array<double, 4> b = {1e9, 1e9, -1e9, -1e9};
        for (const Point& corner : q) {
            const Point p = o.contentTransform().apply(corner);
            b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
        }
        return b;
    }
};

// Checks the layout first, then the way there and back: the two screens replace each other as the
// overlay, and neither stays built beneath the other.
TEST_F(SceneMoreTest, MoreOnTheOptionsScreenCollidesWithNothingAndBackComesBack) {
    openOptions();
    DisplayObject* more = touchable("More");
    ASSERT_NE(more, nullptr);
    const auto m = boundsOf(*more);
    for (const char* id : {"SoundOn", "Rate", "MailFriend", "MailUs", "Back"}) {
        const auto o = boundsOf(*touchable(id));
        // Two boxes are apart when one ends before the other begins on at least one axis. Edges
        // that just touch count as apart: a right side at 100 beside a left side at 100 passes.
        const bool apart = m[2] <= o[0] || o[2] <= m[0] || m[3] <= o[1] || o[3] <= m[1];
        EXPECT_TRUE(apart) << "More overlaps " << id;
    }
    const auto content = stage.view();
    EXPECT_GE(m[1], 0);
    EXPECT_LE(m[3], content.height) << "on screen";

    tap("More");
    runtime.advance(200);
    EXPECT_EQ(manager.overlayName(), "SceneMore");
    EXPECT_FALSE(manager.isBuilt("SceneOption")) << "the page takes the options screen's place";
    tap("Back");
    runtime.advance(200);
    EXPECT_EQ(manager.overlayName(), "SceneOption");
    // One more frame runs after the zoom before the test expects the page to be gone and its field
    // to be null.
    frame();
    EXPECT_FALSE(manager.isBuilt("SceneMore"));
    EXPECT_EQ(state()["more"], nullptr) << "null once the page has gone";
    EXPECT_TRUE(shown("SoundOn")) << "the options screen as it was";
}

// The rows run in order on one open page, and each starts from what the row before left.
// QuickSpinOn can be tapped only because QuickSpinOff was tapped just before, so keep such pairs
// together when adding rows.
TEST_F(SceneMoreTest, EachSwitchSavesItsKeyAndShowsItsNewState) {
    struct Case {
        const char* tap;
        const char* key;
        // Null here means that the key must be missing from the saved record, not that it is saved
        // as null.
        nlohmann::json saved;
        const char* shownAfter;
        // Null for a control that keeps its id in every state, such as MusicDown, where nothing
        // disappears after the tap.
        const char* hiddenAfter;
        const char* field;
        const char* text;
        int page = 1;  // the page the control stands on
    };
    // Effects go from 100 to 90 and are saved as 90, then back up to 100, the default, and the key
    // goes away. Calm mode differs: turned off again, it stays in the record as false.
    const Case cases[] = {
        {"QuickSpinOff", "quickSpin", true, "QuickSpinOn", "QuickSpinOff", "quickSpin", "ON"},
        {"QuickSpinOn", "quickSpin", nullptr, "QuickSpinOff", "QuickSpinOn", "quickSpin", "OFF"},
        {"CalmOff", "calmMode", true, "CalmOn", "CalmOff", "calmMode", "ON"},
        {"CalmOn", "calmMode", false, "CalmOff", "CalmOn", "calmMode", "OFF"},
        {"MusicDown", "musicVolume", 90, "MusicDown", nullptr, "musicVolume", "90%"},
        {"EffectsDown", "effectsVolume", 90, "EffectsDown", nullptr, "effectsVolume", "90%"},
        {"EffectsUp", "effectsVolume", nullptr, "EffectsUp", nullptr, "effectsVolume", "100%"},
        {"Reminder.60", "playReminderMinutes", 60, "Reminder.60", nullptr, "reminder", "1h"},
        {"Reminder.off", "playReminderMinutes", nullptr, "Reminder.off", nullptr, "reminder", "OFF"},
        {"Fit.stretch", "stretchScreen", true, "Fit.stretch", nullptr, "screenFit", "Stretch"},
        {"Fit.keep", "stretchScreen", nullptr, "Fit.keep", nullptr, "screenFit", "Keep Shapes"},
        {"LargeTextOff", "largeText", true, "LargeTextOn", "LargeTextOff", "largeText", "ON", 2},
        {"LargeTextOn", "largeText", nullptr, "LargeTextOff", "LargeTextOn", "largeText", "OFF", 2},
        {"ShowSessionRowOff", "showSitting", true, "ShowSessionRowOn", "ShowSessionRowOff", "showSession",
         "ON", 2},
        {"ShowSessionRowOn", "showSitting", nullptr, "ShowSessionRowOff", "ShowSessionRowOn", "showSession",
         "OFF", 2},
    };
    // The chosen reminder and fit each carry one bar, under their lit picture, whatever their colour.
    auto expectMarks = [this] {
        const nlohmann::json more = state()["more"];
        // The fit's mark is named by its touch id while the field holds the text on the page, so
        // the text is turned into the id before comparing.
        const std::string fit = more["screenFit"] == "Stretch" ? "Fit.stretch" : "Fit.keep";
        std::vector<std::string> marked;
        for (const nlohmann::json& mark : more["marks"]) {
            marked.push_back(mark["choice"]);
            const nlohmann::json &bar = mark["box"], &under = mark["under"];
            // The bar must share the picture's middle and lie strictly inside its sides. Under a
            // picture from 10 to 50 the middle is 30, so a bar from 20 to 40 passes, and one from
            // 20 to 45 does not.
            const double middle = (under["left"].get<double>() + under["right"].get<double>()) / 2;
            EXPECT_NEAR((bar["left"].get<double>() + bar["right"].get<double>()) / 2, middle, 1e-6);
            EXPECT_GT(bar["left"].get<double>(), under["left"].get<double>());
            EXPECT_LT(bar["right"].get<double>(), under["right"].get<double>());
            // Content y grows downwards, so under means a top at or past the picture's bottom; the
            // gap may be zero but must stay below 4 units.
            EXPECT_GE(bar["top"].get<double>(), under["bottom"].get<double>()) << "under the picture";
            EXPECT_LT(bar["top"].get<double>(), under["bottom"].get<double>() + 4) << "close under it";
            EXPECT_GT(bar["bottom"].get<double>(), bar["top"].get<double>());
        }
        // Compares the whole list, so a missing mark, a third one or the fit before the reminder
        // fails. The reminder's mark carries the same text as its field, such as 1h.
        EXPECT_EQ(marked, (std::vector<std::string>{more["reminder"].get<std::string>(), fit}));
    };
    openMore();
    expectMarks();
    nlohmann::json first = state()["more"];
    // The marks hold positions, which expectMarks has just checked; without them the rest can be
    // compared with fixed texts, and an unexpected extra field fails too.
    first.erase("marks");
    EXPECT_EQ(first, (nlohmann::json{{"quickSpin", "OFF"},
                                     {"calmMode", "OFF"},
                                     {"musicVolume", "100%"},
                                     {"effectsVolume", "100%"},
                                     {"reminder", "OFF"},
                                     {"screenFit", "Keep Shapes"},
                                     {"largeText", "OFF"},
                                     {"showSession", "OFF"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        // The rows for page 2 stand last, so the page is turned only when the first of them comes
        // up.
        while (state()["morePages"]["page"] != c.page)
            tap("MorePage.next");
        tap(c.tap);
        // Read straight after the tap, with no time passing, which shows that the choice is saved
        // at once. A key missing from the record reads as null below, so it gives a failed
        // comparison rather than an exception.
        const nlohmann::json saved = savedRecord();
        // A choice back at its default is not kept in the file (except calm mode, chosen once made).
        if (c.saved.is_null())
            EXPECT_FALSE(saved.contains(c.key)) << saved.dump();
        else
            EXPECT_EQ(saved.value(c.key, nlohmann::json()), c.saved);
        EXPECT_TRUE(shown(c.shownAfter));
        if (c.hiddenAfter != nullptr)
            EXPECT_FALSE(shown(c.hiddenAfter));
        EXPECT_EQ(state()["more"][c.field], c.text);
        expectMarks();
    }
}

// A step goes to the next multiple of ten, not by a plain ten: 75 goes down to 70 or up to 80, and
// 5 goes down to 0. At 0 and 100 a further step changes nothing.
TEST_F(SceneMoreTest, VolumesStepByTenWithinZeroToAHundred) {
    struct Case {
        std::int64_t from;
        const char* tap;
        std::int64_t to;
    };
    const Case cases[] = {
        {100, "MusicUp", 100}, {100, "MusicDown", 90}, {0, "MusicDown", 0},   {0, "MusicUp", 10},
        {75, "MusicDown", 70}, {75, "MusicUp", 80},    {5, "EffectsDown", 0}, {95, "EffectsUp", 100},
    };
    openMore();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tap) + " from " + std::to_string(c.from));
        // Both volumes are set to the row's start, so no row depends on the one before it.
        editRecord(ctx, [&](GameSettings& s) { s.musicVolume = s.effectsVolume = c.from; });
        frame();  // the page follows the record
        tap(c.tap);
        // The tap's name tells which volume to check: in the settings, as a percent text on the
        // page, and as a number in the comfort field.
        const bool music = std::string(c.tap).starts_with("Music");
        EXPECT_EQ(music ? ctx.gameSettings.musicVolume : ctx.gameSettings.effectsVolume, c.to);
        EXPECT_EQ(state()["more"][music ? "musicVolume" : "effectsVolume"], std::to_string(c.to) + "%");
        EXPECT_EQ(state()["comfort"][music ? "musicVolume" : "effectsVolume"], c.to);
    }
}

TEST_F(SceneMoreTest, CalmModeFollowsTheDeviceUntilTheFirstChoice) {
    CalmDevice calm;
    // Set before the page opens, so that its first picture already follows this device.
    ctx.device = &calm;
    openMore();
    EXPECT_TRUE(shown("CalmOn")) << "the device asks for less motion";
    EXPECT_EQ(state()["comfort"]["calmMode"], true);
    EXPECT_EQ(state()["comfort"]["calmModeChosen"], false);
    EXPECT_FALSE(savedRecord().contains("calmMode"));
    // Tapping the lit CalmOn turns calm mode off. The false must be saved, since a missing key
    // means that the device decides, and this device would turn it on again.
    tap("CalmOn");
    EXPECT_EQ(savedRecord()["calmMode"], false) << "the player's choice wins from now on";
    EXPECT_TRUE(shown("CalmOff"));
    EXPECT_EQ(state()["comfort"]["calmMode"], false);
    EXPECT_EQ(state()["comfort"]["calmModeChosen"], true);
}

TEST_F(SceneMoreTest, TheComfortFieldShowsEveryChoiceAndTheReminderCount) {
    // Read over the bare lobby, so the comfort field does not need the More page. With no reminder
    // chosen the minutes are 0 and the next one is null.
    openLobby();
    EXPECT_EQ(
        state()["comfort"],
        (nlohmann::json{
            {"quickSpin", false},
            {"calmMode", false},
            {"calmModeChosen", false},
            {"musicVolume", 100},
            {"effectsVolume", 100},
            {"playReminderMinutes", 0},
            {"reminder", {{"sittingMinutes", 0}, {"nextInMinutes", nullptr}, {"waitingForAnswer", false}}}}));
    openMore();
    tap("Reminder.60");
    // Ten of the 60 minutes pass, so 50 remain after the same choice is tapped again. Choosing 30
    // then gives a full 30, not the 20 that counting from the first choice would leave.
    runtime.advance(10 * kMinute);
    tap("Reminder.60");  // the same choice again: the count goes on
    nlohmann::json reminder = state()["comfort"]["reminder"];
    EXPECT_EQ(reminder["nextInMinutes"], 50);
    EXPECT_EQ(reminder["sittingMinutes"], 10);
    tap("Reminder.30");  // a changed choice restarts it from now
    reminder = state()["comfort"]["reminder"];
    EXPECT_EQ(reminder["nextInMinutes"], 30);
    EXPECT_EQ(state()["comfort"]["playReminderMinutes"], 30);
    EXPECT_EQ(reminder["sittingMinutes"], 10) << "the sitting goes on";
}

TEST_F(SceneMoreTest, HistoryAsksForTheSpinHistoryOverTheSameScene) {
    openMore();
    // The captured text is thrown away; capturing only keeps a possible message about the scene
    // out of the test's output.
    testing::internal::CaptureStderr();  // the history's scene may not be defined in this program
    tap("History");
    testing::internal::GetCapturedStderr();
    // Looks at the last overlay asked for, not at what is shown, so the test holds whether or not
    // that scene can be built here.
    EXPECT_EQ(scenes.named("overlay").back(), "SceneHistory");
    EXPECT_EQ(manager.currentSceneName(), "SceneMenu");
}

TEST_F(SceneMoreTest, InTheLobbyADueReminderShowsAtOnceWithSeeHistoryButNoWayToTheLobby) {
    openLobby();
    choosePlayReminder(ctx, 30);
    // Stops 100 ms short of the half hour; the next 200 ms end 100 ms past it, so the dialog must
    // open between the two.
    runtime.advance(30 * kMinute - 100);
    EXPECT_TRUE(alerts.open.empty());
    runtime.advance(200);
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open.front().title, "Time for a Break?");
    EXPECT_EQ(alerts.open.front().message,
              "You have played for 30 minutes. Your balance is 300,000 coins, as when you started.");
    EXPECT_EQ(alerts.open.front().buttons, (std::vector<std::string>{"Keep Playing", "See History"}));
    EXPECT_EQ(state()["comfort"]["reminder"]["waitingForAnswer"], true);
    // Buttons count from 1, so this is Keep Playing, and the full 30 minutes start again at the
    // answer.
    alerts.answer(1);
    EXPECT_EQ(state()["comfort"]["reminder"]["nextInMinutes"], 30);
}

// Each answer of the lobby's dialog, given a while after it opened: "See History" opens the spin
// history over the lobby, and with either the next reminder counts from the answer.
TEST_F(SceneMoreTest, InTheLobbyEitherAnswerCountsTheNextReminderFromItAndSeeHistoryOpensTheHistory) {
    struct Case {
        int button;
        const char* overlay;  // over the lobby after the answer
    };
    const Case cases[] = {{1, ""}, {2, "SceneHistory"}};
    openLobby();
    choosePlayReminder(ctx, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(alerts.open.empty());
        // On the second pass the clock already stands 100 ms before the reminder is due. The
        // dialog opens early in this step and then waits almost 30 minutes, and still only one is
        // open.
        runtime.advance(30 * kMinute + 100);
        ASSERT_EQ(alerts.open.size(), 1u);
        runtime.advance(5 * kMinute);  // the player reads it
        alerts.answer(c.button);
        // Taken right at the answer, before the overlay's time passes, because the next reminder
        // is measured from here.
        const double answered = runtime.msSinceStart();
        runtime.advance(200);  // the overlay's zoom-in
        EXPECT_EQ(manager.overlayName(), c.overlay);
        EXPECT_EQ(manager.currentSceneName(), "SceneMenu");
        EXPECT_EQ(state()["comfort"]["reminder"]["waitingForAnswer"], false);
        EXPECT_EQ(state()["comfort"]["reminder"]["nextInMinutes"], 30);
        if (!manager.overlayName().empty()) {
            EXPECT_EQ(state()["history"]["shown"], true);
            tap("Back");
            runtime.advance(200);
            EXPECT_EQ(manager.overlayName(), "") << "Back closes it over the lobby";
            EXPECT_EQ(manager.currentSceneName(), "SceneMenu");
        }
        // Subtracts the time already spent since the answer, which differs between the two passes.
        // With 200 ms gone, it advances 1,800,000 - 100 - 200 = 1,799,700 ms.
        runtime.advance(answered + 30 * kMinute - 100 - runtime.msSinceStart());
        EXPECT_TRUE(alerts.open.empty()) << "not before 30 minutes from the answer";
    }
    runtime.advance(200);
    EXPECT_EQ(alerts.open.size(), 1u) << "30 minutes after the last answer";
}

TEST_F(SceneMoreTest, TheReminderScriptCommandTakesTheChoicesOnly) {
    const ScriptCommands::Handler* reminder = commands.find("reminder");
    ASSERT_NE(reminder, nullptr);
    // The handler returns an empty text on success. "off" must stay the last word here, as the
    // loop below expects the setting to stand at 0.
    for (const auto& [word, minutes] : std::vector<std::pair<std::string, std::int64_t>>{
             {"120", 120}, {"30", 30}, {"60", 60}, {"off", 0}}) {
        EXPECT_EQ((*reminder)({word}), "");
        EXPECT_EQ(ctx.gameSettings.playReminderMinutes, minutes);
    }
    // Exactly one word is taken, in lower case and from the list: no word, two words, 45 and OFF
    // all get the same message and leave the setting as it was.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{}, {"45"}, {"OFF"}, {"30", "60"}, {"-30"}}) {
        EXPECT_EQ((*reminder)(bad), "reminder takes off, 30, 60 or 120");
        EXPECT_EQ(ctx.gameSettings.playReminderMinutes, 0);
    }
}

}  // namespace
