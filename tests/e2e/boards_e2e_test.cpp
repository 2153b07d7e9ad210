#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/UtilityBasic.h"
#include "e2e/SlotsRun.h"
#include "platform/sdl/SdlSystem.h"
#include "slots/BoardModel.h"
#include "slots/FeatureRules.h"

namespace {

// What a screenshot shows, counted over its pixels.
struct Look {
    int width = 0, height = 0;
    double placeholder = 0;  // share of the magenta of a missing picture
    double dark = 0;         // share of nearly black pixels
};

Look lookAt(const std::filesystem::path& file) {
    sdl::System system(true);
    const auto image = sdl::readImage(file);
    Look look;
    if (!image)
        return look;
    look.width = image->width;
    look.height = image->height;
    long magenta = 0, dark = 0;
    const long n = static_cast<long>(image->width) * image->height;
    for (long i = 0; i < n; ++i) {
        const auto* p = &image->pixels[static_cast<std::size_t>(i * 4)];
        magenta += p[0] > 245 && p[1] < 10 && p[2] > 245 ? 1 : 0;
        dark += p[0] < 12 && p[1] < 12 && p[2] < 12 ? 1 : 0;
    }
    look.placeholder = static_cast<double>(magenta) / n;
    look.dark = static_cast<double>(dark) / n;
    return look;
}

// The visible rows of the screen equal those of the spin result.
void expectLandedOnResult(const nlohmann::json& board, const char* when) {
    EXPECT_FALSE(board["spinning"]) << when;
    EXPECT_EQ(board["grid"], board["resultGrid"]) << when;
}

bool played(const nlohmann::json& state, const std::string& file, int channel) {
    for (const auto& s : state["sounds"]) {
        if (s["file"] == file && s["channel"] == channel)
            return true;
    }
    return false;
}

// When a first spin's feature shows and settles, by the feature's name, at the shipped boards' pace.
struct FeatureTimes {
    std::string_view feature;
    double featureAt;  // ms after the tap at which the feature shows
    double settledAt;  // ms after the tap at which the paying settlement has run
};

const FeatureTimes kFeatureTimes[] = {
    {"sweep", 3533.3 + 900, 3533.3 + 800 + 1320},
    {"fireColumn", 700, 3 * 3710 + 2 * 1200},
    {"expandingWild", 4200 + 100, 1.05 * (4000 + 4200)},
};

struct BoardRun {
    std::string scene;
    std::string feature;
    double featureAt;
    double settledAt;
    std::int64_t totalBet;  // at a new player's line bet of 100
};

// A run for each loaded board (the shipped ones: the game under test loads only those).
std::vector<BoardRun> boardRuns() {
    std::vector<BoardRun> runs;
    for (const BoardModel* board : allBoards()) {
        const std::string feature(board->feature->name);
        const auto* times = std::find_if(std::begin(kFeatureTimes), std::end(kFeatureTimes),
                                         [&](const FeatureTimes& t) { return t.feature == feature; });
        if (times == std::end(kFeatureTimes)) {
            ADD_FAILURE() << board->sceneName << ": no times for its feature " << feature;
            continue;
        }
        runs.push_back({std::string(board->sceneName), feature, times->featureAt, times->settledAt,
                        board->totalBet(100)});
    }
    return runs;
}

std::string ms(double t) {
    return std::to_string(static_cast<long>(t));
}

}  // namespace

