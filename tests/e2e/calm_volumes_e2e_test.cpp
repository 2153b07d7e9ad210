// Calm mode and the two sound levels, played by the real game headless: what calm mode takes away
// (shakes, snow), what it leaves alone (every outcome and every time of the spin cycle), and the
// levels the mixer's channels play at.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "e2e/SlotsRun.h"

namespace {

// A fresh player's first Deer spin is its super spin, which shakes the board 700 ms after the tap.
const std::string kDeerFirstSpin = "wait 3100\nscene SceneBoardDeer\ntap Spin\n";

// The playing channels' levels as {channel: volume}.
nlohmann::json levels(const nlohmann::json& state) {
    // Starts as an empty object, because a default json is null and would not equal {} when no
    // channel plays.
    nlohmann::json out = nlohmann::json::object();
    // JSON keys are strings, so the channel number is converted. Comparing the whole object then
    // also fails on a channel that should not be playing.
    for (const auto& c : state["audio"]["channels"])
        out[std::to_string(c["channel"].get<int>())] = c["volume"];
    return out;
}

}  // namespace

// A saved choice outranks the device's wish in both directions, and the wish counts only while
// nothing is chosen. The number of shakes in the first Deer spin shows which of the two won.
TEST(CalmMode, FollowsTheDevicesWishForLessMotionUntilThePlayerChooses) {
    struct Case {
        const char* what;
        bool deviceAsks;
        std::optional<bool> chosen;
        int shakes;
    };
    const Case cases[] = {
        {"not chosen, the device does not ask", false, std::nullopt, 1},
        {"not chosen, the device asks", true, std::nullopt, 0},
        {"chosen on, the device does not ask", false, true, 0},
        {"chosen off, the device asks", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir work;
        // Both settings come before the spin, since the shake falls 700 ms after the tap. The last
        // case starts with "device reducedmotion on", then "calm off", and still expects one
        // shake.
        std::string script = c.deviceAsks ? "device reducedmotion on\n" : "";
        // Tests whether a choice was made, not its value: a chosen "off" must still write its
        // line, or it would play like the case without a choice.
        if (c.chosen)
            script += *c.chosen ? "calm on\n" : "calm off\n";
        script += kDeerFirstSpin + "wait 3000\nstate\n";
        const auto r = SlotsRun::run(work, work.path() / "data", script, "--seed 4");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), 1u);
        const nlohmann::json& s = r.states[0];
        EXPECT_EQ(s["board"]["shakes"], c.shakes);
        EXPECT_EQ(s["board"]["feature"]["fireStack"], true) << "the super spin plays either way";
        if (c.chosen)
            EXPECT_EQ(s["record"]["calmMode"], *c.chosen) << "the choice is saved";
        else
            EXPECT_FALSE(s["record"].contains("calmMode")) << "the device's wish is not a choice";
    }
}

