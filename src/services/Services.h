#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "services/AnalyticsLog.h"
#include "services/SandboxAdNetwork.h"
#include "services/SandboxStore.h"
#include "services/UtilityAds.h"
#include "services/UtilityAnalytics.h"
#include "services/UtilityPopup.h"

struct CommandLine;
struct GameContext;

// Where startServices looks and writes.
struct ServiceOptions {
    std::filesystem::path assetRoot;       // holds the shipped settings.json
    std::ostream* errors = nullptr;        // settings problems and write errors; null: std::cerr
    std::ostream* debugConsole = nullptr;  // the services' start-up reports; null: not shown
};

// The game's outside services for one run: settings, the local analytics and attribution services
// writing analytics.jsonl, the sandbox ad network, the sandbox store of storeList, and the modules the
// scenes call. Owns them all and points the context at them (its storeKind is the store's, for the Android
// list); on destruction it clears those pointers again. The context (with its runtime) must outlive it.
class Services {
  public:
    Services(GameContext& context, AppSettings settings, std::ostream& errors,
             StoreKind storeList = StoreKind::apple);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Initialises the ad network, then attribution, then analytics, as start-up does; then the store
    // with the shops' transaction handler, so that a payment an earlier run did not finish is
    // delivered and credited soon after start-up (never during it: reports come on timers).
    void initialise(std::ostream* debugConsole);

    const AppSettings& settings() const { return settings_; }
    UtilityAnalytics& analytics() { return analytics_; }
    UtilityAds& ads() { return ads_; }
    UtilityPopup& popup() { return popup_; }
    SandboxAdNetwork& adNetwork() { return adNetwork_; }
    SandboxStore& store() { return store_; }
    const LocalAttribution& attribution() const { return attribution_; }

    // Headless "ad complete" / "ad close": ends the showing video watched to the end / closed. False
    // when no video shows.
    bool completeVideo() { return adNetwork_.finish(true); }
    bool closeVideo() { return adNetwork_.finish(false); }
    // The display layer's drawing of the sandbox video; null: none.
    void setVideoPresenter(AdVideoPresenter* presenter) { adNetwork_.setPresenter(presenter); }
    // The window's drawing of the sandbox store's confirmation; null: none (purchases wait for answer()).
    void setStorePresenter(PurchaseSheetPresenter* presenter) { store_.setPresenter(presenter); }

    // The headless state's "ads" (each {kind, placement, label}) and "analytics" (event names) since the
    // last call, as one object {"ads": [...], "analytics": [...]}; both lists start empty again.
    nlohmann::json takeStateFields();
    // The two halves of takeStateFields, each taking only its own list.
    nlohmann::json takeAdsState();
    nlohmann::json takeAnalyticsState();

  private:
    GameContext& context_;
    AppSettings settings_;
    AnalyticsLog log_;
    LocalAttribution attribution_;
    LocalAnalytics analyticsService_;
    SandboxAdNetwork adNetwork_;
    SandboxStore store_;
    UtilityAnalytics analytics_;
    UtilityAds ads_;
    UtilityPopup popup_;
};

// Start-up steps 4 to 6: reads the settings (the shipped file in options.assetRoot, then --settings),
// builds the services with the store of --store, initialises ad network, attribution and analytics in
// that order, then the store, and sets the context's settings, analytics, ads, popup and store. Never
// fails: bad settings are reported and replaced.
std::unique_ptr<Services> startServices(GameContext& context, const CommandLine& commandLine,
                                        const ServiceOptions& options);
