/*
 * Runs short text scripts through a HeadlessDriver against a small scene and checks what comes
 * back: the exit code, the JSON lines that the state command prints, the error text, and the order
 * in which handlers ran. The fixture builds the alerts, audio, device and scene manager, hands
 * them to the driver, and shares one log with the scene. A line such as "tap Spin" thus ends in a
 * button handler, which may open an alert that a later line answers. The output streams keep
 * growing across runs within one test, so some tests empty err in between.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/AlertDialog.h"
#include "platform/Button.h"
#include "platform/DesktopDevice.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"
#include "platform/StageFixture.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

// A demo scene: a Spin button that opens an alert and plays a sound, a Link button that opens a
// link, and a Hold button that counts its phases.
class DemoScene : public Scene {
  public:
    DemoScene(AlertDialog& alerts, Audio& audio, Device& device, std::vector<std::string>& log)
        : alerts_(alerts), audio_(audio), device_(device), log_(log) {}
    void create(const SceneEvent& e) override {
        add(e.view, "Spin", 100, 100, [this](const ButtonEvent& b) {
            // The handler is also called for the press and for moves. Acting on release alone
            // gives one alert and one sound per tap, and none when the touch is cancelled.
            if (b.phase != TouchPhase::Release)
                return;
            audio_.playSound("assets/sound/openSound.wav", 2);
            alerts_.showAlert("Insufficient Coins", "Get more?", {"Get More Now", "Cancel"},
                              [this](int n) { log_.push_back("answer " + std::to_string(n)); });
        });
        add(e.view, "Link", 200, 100, [this](const ButtonEvent& b) {
            if (b.phase == TouchPhase::Release)
                device_.openURL("https://example.com/rate");
        });
        add(e.view, "Hold", 300, 100, [this](const ButtonEvent& b) {
            static const char* names[] = {"press", "move", "release", "cancel"};
            // The phase's numeric value picks the name, so the array must keep the order of the
            // TouchPhase enumerators.
            log_.push_back(std::string("Hold ") + names[static_cast<int>(b.phase)]);
        });
        // It needs no handler, since no touch reaches it: it exists so that a tap can find its id
        // and still fail for its position.
        Button* off = add(e.view, "Away", 300, 100, nullptr);
        off->y = 2000;  // below the screen
    }

  private:
    // The id is both the name scripts use and the stem of the two picture names, so "Spin" gives
    // "Spin.png" twice.
    Button* add(Group& view, const std::string& id, double x, double y, ButtonHandler h) {
        Button* b = view.newButton(id + ".png", id + ".png", id);
        b->x = x;
        b->y = y;
        b->setHandler(std::move(h));
        return b;
    }
    AlertDialog& alerts_;
    Audio& audio_;
    Device& device_;
    std::vector<std::string>& log_;
};

struct DriverTest : StageFixture {
    // Member order matters. C++ builds these top to bottom and destroys them in reverse, so the
    // driver comes last, after what it is built from, and the scene manager goes before the log,
    // alerts, audio and device that its scene refers to.
    std::vector<std::string> log;
    AlertDialog alerts{stage};
    HeadlessAudio audio{runtime, [](const std::string&) { return 500.0; }};
    DesktopDevice device{false, nullptr};
    SceneManager scenes{stage, runtime};
    ScriptCommands commands;
    StateFields fields;
    HeadlessDriver driver{{runtime, stage, scenes, alerts, audio, device, commands, fields}};
    std::ostringstream out, err;

    void SetUp() override {
        scenes.define("SceneDemo",
                      [this] { return std::make_unique<DemoScene>(alerts, audio, device, log); });
        scenes.gotoScene("SceneDemo", SceneEffect::None, 0);
        // Carries out the scene change requested above, so the buttons exist before a script's
        // first command.
        scenes.applyRequests();
    }
    int run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in, out, err);
    }
    // Reads the last line written so far, across all runs of the test. With nothing written, parse
    // throws on the empty text.
    nlohmann::json lastState() const {
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line))
            last = line;
        return nlohmann::json::parse(last);
    }
};

}  // namespace

// The alert must be answered before "tap Link", because an open alert keeps touches from the scene
// beneath.
TEST_F(DriverTest, ScriptsDriveTheDemoSceneAndReportItsState) {
    const int code =
        run("# a tap, a dialog and its answer\n"
            "wait 100\n"
            "tap Spin\n"
            "state\n"
            "answer 2   # cancel\n"
            "tap Link\n"
            "clock +3600\n"
            "state\n");
    EXPECT_EQ(code, 0) << err.str();
    std::istringstream lines(out.str());
    std::string first;
    std::getline(lines, first);
    const auto s1 = nlohmann::json::parse(first);
    EXPECT_EQ(s1["now"], 100);
    EXPECT_EQ(s1["scene"], "SceneDemo");
    EXPECT_TRUE(s1["overlay"].is_null());
    EXPECT_EQ(s1["alert"]["title"], "Insufficient Coins");
    // Braces around plain strings build a JSON array, not an object; the single link below
    // likewise becomes an array of one.
    EXPECT_EQ(s1["alert"]["buttons"], (nlohmann::json{"Get More Now", "Cancel"}));
    EXPECT_EQ(s1["sounds"],
              (nlohmann::json::parse(R"([{"channel":2,"file":"assets/sound/openSound.wav","loops":0}])")));
    const auto s2 = lastState();
    EXPECT_TRUE(s2["alert"].is_null());
    EXPECT_TRUE(s2["sounds"].empty()) << "sounds since the last state only";
    EXPECT_EQ(s2["links"], (nlohmann::json{"https://example.com/rate"}));
    EXPECT_EQ(log, (std::vector<std::string>{"answer 2"}));
    // The 100 ms wait is too short to add a whole second, so only the 3600 from the clock command
    // shows.
    EXPECT_EQ(runtime.wallSeconds(), 1'800'000'000 + 3600);
}

TEST_F(DriverTest, PhasesOneByOne) {
    EXPECT_EQ(run("press Hold\nmove Hold 3 0\nmove Hold 300 0\nrelease Hold\npress Hold\ncancel Hold\n"), 0)
        << err.str();
    EXPECT_EQ(log, (std::vector<std::string>{"Hold press", "Hold move", "Hold move", "Hold cancel",
                                             "Hold press", "Hold cancel"}))
        << "a release 300 units away is no release on the button";
}

TEST_F(DriverTest, ErrorsNameTheLineAndExitWithTwo) {
    struct Case {
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wait 10\nfly away\n", "script line 2: unknown command 'fly'"},
        {"tap Nothing\n", "script line 1: no touchable object 'Nothing' on screen"},
        {"tap Away\n", "script line 1: 'Away' is off screen"},
        {"answer 1\n", "script line 1: answer: no alert is open"},
        {"wait soon\n", "script line 1: wait takes a time in ms"},
        {"clock 60\n", "script line 1: clock takes +SECONDS"},
        {"release Hold\n", "script line 1: 'Hold' is not pressed"},
        {"tap Spin\nanswer 3\n", "script line 2: answer: the alert has buttons 1 to 2"},
        // Numbers past what a command can mean: a wait that never ends, a clock moved backwards by an
        // overflowing cast, a button number no int holds.
        {"wait 1e308\n", "script line 1: wait takes a time in ms from 0 to 86400000"},
        {"wait 86400001\n", "script line 1: wait takes a time in ms"},
        {"wait nan\n", "script line 1: wait takes a time in ms"},
        {"clock +1e30\n", "script line 1: clock takes +SECONDS"},
        {"clock +99999999999999999999\n", "script line 1: clock takes +SECONDS"},
        {"clock +3200000000\n", "script line 1: clock takes +SECONDS"},
        {"clock +-5\n", "script line 1: clock takes +SECONDS"},
        {"clock +1.5\n", "script line 1: clock takes +SECONDS"},
        {"tap Spin\nanswer 1e300\n", "script line 2: answer takes a button number"},
        {"press Hold\nmove Hold 1e308 0\n", "script line 2: move takes an id, DX and DY"},
        {"wait 1\n" + std::string(70000, 'w') + "\n", "script line 2: longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        err.str("");
        // The case "answer 3" leaves its alert open, which would block the next case's taps on the
        // scene.
        while (alerts.current() != nullptr)
            alerts.answer(1);
        const double before = runtime.msSinceStart();
        const std::int64_t wallBefore = runtime.wallSeconds();
        EXPECT_EQ(run(c.script), 2) << c.script;
        EXPECT_LE(runtime.msSinceStart() - before, 10) << c.script;
        EXPECT_EQ(runtime.wallSeconds(), wallBefore) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(DriverTest, TheScriptsBytesNeverReachTheTerminalRaw) {
    // An escape sequence that would recolour the terminal, bytes that are not text, and a very long word.
    EXPECT_EQ(run("\x1b[31mred\x7f\xff\n"), 2);
    EXPECT_NE(err.str().find("unknown command '\\x1b[31mred\\x7f\\xff'"), std::string::npos) << err.str();
    // Without this, the size check below would count the previous error too.
    err.str("");
    EXPECT_EQ(run("tap " + std::string(5000, 'x') + "\n"), 2);
    EXPECT_LT(err.str().size(), 300u);
    EXPECT_NE(err.str().find("xxx..."), std::string::npos) << err.str();
}

TEST_F(DriverTest, ModulesAddCommandsAndStateFields) {
    int completed = 0;
    // Handlers get the words after the command name, so "ad complete" passes just "complete". The
    // text returned for any other argument becomes the script's error, with exit code 2.
    commands.add("ad", [&](const std::vector<std::string>& args) -> std::string {
        if (args == std::vector<std::string>{"complete"}) {
            ++completed;
            return "";
        }
        return "ad takes complete or close";
    });
    // The function runs when state is printed, not when it is added, so it reports the count of 1
    // left by the command before it.
    fields.add("ads", [&] { return nlohmann::json{{"completed", completed}}; });
    EXPECT_EQ(run("ad complete\nstate\n"), 0);
    EXPECT_EQ(lastState()["ads"]["completed"], 1);
    EXPECT_EQ(run("ad skip\n"), 2);
    EXPECT_NE(err.str().find("ad takes complete or close"), std::string::npos);
}

TEST_F(DriverTest, TapsGoToTheTopmostLayerThatTakesTouches) {
    alerts.showAlert("Title", "Message", {"OK"}, [this](int) { log.push_back("ok"); });
    EXPECT_EQ(run("tap Spin\n"), 2) << "the scene beneath an open alert is not reachable";
    // An alert's buttons are tapped by number from 1, as with the answer command.
    EXPECT_EQ(run("tap alert.1\n"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"ok"}));
}

TEST_F(DriverTest, AWaitEndsOnTimeLongAfterTheClockPassedTwoToTheForty) {
    // The second start is 2 to the 40th ms, where neighbouring doubles lie about 0.00024 ms apart.
    // Adding much less than that leaves the clock unchanged, so a wait that chased a tinier
    // remainder would not end.
    for (const double start : {1'036'800'000.0, 1099511627776.0}) {
        // One long frame jumps the clock to the start value; the difference is taken because the
        // second round begins where the first wait ended.
        runtime.runFrame(start - runtime.msSinceStart());
        const std::uint64_t frames = runtime.frameCount();
        ASSERT_EQ(run("wait 1000\n"), 0) << err.str();
        EXPECT_NEAR(runtime.msSinceStart(), start + 1000, 1e-3);
        EXPECT_NEAR(static_cast<double>(runtime.frameCount() - frames), 30, 1);
    }
}