// Plays the same seed and script with and without calm mode and compares the runs state by state.
// What calm mode may change is erased first, so a difference that remains is an outcome or a time
// that moved.
TEST(CalmMode, ChangesNoOutcomeAndNoTimeOfTheSpinCycle) {
    struct Case {
        const char* scene;
        bool shakes;       // as it plays without calm mode
        bool burstOfFire;  // the Deer super spin's sprite
    };
    for (const Case c : {Case{"SceneBoardDeer", true, true}, Case{"SceneBoardCanyon", true, false}}) {
        SCOPED_TRACE(c.scene);
        // The first spin and its whole feature, then two more, a state every 250 ms.
        std::string play = "wait 3100\nscene " + std::string(c.scene) + "\ntap Spin\n";
        // Gives 16000 / 250 = 64 states. The wait comes before the tap, so the later spins start
        // 9250 and 12750 ms after the first one.
        for (int t = 0; t < 16000; t += 250) {
            play += "wait 250\nstate\n";
            if (t == 9000 || t == 12500)
                play += "tap Spin\n";
        }
        // Separate directories let both runs begin from a fresh record; in a shared one the second
        // would inherit the first's balance and its calm choice.
        TempDir calmWork, plainWork;
        const auto calm = SlotsRun::run(calmWork, calmWork.path() / "data", "calm on\n" + play, "--seed 4");
        const auto plain = SlotsRun::run(plainWork, plainWork.path() / "data", play, "--seed 4");
        ASSERT_EQ(calm.exitCode, 0) << calm.errors;
        ASSERT_EQ(plain.exitCode, 0) << plain.errors;
        ASSERT_EQ(calm.states.size(), plain.states.size());
        EXPECT_EQ(calm.states.back()["board"]["shakes"], 0);
        EXPECT_EQ(plain.states.back()["board"]["shakes"] > 0, c.shakes);
        // The effect shows only for part of the run, so one sampled state with it is enough. A
        // state whose feature lacks the key counts as false.
        auto burstOfFire = [](const SlotsRun& run) {
            return std::any_of(run.states.begin(), run.states.end(), [](const nlohmann::json& s) {
                return s["board"]["feature"].value("superSpinEffect", false);
            });
        };
        EXPECT_FALSE(burstOfFire(calm));
        EXPECT_EQ(burstOfFire(plain), c.burstOfFire);
        for (std::size_t i = 0; i < calm.states.size(); ++i) {
            SCOPED_TRACE(plain.states[i]["now"].dump());
            // Copies, because the erasing below must not touch the runs' own states, which are
            // read again after the loop.
            nlohmann::json a = calm.states[i], b = plain.states[i];
            for (nlohmann::json* s : {&a, &b}) {
                // Looks: the shakes, the burst of fire (or its still title), and the symbols passing while the reels turn
                // (drawn from the looks' own source, which a shake draws from too).
                (*s)["board"].erase("shakes");
                (*s)["board"]["feature"].erase("superSpinEffect");
                (*s)["board"]["feature"].erase("stillTitle");
                // Only a turning grid is dropped, so the symbols must match again once the reels
                // stop. The spinning flag itself stays in the comparison, which catches a reel
                // stop at a different time.
                if ((*s)["board"]["spinning"] == true)
                    (*s)["board"].erase("grid");
                // The choice itself, and the wall-clock times of two separate runs.
                for (const char* key : {"calmMode", "startTime", "menuBonusStartTime", "firstStartTime",
                                        "freeCoinsAdNextShowTime"})
                    (*s)["record"].erase(key);
                // The check keeps operator[] from adding a null spinHistory to a record that has
                // none.
                if ((*s)["record"].contains("spinHistory")) {
                    for (nlohmann::json& entry : (*s)["record"]["spinHistory"])
                        entry.erase("time");
                }
            }
            EXPECT_EQ(a["board"], b["board"]);
            EXPECT_EQ(a["record"], b["record"]);
            EXPECT_EQ(a["overlay"], b["overlay"]);
            EXPECT_EQ(a["sounds"], b["sounds"]);
        }
        // Guards against an empty proof: the balance has to move during the run, or equal records
        // would say little about outcomes.
        EXPECT_NE(plain.states.front()["record"]["totalAmount"],
                  plain.states.back()["record"]["totalAmount"]);
    }
}