// From a fresh record each board is entered, spun once (a new player's first spin always shows the
// board's feature), and its state and screenshots follow the spin to the line cycle.
TEST(Boards, AFreshPlayerSpinsEachBoardThroughItsFeatureToTheLineCycle) {
    for (const BoardRun& run : boardRuns()) {
        SCOPED_TRACE(run.scene);
        TempDir work;
        const auto shot = [&](const char* name) { return (work.path() / name).string(); };
        const std::string script =
            "wait 3100\nscene " + run.scene +
            "\n"
            "wait 100\nstate\nshot " +
            shot("rest.png") +
            "\n"
            "tap Spin\nwait 100\nstate\nshot " +
            shot("spinning.png") + "\nwait " + ms(run.featureAt - 100) + "\nstate\nshot " +
            shot("feature.png") + "\nwait " + ms(run.settledAt - run.featureAt + 100) +
            "\nstate\nwait 1000\nstate\nshot " + shot("win.png") + "\nwait 1000\nstate\n";
        const auto r = SlotsRun::run(work, work.path() / "data", script, "--seed 4");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), 6u);
        const auto& rest = r.states[0]["board"];
        const auto& spinning = r.states[1]["board"];
        const auto& feature = r.states[2]["board"];
        const auto& settled = r.states[3]["board"];
        const auto& next = r.states[4]["board"];
        const auto& last = r.states[5];

        EXPECT_EQ(r.states[0]["scene"], run.scene);
        EXPECT_EQ(rest["name"], run.scene);
        EXPECT_FALSE(rest["spinning"]);
        EXPECT_EQ(rest["hud"]["coins"], "300,000");
        EXPECT_EQ(rest["hud"]["totalBet"], UtilityBasic::comma(run.totalBet));
        EXPECT_TRUE(rest["buttonsEnabled"]["Spin"]);

        // The debit shows at once; the reels run.
        EXPECT_TRUE(spinning["spinning"]);
        EXPECT_EQ(spinning["hud"]["coins"], UtilityBasic::comma(300000 - run.totalBet));
        EXPECT_EQ(r.states[1]["record"]["totalAmount"], 300000 - run.totalBet);
        EXPECT_FALSE(spinning["buttonsEnabled"]["Spin"]);

        if (run.feature == "sweep") {
            EXPECT_EQ(feature["feature"]["runners"].get<int>() >= 1, true) << feature.dump();
            EXPECT_TRUE(played(r.states[2], "assets/sound/superSpinBackSoundCanyon.wav", 2));
        } else if (run.feature == "fireColumn") {
            EXPECT_TRUE(feature["feature"]["tint"]);
            EXPECT_TRUE(feature["feature"]["fireStack"]);
            EXPECT_TRUE(played(r.states[2], "assets/sound/freespinSound.wav", 1));
            EXPECT_TRUE(settled["feature"]["fireStack"]) << "the fire stack stays while the lines cycle";
            EXPECT_FALSE(settled["feature"]["tint"]);
        } else {
            // The single wilds of reels 2, 4 and 5 are in the result already but show a second apart.
            EXPECT_FALSE(feature["spinning"]);
            for (const auto& row : feature["grid"])
                EXPECT_EQ(row[2], 12) << "reel 3 is wild at once";
            EXPECT_TRUE(feature["feature"]["expandingWild"]);
            EXPECT_TRUE(played(r.states[2], "assets/sound/wildSoundJungle.wav", 3));
        }

        // Settled: the screen shows the result, the lines cycle, the HUD counts the win up.
        expectLandedOnResult(settled, "settled");
        const auto& lines = settled["winningLineIndex"];
        ASSERT_FALSE(lines.empty()) << "a first spin's feature wins";
        EXPECT_EQ(settled["shownLine"], lines[0]);
        if (lines.size() > 1)
            EXPECT_EQ(next["shownLine"], lines[1]) << "the next line a second later";
        EXPECT_GT(settled["lastWin"].get<std::int64_t>(), 0);
        EXPECT_EQ(last["board"]["hud"]["lastWin"],
                  UtilityBasic::comma(settled["lastWin"].get<std::int64_t>()));
        EXPECT_EQ(last["board"]["hud"]["coins"],
                  UtilityBasic::comma(last["record"]["totalAmount"].get<std::int64_t>()))
            << "the balance shows the record once the count-up is done";
        EXPECT_GT(last["record"]["totalAmount"].get<std::int64_t>(), 300000 - run.totalBet);
        if (run.feature != "sweep")
            EXPECT_TRUE(played(r.states[3], "assets/sound/winLineSound.wav", 2)) << "the line sound";

        for (const char* name : {"rest.png", "spinning.png", "feature.png", "win.png"}) {
            const Look look = lookAt(work.path() / name);
            EXPECT_EQ(look.width, 1280) << name;
            EXPECT_EQ(look.height, 720) << name;
            EXPECT_LT(look.dark, 0.05) << name << ": the board fills the screen";
            if (std::string(name) != "win.png")  // a Canyon line may be drawn in magenta
                EXPECT_LT(look.placeholder, 0.0005) << name << ": no placeholder";
        }
    }
}

// On the 3:2 screen of 960 x 640 the board still fills the screen with every picture.
TEST(Boards, EveryBoardShowsWholeOnAThreeByTwoScreen) {
    for (const BoardRun& run : boardRuns()) {
        SCOPED_TRACE(run.scene);
        TempDir work;
        const auto file = work.path() / "rest.png";
        const auto r = SlotsRun::run(work, work.path() / "data",
                                     "wait 3100\nscene " + run.scene + "\nwait 100\nshot " + file.string() +
                                         "\ntap Boost\nwait 40\nstate\n",
                                     "--size 960x640");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_TRUE(r.states.at(0)["board"]["panelOpen"]) << "the Boost button is on screen and answers";
        const Look look = lookAt(file);
        EXPECT_EQ(look.width, 960);
        EXPECT_LT(look.dark, 0.05);
        EXPECT_LT(look.placeholder, 0.0005);
    }
}

