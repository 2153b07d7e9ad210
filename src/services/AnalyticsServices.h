#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One named parameter of an attribution event: a text, or a number for "level".
struct EventParameter {
    std::string key;
    std::variant<std::string, std::int64_t> value;

    friend bool operator==(const EventParameter&, const EventParameter&) = default;
};
using EventParameters = std::vector<EventParameter>;

// The install-attribution service: receives standard events of a type with named parameters. A mobile
// build puts the vendor's SDK behind this; the game never waits for or reads an answer.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    // Starts the service for the app identified by appId; debugLogging makes the vendor log verbosely.
    // Its events are not needed by the game and are dropped.
    virtual void init(std::string_view appId, bool debugLogging) = 0;
    // Sends one standard event. Never fails the game: a failed send is the service's business.
    virtual void logEvent(std::string_view type, const EventParameters& parameters) = 0;
};

// The analytics service: receives events that are a bare name.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Starts the service with the game's API key; onInitialised gets the provider's name once it is up.
    virtual void init(std::string_view apiKey,
                      std::function<void(std::string_view provider)> onInitialised) = 0;
    // Sends one named event. Never fails the game.
    virtual void logEvent(std::string_view name) = 0;
};
