#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SharpText.h"

// No word on the boards is shown much larger than it was drawn, at a 16:9 window and at a phone of
// three pixels a point: the HUD's buttons and labels, the boost panel, the auto-spin marker, the
// Super Spin titles of Canyon and Deer, the Deer held cells' tags, the Jungle wild reel's words and
// the Jungle mini game are written live at their shown size, and so are the words on the symbols'
// plates (SUPER over the reels after the Canyon sweep); every sprite shown bears no words.

namespace {

using namespace SharpText;

// One screen: the steps that open it (the run's state line comes after them), a field of that
// state that shows the screen is really up, with the value it must have, and a live word it shows.
struct Screen {
    const char* name;
    const char* steps;
    const char* shownAt;  // a JSON pointer into the state line
    const char* shownValue;
    const char* word = nullptr;  // a word among the state's shown texts (nullptr: none asked)
};

// From a record at its caps: the largest numbers the HUD shows.
constexpr Screen kAtTheCaps[] = {
    {"Canyon", "wait 3100\nscene SceneBoardCanyon\nwait 300\n", "/board/name", R"("SceneBoardCanyon")"},
    {"boost panel", "tap Boost\nwait 600\n", "/board/panelOpen", "true"},
    {"auto spin", "tap Boost\nwait 600\npress Spin\nwait 1100\nrelease Spin\nwait 300\n",
     "/board/markers/autoSpin", "true"},
    {"Deer", "tap spinAuto\nwait 8000\nscene SceneBoardDeer\nwait 300\n", "/board/name",
     R"("SceneBoardDeer")"},
    {"mini game title",
     "scene SceneBoardJungle\nwait 300\noverlay SceneMiniJungle {\"miniGameMinBonus\":50000000000}\nwait "
     "300\n",
     "/overlayState/phase", R"("title")"},
    {"mini game picks", "wait 1000\ntap 1\ntap 3\nwait 200\n", "/overlayState/picksMade", "2"},
};

// From a new record: a new player's first paid spin on a board shows its feature.
constexpr Screen kFirstSpins[] = {
    {"Canyon super spin", "wait 3100\nscene SceneBoardCanyon\nwait 300\ntap Spin\nwait 3800\n",
     "/board/feature/superImage", "true"},
    {"Canyon sweep", "wait 700\n", "/board/feature/runners", "2"},
    // Once its celebration has gone: the suns it spread stand on the reels.
    {"Canyon after the sweep", "wait 4500\n", "/overlay", "null", "SUPER"},
    {"Deer super spin", "wait 12000\nscene SceneBoardDeer\nwait 300\ntap Spin\nwait 1200\n",
     "/board/feature/superSpinEffect", "true"},
    {"Deer held cells", "wait 5000\n", "/board/feature/covers/0/2", R"("fire")"},
    {"Jungle wild reel turning", "wait 12000\nscene SceneBoardJungle\nwait 300\ntap Spin\nwait 4300\n",
     "/board/feature/expandingWild", "true", "WILD"},
    {"Jungle wild reel", "wait 1700\n", "/board/feature/expandingWild", "true", "W"},
};

template <std::size_t N>
void expectSharpScreens(const Screen (&screens)[N], const char* record) {
    const std::set<std::string> words = wordPictures();
    ASSERT_FALSE(words.empty()) << "the manifest names no picture with words";
    std::string script;
    for (const Screen& s : screens)
        script += std::string(s.steps) + "state\n";
    for (const char* size : kSharpSizes) {
        SCOPED_TRACE(size);
        TempDir work;
        const auto data = work.path() / "data";
        std::filesystem::create_directories(data);
        if (record != nullptr)
            work.write("data/gamesettings.json", record);
        const auto r = SlotsRun::run(work, data, script, std::string("--size ") + size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), N);
        for (std::size_t i = 0; i < N; ++i) {
            SCOPED_TRACE(screens[i].name);
            EXPECT_EQ(r.states[i].value(nlohmann::json::json_pointer(screens[i].shownAt), nlohmann::json()),
                      nlohmann::json::parse(screens[i].shownValue));
            expectSharp(r.states[i], words);
            if (screens[i].word != nullptr) {
                bool shown = false;
                for (const nlohmann::json& item : r.states[i]["shownScales"])
                    shown = shown || item.value("text", std::string()) == screens[i].word;
                EXPECT_TRUE(shown) << screens[i].word << " is not shown";
            }
        }
    }
}

}  // namespace

TEST(SharpTextBoard, TheHudBoostPanelAndMiniGameShowNoWordEnlargedAtTheCaps) {
    expectSharpScreens(kAtTheCaps, kRecordAtTheCaps);
}

TEST(SharpTextBoard, TheSuperSpinTitlesShowNoWordEnlarged) {
    expectSharpScreens(kFirstSpins, nullptr);
}