// A picture and a sound that are missing are named once on stderr; the board still plays.
TEST(Boards, AMissingPictureOrSoundIsNamedOnceAndTheBoardPlaysOn) {
    TempDir work;
    const auto built = SlotsRun::binary().parent_path().parent_path();
    const auto root = work.path() / "root";
    std::filesystem::create_directories(root);
    std::filesystem::copy(built / "assets", root / "assets", std::filesystem::copy_options::recursive);
    std::filesystem::copy(built / "data", root / "data", std::filesystem::copy_options::recursive);
    for (const char* file : {"Caribbean.ttf", "settings.json", "Default@2x.png"}) {
        if (std::filesystem::exists(built / file))
            std::filesystem::copy_file(built / file, root / file);
    }
    std::filesystem::remove(root / "assets/canyon/superImage.png");
    std::filesystem::remove(root / "assets/canyon/superSpinSprite.png");
    std::filesystem::remove(root / "assets/sound/superSpinBackSoundCanyon.wav");
    const auto shot = work.path() / "sweep.png";
    const auto r = SlotsRun::run(work, work.path() / "data",
                                 "wait 3100\nscene SceneBoardCanyon\nwait 100\ntap Spin\nwait 4400\nshot " +
                                     shot.string() + "\nwait 8000\ntap Spin\nwait 6000\nstate\n",
                                 "--seed 5 --assets '" + root.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const std::string name : {"superImage.png", "superSpinSprite.png", "superSpinBackSoundCanyon.wav"}) {
        // Lines that name the file (a line names it twice: the game's name and the decoder's path).
        std::size_t count = 0;
        std::istringstream lines(r.errors);
        for (std::string line; std::getline(lines, line);)
            count += line.find(name) != std::string::npos ? 1 : 0;
        EXPECT_EQ(count, 1u) << name << " in:\n" << r.errors;
    }
    EXPECT_GT(lookAt(shot).placeholder, 0) << "the missing runner sheet is drawn as the placeholder";
    EXPECT_EQ(r.states.at(0)["record"]["totalSpinTimes"]["SceneBoardCanyon"], 2);
}

// A script may jump to a board at once, before the loading page would leave for the lobby: the
// hidden page's timers must not pull the game off the board half way through the spin.
TEST(Boards, AJumpStraightToABoardStaysThereThroughTheWholeSpin) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data",
                                 "scene SceneBoardDeer\ntap Spin\nwait 2900\nstate\nwait 11100\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    for (const auto& state : r.states)
        EXPECT_EQ(state["scene"], "SceneBoardDeer");
    const auto& done = r.states[1]["board"];
    EXPECT_FALSE(done["spinning"]);
    EXPECT_GT(done["lastWin"].get<std::int64_t>(), 0) << "the super spin paid on the board";
}

// Pictures of the largest balances: a record at the caps, on the lobby, a board at the top bet and
// the mini game over it. Kept with KEEP_SHOTS=DIR to look at; every screen draws without a stand-in.
TEST(Boards, TheLargestBalancesArePicturedOnEveryScreen) {
    TempDir work;
    const auto data = work.path() / "data";
    std::filesystem::create_directories(data);
    work.write("data/gamesettings.json", kRecordAtTheCaps);
    const char* keep = std::getenv("KEEP_SHOTS");
    const auto shot = [&](const char* name) {
        return ((keep != nullptr ? std::filesystem::path(keep) : work.path()) / name).string();
    };
    const std::string script = "wait 3100\nshot " + shot("caps-lobby.png") +
                               "\nscene SceneBoardCanyon\nwait 100\nstate\nshot " + shot("caps-canyon.png") +
                               "\nscene SceneBoardJungle\nwait 100\n"
                               "overlay SceneMiniJungle {\"miniGameMinBonus\":50000000000}\nwait 1300\n"
                               "tap 1\ntap 3\ntap 5\nwait 200\nshot " +
                               shot("caps-mini.png") + "\n";
    const auto r = SlotsRun::run(work, data, script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0]["board"]["hud"]["coins"], "9.22Qi") << "too long to stay readable whole";
    EXPECT_EQ(r.states[0]["overflowingTexts"], nlohmann::json::array());
    EXPECT_EQ(r.states[0]["board"]["hud"]["totalBet"], "500,000,000");
    for (const char* name : {"caps-lobby.png", "caps-canyon.png", "caps-mini.png"}) {
        const Look look = lookAt(shot(name));
        EXPECT_EQ(look.width, 1280) << name;
        EXPECT_LT(look.placeholder, 0.0005) << name;
    }
}

