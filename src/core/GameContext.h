#pragma once

#include <cstdint>

#include "core/GameSettings.h"
#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityLoadsave.h"

class Runtime;
class Device;
class Audio;
class Alerts;
class SceneNavigator;
class UtilityAnalytics;
class UtilityAds;
class UtilityPopup;
struct AppSettings;
class Stage;
class ScriptCommands;
class StateFields;

using TimerId = std::uint64_t;

// The handles of a board's pending next-spin and review-prompt timers, shared with the overlays
// and the review prompt, which pause and resume them. 0 is no timer.
struct SharedTimers {
    TimerId autospinTimerId = 0;
    TimerId freespinTimerId = 0;
    TimerId showReviewPageTimerId = 0;

    void clear() { *this = SharedTimers{}; }
};

// Everything a scene or module of the game reaches, passed explicitly so that every test can build a
// fresh one. Pointers to services are null where a test or tool does not need them.
struct GameContext {
    GameContext(Runtime& runtime, UtilityLoadsave loadsave, std::uint64_t seed)
        : random(seed), runtime(runtime), loadsave(std::move(loadsave)) {}

    GlobalVariable globals;
    GameSettings gameSettings;
    Random random;
    Runtime& runtime;
    UtilityLoadsave loadsave;
    SharedTimers sharedTimers;
    bool isAndroidStore = false;

    // Platform services.
    Device* device = nullptr;
    Audio* audio = nullptr;
    Alerts* alerts = nullptr;
    SceneNavigator* scenes = nullptr;

    // Outside services and their settings.
    const AppSettings* settings = nullptr;
    UtilityAnalytics* analytics = nullptr;
    UtilityAds* ads = nullptr;
    UtilityPopup* popup = nullptr;

    // The display (tree, tweens, touch input) and the headless driver's registries, where modules
    // add script commands and state fields; set by start-up, null in tests that do not need them.
    Stage* stage = nullptr;
    ScriptCommands* scriptCommands = nullptr;
    StateFields* stateFields = nullptr;

    // Writes the whole player record to "gamesettings.json". A failed write keeps the record in memory.
    bool saveSettings() { return loadsave.saveTable(gameSettings.toJson(), kRecordFile); }

    static constexpr const char* kRecordFile = "gamesettings.json";
};
