#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SharpText.h"
#include "SlotsRun.h"

// No word on the options and More pages and the celebrations is shown much larger than it was drawn,
// at a 16:9 window and at a phone of three pixels a point (844 x 390 CSS pixels): live texts are made
// at their shown size, and the pictures there bear no words of their own.

namespace {

using namespace SharpText;

constexpr const char* kScript = R"(wait 3100
tap Option
wait 600
state
tap More
wait 600
state
scene SceneBoardCanyon
wait 300
overlay SceneBonusFreeSpinTotalWin {"freeSpinTotalWin":999999999999999}
wait 700
state
wait 4000
overlay SceneBonusFreeSpin {"freeSpinNumber":888}
wait 700
state
wait 4000
overlay SceneBonusMegaWin {}
wait 900
state
wait 8000
overlay SceneBonusLevelClear {"levelUpBonus":300000}
wait 700
state
)";
constexpr std::size_t kScreens = 6;

}  // namespace

TEST(SharpText, OptionsMoreAndCelebrationsShowNoWordEnlarged) {
    const std::set<std::string> words = SharpText::wordPictures();
    ASSERT_FALSE(words.empty()) << "the manifest names no picture with words";
    for (const char* size : kSharpSizes) {
        SCOPED_TRACE(size);
        TempDir work;
        const auto data = work.path() / "data";
        const auto r = SlotsRun::run(work, data, kScript, std::string("--size ") + size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), kScreens);
        for (const nlohmann::json& state : r.states) {
            SCOPED_TRACE(state["overlay"].dump());
            expectSharp(state, words);
        }
    }
}