// Quick spin turned on by script: the next spin plays it, a tap on Spin while the reels turn lands
// them at once on the grid drawn at the bet, and the choice is in the saved record; without it a tap
// on the reels changes nothing.
TEST(Boards, AScriptTurnsQuickSpinOnAndATapOnSpinSlamsTheTurningReels) {
    TempDir work;
    const auto r =
        SlotsRun::run(work, work.path() / "data",
                      "scene SceneBoardJungle\ntap Spin\nwait 300\ntap Reels\nwait 100\nstate\n"
                      "wait 12000\nquickspin on\ntap Spin\nwait 300\nstate\ntap Spin\nwait 100\nstate\n"
                      "wait 6000\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    const auto& plain = r.states[0]["board"];
    EXPECT_TRUE(plain["spinning"]) << "without quick spin the tap on the reels did nothing";
    EXPECT_FALSE(plain["quickSpin"]);
    EXPECT_FALSE(plain["slammed"]);

    const auto& turning = r.states[1]["board"];
    EXPECT_TRUE(turning["spinning"]);
    EXPECT_TRUE(turning["quickSpin"]);
    EXPECT_FALSE(turning["slammed"]);
    const auto& slammed = r.states[2]["board"];
    EXPECT_TRUE(slammed["slammed"]);
    expectLandedOnResult(slammed, "just after the slam");
    EXPECT_TRUE(r.states[3]["board"]["buttonsEnabled"]["Spin"]) << "the spin has settled";
    EXPECT_EQ(r.states[3]["record"]["quickSpin"], true);

    const auto bad = SlotsRun::run(work, work.path() / "data", "quickspin fast\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("quickspin takes on or off"), std::string::npos) << bad.errors;
}

// Reef exists only as a file of the tests' boards folder ("like deer", with Deer's pictures): loaded
// with --boards-dir it has a tile after the shipped worlds, a tap on the tile opens its board, and a
// new player's first spin there shows the fire column and pays, drawn without a missing picture.
TEST(Boards, ABoardOfADataFileOpensFromItsLobbyTileAndPlaysItsFeature) {
    TempDir work;
    const auto shot = (work.path() / "reef.png").string();
    const std::string script =
        "wait 3100\n"
        // Held still before the release, so the row stops where the finger left it.
        "press SceneBoardJungle\nmove SceneBoardJungle -6 0\nmove SceneBoardJungle -100 0\nwait 500\n"
        "release SceneBoardJungle\nwait 3000\nstate\n"
        "tap SceneBoardReef\nwait 3000\nstate\n"
        "tap Spin\nwait 700\nstate\nwait 14000\nstate\nshot " +
        shot + "\n";
    const auto r = SlotsRun::run(work, work.path() / "data", script,
                                 std::string("--boards-dir '") + SLOTS_TEST_BOARDS_DIR + "'");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.states[0]["scene"], "SceneMenu");
    EXPECT_LT(r.states[0]["lobby"]["carouselOffset"], r.states[0]["lobby"]["startOffset"]) << "scrolled on";

    EXPECT_EQ(r.states[1]["scene"], "SceneBoardReef") << "the tile opened the board";
    const auto& rest = r.states[1]["board"];
    EXPECT_EQ(rest["name"], "SceneBoardReef");
    EXPECT_EQ(rest["hud"]["totalBet"], "2,000") << "its own 20 lines at the lobby's bet";

    const auto& feature = r.states[2]["board"];
    EXPECT_TRUE(feature["feature"]["tint"]) << feature.dump();
    EXPECT_TRUE(feature["feature"]["fireStack"]);
    const auto& settled = r.states[3]["board"];
    expectLandedOnResult(settled, "settled");
    EXPECT_GT(settled["lastWin"].get<std::int64_t>(), 0);
    EXPECT_EQ(r.states[3]["record"]["totalSpinTimes"]["SceneBoardReef"], 1);
    EXPECT_LT(lookAt(shot).placeholder, 0.001) << "every picture found in the art it borrows";
}