// Calm mode is switched both ways with the lobby open. Each wait of 10100 ms outlasts the longest
// drift, so by the next state every flake has started anew under the new setting.
TEST(CalmMode, TheLobbyShowsNoSnowWhileCalmAndSnowsAgainOnceItIsOff) {
    TempDir work;
    // Each flake decides as its drift starts; every drift ends within 10 s.
    const auto r = SlotsRun::run(work, work.path() / "data",
                                 "calm on\nwait 3100\nstate\nwait 10000\nstate\ncalm off\nwait 10100\nstate\n"
                                 "calm on\nwait 10100\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.states[0]["scene"], "SceneMenu");
    EXPECT_EQ(r.states[0]["lobby"]["snow"], 0);
    EXPECT_EQ(r.states[1]["lobby"]["snow"], 0);
    EXPECT_EQ(r.states[2]["lobby"]["snow"], 45);
    EXPECT_EQ(r.states[3]["lobby"]["snow"], 0);
}

// Music is set to 40 and effects to 0, so the level on a channel tells which kind of sound holds
// it. The states follow channel 1 from lobby music to a spin effect, then to the super spin's
// music 1000 ms after the tap.
TEST(Volumes, MusicPlaysAtTheMusicLevelAndEffectsAtTheEffectsLevel) {
    TempDir work;
    const auto r =
        SlotsRun::run(work, work.path() / "data",
                      "volume music 40\nvolume effects 0\nwait 3100\nstate\nscene SceneBoardDeer\ntap Spin\n"
                      "wait 100\nstate\nwait 900\nstate\nvolume music 75\nwait 34\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(r.states[0]["audio"]["musicVolume"], 40);
    EXPECT_EQ(r.states[0]["audio"]["effectsVolume"], 0);
    EXPECT_EQ(levels(r.states[0]), (nlohmann::json{{"1", 40}})) << "the lobby music";
    EXPECT_EQ(r.states[0]["record"]["musicVolume"], 40) << "saved";
    EXPECT_EQ(r.states[0]["record"]["effectsVolume"], 0);
    // The spin's sounds, silent, still hold their channels for their lengths.
    EXPECT_EQ(levels(r.states[1]), (nlohmann::json{{"1", 0}, {"2", 0}}));
    // Then the super spin's music on channel 1, the same channel the spin's effect held.
    EXPECT_EQ(r.states[2]["audio"]["channels"][0]["file"], "assets/sound/freespinSound.wav");
    EXPECT_EQ(levels(r.states[2]), (nlohmann::json{{"1", 40}}));
    EXPECT_EQ(levels(r.states[3]), (nlohmann::json{{"1", 75}}))
        << "a change reaches what plays within a frame";
}

// Neither run passes a seed, so SlotsRun gives both seed 1 and they play the same spin. Level 0
// must still start each sound, unlike the sound switch, which starts none.
TEST(Volumes, ASilentLevelPlaysTheSameSoundsOnTheSameChannels) {
    const std::string spin = kDeerFirstSpin + "wait 6000\nstate\n";
    TempDir silentWork, fullWork;
    const auto silent =
        SlotsRun::run(silentWork, silentWork.path() / "data", "volume effects 0\nvolume music 0\n" + spin);
    const auto full = SlotsRun::run(fullWork, fullWork.path() / "data", spin);
    ASSERT_EQ(silent.exitCode, 0) << silent.errors;
    ASSERT_EQ(full.exitCode, 0) << full.errors;
    // Without this, two empty lists would compare equal and the test would pass with no sound
    // started.
    EXPECT_FALSE(full.states[0]["sounds"].empty());
    EXPECT_EQ(silent.states[0]["sounds"], full.states[0]["sounds"]);
    EXPECT_EQ(silent.states[0]["board"], full.states[0]["board"]);
}

// The switch is tapped on the options page after a music level was chosen. It must silence
// everything without overwriting that level, so 60 is still there afterwards.
TEST(Volumes, TheSoundSwitchStillSilencesMusicAndEffects) {
    TempDir work;
    const auto r =
        SlotsRun::run(work, work.path() / "data",
                      "volume music 60\nwait 3100\ntap Option\nwait 300\ntap SoundOn\nwait 100\n"
                      "state\ntap Back\nwait 300\nscene SceneBoardDeer\ntap Spin\nwait 3000\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["record"]["soundOn"], false);
    EXPECT_EQ(r.states[1]["sounds"], nlohmann::json::array()) << "nothing starts";
    EXPECT_EQ(r.states[1]["audio"]["channels"], nlohmann::json::array()) << "nothing plays";
    EXPECT_EQ(r.states[1]["audio"]["musicVolume"], 60) << "the level stays as chosen";
}

// Covers missing arguments, unknown words and names, and numbers that are out of range or only
// partly numeric. 101 and -1 lie just outside the accepted levels of 0 to 100.
TEST(ComfortScript, BadArgumentsAreRefused) {
    for (const char* line :
         {"calm", "calm maybe", "volume music", "volume music 101", "volume music -1", "volume music 5x",
          "volume bass 50", "device reducedmotion", "device shake on"}) {
        SCOPED_TRACE(line);
        TempDir work;
        const auto r = SlotsRun::run(work, work.path() / "data", std::string(line) + "\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find("script line 1"), std::string::npos) << r.errors;
    }
}

// Both runs use one data directory and the second sets no volume, so its 30 can come only from the
// record the first one saved. The effects level was never set and stays at 100.
TEST(Volumes, TheLevelsSavedInTheRecordApplyFromTheStart) {
    TempDir work;
    const auto first = SlotsRun::run(work, work.path() / "data", "volume music 30\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const auto next = SlotsRun::run(work, work.path() / "data", "wait 3100\nstate\n");
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(levels(next.states[0]), (nlohmann::json{{"1", 30}})) << "the lobby music, from its first note";
    EXPECT_EQ(next.states[0]["audio"]["effectsVolume"], 100);
}
