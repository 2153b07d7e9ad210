/*
 * Starts the game's binary without a window and checks it from outside, through its exit code, its
 * error text, the states it prints and the files it leaves. Most tests hand a short script to
 * SlotsRun::run with a new data folder; the first and last go through the shell, to run without a
 * script or to name a script path directly. Waits in a script advance a virtual clock, so scene
 * changes can be pinned to the millisecond. A script the game refuses must give exit code 2 and a
 * message saying why.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e/SlotsRun.h"
#include "platform/sdl/SdlSystem.h"

TEST(Headless, StartUpWithoutAScriptWritesTheFreshRecordAndExitsZero) {
    TempDir work;
    const auto data = work.path() / "data";
    work.write("empty.txt", "");
    // The single quotes keep a path with spaces in one piece for the shell.
    const std::string command =
        "'" + SlotsRun::binary().string() + "' --headless --data-dir '" + data.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(data / "gamesettings.json");
    const auto record = nlohmann::json::parse(file);
    EXPECT_EQ(record["totalAmount"], 300000);
    EXPECT_EQ(record["totalGem"], 10);
    EXPECT_EQ(record["totalSpinTimes"]["Total"], 0);
}

// The states fall at 0, 2990 and 3010 ms, so the loading page must give way to the lobby within
// the 20 ms between the last two.
TEST(Headless, TheLoadingPageLeadsToTheLobbyOnTheVirtualClock) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data",
                                 "state\n"
                                 "wait 2990\n"
                                 "state\n"
                                 "wait 20\n"
                                 "state\n"
                                 "clock +3600\n"
                                 "state\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.states[0]["now"], 0);
    EXPECT_EQ(r.states[0]["scene"], "SceneLoadingPage");
    EXPECT_TRUE(r.states[0]["overlay"].is_null());
    EXPECT_TRUE(r.states[0]["alert"].is_null());
    EXPECT_EQ(r.states[0]["record"]["totalAmount"], 300000);
    EXPECT_EQ(r.states[1]["scene"], "SceneLoadingPage");
    EXPECT_EQ(r.states[2]["scene"], "SceneMenu");
    EXPECT_EQ(r.states[2]["now"], 3010);
    EXPECT_TRUE(r.states[2]["sounds"].is_array());
    EXPECT_TRUE(r.states[2]["links"].is_array());
}

// 300 ms is a tenth of what the ordinary loading page takes, so reaching the lobby by then depends
// on the flag.
TEST(Headless, TheSimulatorFlagShortensTheLoadingPage) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data", "wait 300\nstate\n", "--simulator --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.states.at(0)["scene"], "SceneMenu");
}

TEST(Headless, AScriptErrorNamesItsLineAndExitsTwo) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data", "wait 100\n# fine\n\ntap Spin\nstate\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("script line 4: no touchable object 'Spin' on screen"), std::string::npos)
        << r.errors;
    EXPECT_TRUE(r.states.empty()) << "nothing after the failing line runs";
}

TEST(Headless, ShotWritesTheFrameAsAPng) {
    // The default size too: the turned launch picture is then larger than the frame.
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        TempDir work;
        const auto shot = work.path() / "loading.png";
        const auto r = SlotsRun::run(work, work.path() / "data", "wait 100\nshot " + shot.string() + "\n",
                                     "--size " + std::to_string(width) + "x" + std::to_string(height));
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        sdl::System system(true);
        const auto image = sdl::readImage(shot);
        // Stops here when the picture could not be read, as the lines below dereference it.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
        // The loading text is drawn white somewhere in the lower part of the frame.
        int white = 0;
        // Only the last quarter of the rows is searched: at a height of 360, rows 270 to 359.
        for (int y = height * 3 / 4; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel, rows packed without gaps: at width 640, the pixel x = 0, y =
                // 270 begins at byte 691200.
                const auto* p = &image->pixels[static_cast<std::size_t>((y * width + x) * 4)];
                // Above 200 in all three colours also takes in the slightly darker pixels at the
                // edges of smooth letters.
                if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                    ++white;
            }
        }
        EXPECT_GT(white, 50) << width << "x" << height;
    }
}

TEST(Headless, SceneAndOverlayCommandsOpenOnlyDefinedScenes) {
    TempDir work;
    const auto data = work.path() / "data";
    // Given at time 0, the command has to leave the loading page at once rather than after its
    // usual three seconds.
    const auto r = SlotsRun::run(work, data, "scene SceneMenu\nwait 100\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.states.back()["scene"], "SceneMenu");

    struct Case {
        const char* script;
        const char* error;
    };
    // Parameters nested past what copying them could bear are no object the overlay gets.
    const std::string deep =
        "overlay SceneMenu {\"a\":" + std::string(30000, '[') + std::string(30000, ']') + "}\n";
    // The 30000 brackets are balanced, so that text is refused for its depth and not for broken
    // syntax. Case keeps bare pointers, so deep has to outlive this loop.
    for (const Case c :
         {Case{"scene SceneNowhere\n", "no scene 'SceneNowhere'"}, Case{deep.c_str(), "one JSON object"},
          Case{"overlay SceneNowhere\n", "no scene 'SceneNowhere'"},
          Case{"overlay SceneMenu [1,2]\n", "one JSON object"}, Case{"scene\n", "one scene name"}}) {
        const auto bad = SlotsRun::run(work, data, c.script);
        EXPECT_EQ(bad.exitCode, 2) << c.script;
        EXPECT_NE(bad.errors.find(c.error), std::string::npos) << bad.errors;
    }
}

// A folder cannot be read as text, a FIFO without a writer blocks, and /dev/zero never ends. All
// three must be turned away before any reading starts to wait.
TEST(Headless, AScriptThatIsNotARegularFileIsRefusedWithoutWaiting) {
    TempDir work;
    ASSERT_EQ(::mkfifo((work.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(work.path() / "folder");
    for (const std::string script : {"folder", "fifo", "/dev/zero"}) {
        // The device is already an absolute path; the other two names lie in the work folder.
        const auto path = script.front() == '/' ? std::filesystem::path(script) : work.path() / script;
        // A FIFO with no writer would block a plain open forever; timeout turns that into a failure.
        const std::string command = "timeout 60 '" + SlotsRun::binary().string() +
                                    "' --headless --data-dir '" + (work.path() / "data").string() +
                                    "' --script '" + path.string() + "' 2> '" +
                                    (work.path() / "err.txt").string() + "'";
        // system gives a wait status that WEXITSTATUS unpacks. A run stopped by timeout would give
        // 124, so it cannot pass for the expected 2.
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << script;
        EXPECT_NE(work.read("err.txt").find("cannot read script"), std::string::npos) << work.read("err.txt");
    }
}
