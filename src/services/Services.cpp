/*
 * Owns the ad, analytics, popup and store services and plugs them into the game context.
 * Construction sets the context's pointers, initialise() then starts the providers and the store
 * through them, and destruction unplugs them. startServices() performs the first two steps in that
 * order and hands ownership to the caller. The context must outlive the result.
 */
#include "services/Services.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/GameContext.h"
#include "services/ShopTransactions.h"

// The settings are moved into settings_, so the ads object is given the member and not the emptied
// parameter.
Services::Services(GameContext& context, AppSettings settings, std::ostream& errors, StoreKind storeList)
    : context_(context),
      settings_(std::move(settings)),
      log_(context.runtime, context.player.file().documentsFolder(), errors),
      attribution_(log_),
      analyticsService_(log_),
      adNetwork_(context.runtime),
      store_(context.runtime, context.player.file(), storeList),
      analytics_(&attribution_, &analyticsService_),
      ads_(context, settings_, &adNetwork_, &analytics_),
      popup_(context) {
    context.settings = &settings_;
    context.analytics = &analytics_;
    context.ads = &ads_;
    context.popup = &popup_;
    context.store = &store_;
    context.storeKind = storeList;
}

Services::~Services() {
    // Back to the context's stand-ins: nothing reaches services that are gone.
    if (&*context_.settings == &settings_)
        context_.settings = nullptr;
    // Each pointer is cleared only if it still leads to this object's service; one replaced by
    // someone else in the meantime is left alone.
    if (&*context_.analytics == &analytics_)
        context_.analytics = nullptr;
    if (&*context_.ads == &ads_)
        context_.ads = nullptr;
    if (&*context_.popup == &popup_)
        context_.popup = nullptr;
    if (&*context_.store == &store_)
        context_.store = nullptr;
}

void Services::initialise(std::ostream* debugConsole) {
    adNetwork_.init(UtilityAds::kProvider, UtilityAds::networkIds(settings_),
                    [this](const AdEvent& event) { ads_.vungleAdListener(event); });
    attribution_.init(settings_.attributionAppID, /*debugLogging=*/true);
    // The console pointer is copied into the callback, so the stream must last until the callback
    // has run. Null prints nothing.
    analyticsService_.init(settings_.analyticsKey, [debugConsole](std::string_view provider) {
        if (debugConsole) {
            *debugConsole << "analytics: initialised, provider " << provider << "\n";
        }
    });
    // Starting the store here, and not only when a shop opens, lets payments left unfinished by an
    // earlier run be reported at launch.
    ShopTransactions::startStore(context_);
}

nlohmann::json Services::takeAdsState() {
    nlohmann::json ads = nlohmann::json::array();
    for (const AdRequest& request : ads_.takeRequests()) {
        ads.push_back({{"kind", request.kind}, {"placement", request.placement}, {"label", request.label}});
    }
    return ads;
}

nlohmann::json Services::takeAnalyticsState() {
    return analytics_.takeSentEvents();
}

// Drains the same queues as the separate state fields, so whatever is taken here will not appear
// there. The store's state is not included.
nlohmann::json Services::takeStateFields() {
    return {{"ads", takeAdsState()}, {"analytics", takeAnalyticsState()}};
}

std::unique_ptr<Services> startServices(GameContext& context, const CommandLine& commandLine,
                                        const ServiceOptions& options) {
    // Without a stream of its own the caller gets errors on std::cerr, both from loading the
    // settings and from the services.
    std::ostream& errors = options.errors ? *options.errors : std::cerr;
    std::optional<std::filesystem::path> overrideFile;
    if (commandLine.settingsFile) {
        overrideFile = *commandLine.settingsFile;
    }
    auto services = std::make_unique<Services>(
        context, loadAppSettings(options.assetRoot / kSettingsFile, overrideFile, errors), errors,
        commandLine.store);
    services->initialise(options.debugConsole);
    return services;
}
