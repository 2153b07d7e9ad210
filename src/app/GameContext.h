#pragma once

#include <cstdint>

#include "app/AppSettings.h"
#include "app/GameServices.h"
#include "app/LastingSaves.h"
#include "app/PlayerRecord.h"
#include "app/Store.h"
#include "core/GameSettings.h"
#include "core/GlobalVariable.h"
#include "core/PlayReminder.h"
#include "core/Random.h"
#include "platform/AssetPackages.h"
#include "platform/NullPlatform.h"
#include "platform/ScriptRegistry.h"

class Runtime;
class Stage;

// A service the context reaches: never null. Until a real one is set (or after it is set to nullptr)
// it is the context's do-nothing stand-in.
template <class T>
class ServiceSlot {
  public:
    explicit ServiceSlot(T& standIn) : standIn_(&standIn), service_(&standIn) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;
    ServiceSlot& operator=(T* service) {
        service_ = service != nullptr ? service : standIn_;
        return *this;
    }
    T* operator->() const { return service_; }
    T& operator*() const { return *service_; }
    // True while a real service is set.
    bool isSet() const { return service_ != standIn_; }

  private:
    T* standIn_;
    T* service_;
};

// Do-nothing stand-ins of every service, owned by the context they serve.
struct NullServices {
    NullDevice device;
    NullAudio audio;
    NullAlerts alerts;
    NullSceneNavigator scenes;
    LocalPackages packages;
    AppSettings settings = AppSettings::builtIn();
    Analytics analytics;
    VideoAds ads;
    ReviewPrompt popup;
    Store store;
    ScriptCommands scriptCommands;
    StateFields stateFields;
};

// Everything a scene or module of the game reaches, passed explicitly so that every test can build a
// fresh one. Every service is there: a test sets the ones it needs, the others do nothing.
struct GameContext {
    GameContext(Runtime& runtime, UtilityLoadsave loadsave, std::uint64_t seed)
        : random(seed), effectsRandom(~seed), runtime(runtime), player(std::move(loadsave)) {}
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

  private:
    NullServices nulls_;  // first: the slots below point at it

  public:
    GlobalVariable globals;
    // The game's outcomes: spin results, prizes, weighted picks.
    Random random;
    // Looks only (stars, shakes, snow, random symbols while reels spin), so that what a screen draws
    // never changes the outcomes a seed gives.
    Random effectsRandom;
    Runtime& runtime;
    // The player record's one owner: balances move and the record changes only through it.
    PlayerRecord player;
    // Whether its saves last (the browser's storage may refuse them), and the waits for them.
    LastingSaves lastingSaves;
    // The record as the game holds it now, for reading.
    const GameSettings& gameSettings = player.settings();
    // This run's play-time reminder: its sitting, the balance it began with and the count to the next.
    PlayReminder playReminder;
    // The Auto Spin panel's Start was tapped over a board: the board starts auto spin as it goes.
    bool autoSpinStartAsked = false;
    // The store family of the device: android uses Google Play billing; otherwise the Apple store
    // where the store says it serves the app.
    StoreKind storeKind = StoreKind::apple;

    // Platform services.
    ServiceSlot<Device> device{nulls_.device};
    ServiceSlot<Audio> audio{nulls_.audio};
    ServiceSlot<Alerts> alerts{nulls_.alerts};
    ServiceSlot<SceneNavigator> scenes{nulls_.scenes};
    // The boards' packages of pictures and sounds; the stand-in has every board on hand.
    ServiceSlot<AssetPackages> packages{nulls_.packages};

    // Outside services and their settings.
    ServiceSlot<const AppSettings> settings{nulls_.settings};
    ServiceSlot<Analytics> analytics{nulls_.analytics};
    ServiceSlot<VideoAds> ads{nulls_.ads};
    ServiceSlot<ReviewPrompt> popup{nulls_.popup};
    // The in-app store the shops sell through; the stand-in is never active.
    ServiceSlot<Store> store{nulls_.store};

    // The headless driver's registries, where modules add script commands and state fields.
    ServiceSlot<ScriptCommands> scriptCommands{nulls_.scriptCommands};
    ServiceSlot<StateFields> stateFields{nulls_.stateFields};

    // The display (tree, tweens, touch input): set by start-up; only scenes use it, and tests that
    // build scenes set one.
    Stage* stage = nullptr;

    // Writes the whole player record to "gamesettings.json". A failed write keeps the record in memory.
    bool saveSettings() { return player.save(); }

    static constexpr const char* kRecordFile = PlayerRecord::kRecordFile;
};

// Calm mode as it stands for this player on this device.
inline bool calmModeOn(const GameContext& context) {
    return calmModeOn(context.gameSettings, context.device->prefersReducedMotion());
}
