// Calm mode takes the bursts, shakes and flashes away but never a word: each board played into its
// feature, and each celebration and the mini game opened, with calm mode off and on, shows the same
// live texts. The same seed gives the same spins, and calm mode keeps every time of the spin cycle,
// so the two runs' texts can be compared sample by sample of the virtual clock.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/SlotsRun.h"

namespace {

// One state line every kSampleMs over a case's samples.
constexpr int kSampleMs = 100;

std::string sampled(int samples) {
    std::string script;
    for (int i = 0; i < samples; ++i)
        script += "state\nwait " + std::to_string(kSampleMs) + "\n";
    return script;
}

// A fresh player's first paid spin on each board shows its feature.
struct Case {
    const char* name;
    std::string script;                // from the start, with sampled() where the texts are looked at
    std::vector<std::string> words;    // the feature's words that must be among them
    const char* burst = nullptr;       // a state field that shows the burst: never true in calm mode
    const char* stillWords = nullptr;  // a state field true while calm mode's still title shows
};

std::vector<Case> cases() {
    const std::string board = "wait 3100\nscene ";
    return {
        {"Canyon super spin",
         board + "SceneBoardCanyon\nwait 300\ntap Spin\n" + sampled(60),
         {"SUPER", "SYMBOLS SPREAD!"}},
        {"Deer super spin",
         board + "SceneBoardDeer\nwait 300\ntap Spin\n" + sampled(90),
         {"SUPER SPIN", "FIRE AND WILDS HOLD!", "HELD"},
         "/board/feature/superSpinEffect",
         "/board/feature/stillTitle"},
        {"Jungle wild reel", board + "SceneBoardJungle\nwait 300\ntap Spin\n" + sampled(80), {"WILD REEL"}},
        {"free spins",
         board + "SceneBoardCanyon\nwait 300\noverlay SceneBonusFreeSpin {\"freeSpinNumber\":8}\n" +
             sampled(30),
         {"FREE", "SPINS!", "8"}},
        {"free spins total win",
         board +
             "SceneBoardDeer\nwait 300\noverlay SceneBonusFreeSpinTotalWin {\"freeSpinTotalWin\":12000}\n" +
             sampled(30),
         {"TOTAL WIN", "12,000"}},
        {"level up",
         board + "SceneBoardJungle\nwait 300\noverlay SceneBonusLevelClear {\"levelUpBonus\":3000}\n" +
             sampled(30),
         {"LEVEL UP!", "Bonus: 3,000"}},
        {"mega win",
         board + "SceneBoardCanyon\nwait 300\noverlay SceneBonusMegaWin\n" + sampled(30),
         {"MEGA WIN!"}},
        {"mini game",
         board + "SceneBoardJungle\nwait 300\noverlay SceneMiniJungle {\"miniGameMinBonus\":50000}\n" +
             sampled(15) + "tap 1\n" + sampled(10) + "tap 3\n" + sampled(10) + "tap 5\n" + sampled(30),
         {"JUNGLE TREASURE", "Pick 3 stones to win coins!", "TOTAL WIN:", "PICKS LEFT:", "?"}},
    };
}

// The live texts of one state line (the screen on top: the overlay, else the scene).
std::set<std::string> textsOf(const nlohmann::json& state) {
    std::set<std::string> texts;
    for (const nlohmann::json& shown : state["shownScales"]) {
        if (shown.contains("text"))
            texts.insert(shown["text"].get<std::string>());
    }
    return texts;
}

bool everTrue(const SlotsRun& run, const char* field) {
    for (const nlohmann::json& s : run.states) {
        if (s.value(nlohmann::json::json_pointer(field), false))
            return true;
    }
    return false;
}

SlotsRun play(const Case& c, bool calm) {
    TempDir work;
    return SlotsRun::run(work, work.path() / "data",
                         std::string(calm ? "calm on\n" : "calm off\n") + c.script);
}

}  // namespace

TEST(CalmWords, EveryFeatureShowsTheSameWordsWithCalmModeOnAsOff) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const SlotsRun full = play(c, false);
        const SlotsRun calm = play(c, true);
        ASSERT_EQ(full.exitCode, 0) << full.errors;
        ASSERT_EQ(calm.exitCode, 0) << calm.errors;
        ASSERT_EQ(full.states.size(), calm.states.size());
        std::set<std::string> fullSet, calmSet;
        for (std::size_t i = 0; i < full.states.size(); ++i) {
            const std::set<std::string> f = textsOf(full.states[i]), k = textsOf(calm.states[i]);
            fullSet.insert(f.begin(), f.end());
            calmSet.insert(k.begin(), k.end());
        }
        for (const std::string& word : c.words)
            EXPECT_TRUE(fullSet.count(word) > 0) << "the feature shows " << word;
        EXPECT_EQ(calmSet, fullSet);
        if (c.burst != nullptr) {
            EXPECT_TRUE(everTrue(full, c.burst)) << "the burst plays without calm mode";
            EXPECT_FALSE(everTrue(calm, c.burst)) << "calm mode keeps the burst off";
        }
        if (c.stillWords != nullptr) {
            EXPECT_TRUE(everTrue(calm, c.stillWords)) << "calm mode writes the words alone";
            EXPECT_FALSE(everTrue(full, c.stillWords)) << "the burst carries the words itself";
        }
    }
}
