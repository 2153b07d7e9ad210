#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SharpText.h"
#include "SlotsRun.h"

// No word on the paytable pages of every board and on the spin history is shown much larger than it
// was drawn, at a 16:9 window and at a phone of three pixels a point, from a record at its caps:
// the pages' words are live texts, and the pictures under them bear none.

namespace {

struct Screen {
    const char* name;
    const char* steps;  // from the screen before, ending where the state is read
};

constexpr Screen kScreens[] = {
    {"Canyon pays", "scene SceneBoardCanyon\nwait 300\ntap PayTable\nwait 600\n"},
    {"Canyon paylines", "tap next\nwait 300\n"},
    {"Canyon features", "tap next\nwait 300\n"},
    {"Deer pays", "tap Back\nwait 600\nscene SceneBoardDeer\nwait 300\ntap PayTable\nwait 600\n"},
    {"Deer paylines", "tap next\nwait 300\n"},
    {"Deer features", "tap next\nwait 300\n"},
    {"Jungle pays", "tap Back\nwait 600\nscene SceneBoardJungle\nwait 300\ntap PayTable\nwait 600\n"},
    {"Jungle paylines", "tap next\nwait 300\n"},
    {"Jungle features", "tap next\nwait 300\n"},
    {"spin history", "tap Back\nwait 600\noverlay SceneHistory {}\nwait 600\n"},
};

std::string script() {
    std::string s = "wait 3100\n";
    for (const Screen& screen : kScreens)
        s += std::string(screen.steps) + "state\n";
    return s;
}

}  // namespace

TEST(SharpText, PaytablesAndHistoryShowNoWordEnlarged) {
    const std::set<std::string> words = SharpText::wordPictures();
    ASSERT_FALSE(words.empty()) << "the manifest names no picture with words";
    for (const char* size : SharpText::kSharpSizes) {
        SCOPED_TRACE(size);
        TempDir work;
        const auto data = work.path() / "data";
        std::filesystem::create_directories(data);
        work.write("data/gamesettings.json", kRecordAtTheCaps);
        const auto r = SlotsRun::run(work, data, script(), std::string("--size ") + size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), std::size(kScreens));
        for (std::size_t i = 0; i < r.states.size(); ++i) {
            SCOPED_TRACE(kScreens[i].name);
            SharpText::expectSharp(r.states[i], words);
        }
    }
}
