#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The player's auto-spin limits, saved in the record under "autoSpinLimits". Each is off (or, for
// the count, until stopped) until the player chooses it, so auto spin plays as it always did.
struct AutoSpinChoices {
    std::int64_t spins = 0;        // paid spins per auto spin; 0: until stopped
    std::int64_t lossPercent = 0;  // stop once the balance fell by this share of the start; 0: off
    std::int64_t winTimes = 0;     // stop after a spin that won this many total bets; 0: off
    bool stopOnFeature = false;    // stop once a chain showed free spins, a board's feature or the bonus game
    bool askFirst = false;         // a long press on Spin opens the limits with "Start" instead

    // True when every limit is as a new record has it: nothing is saved.
    bool isDefault() const { return *this == AutoSpinChoices{}; }

    // The object saved under "autoSpinLimits": only the members that differ from their default.
    nlohmann::json toJson() const;
    // The choices of a saved value: a member missing is its default; one of the wrong type or not
    // among its choices is its default and named in repairedKeys as "autoSpinLimits.<member>"; a
    // value that is not an object gives the defaults and is named "autoSpinLimits".
    static AutoSpinChoices fromJson(const nlohmann::json& value, std::vector<std::string>* repairedKeys);

    friend bool operator==(const AutoSpinChoices&, const AutoSpinChoices&) = default;
};

// One choice of a setting: the value kept and the text the panel shows for it.
struct AutoSpinOption {
    std::int64_t value;
    std::string_view text;
};

// One setting of the limits, with its choices in the order a tap steps through them (the default first).
struct AutoSpinSetting {
    std::string_view id;                    // touch id and script name
    std::string_view label;                 // the panel's row label
    std::int64_t AutoSpinChoices::*number;  // the setting's field, or nullptr for a switch
    bool AutoSpinChoices::*flag;            // the switch's field, or nullptr for a number
    std::array<AutoSpinOption, 5> options;
    std::size_t optionCount;
};

// The settings in the panel's order, each with its choices; "spins" first.
inline constexpr AutoSpinSetting kAutoSpinSettings[] = {
    {"spins",
     "Number of Spins",
     &AutoSpinChoices::spins,
     nullptr,
     {{{0, "Until Stopped"}, {10, "10"}, {25, "25"}, {50, "50"}, {100, "100"}}},
     5},
    {"loss",
     "Stop if Balance Falls by",
     &AutoSpinChoices::lossPercent,
     nullptr,
     {{{0, "Off"}, {10, "10%"}, {25, "25%"}, {50, "50%"}}},
     4},
    {"win",
     "Stop on a Single Win of",
     &AutoSpinChoices::winTimes,
     nullptr,
     {{{0, "Off"}, {20, "20x Bet"}, {50, "50x Bet"}, {100, "100x Bet"}}},
     4},
    {"feature",
     "Stop on Any Feature",
     nullptr,
     &AutoSpinChoices::stopOnFeature,
     {{{0, "Off"}, {1, "On"}}},
     2},
    {"ask", "Ask Before Auto Spin", nullptr, &AutoSpinChoices::askFirst, {{{0, "Off"}, {1, "On"}}}, 2},
};

// The value a setting holds in choices (a switch: 0 or 1).
std::int64_t autoSpinValue(const AutoSpinChoices& choices, const AutoSpinSetting& setting);
// Sets a setting to value; false, with nothing changed, when value is not among its choices.
bool setAutoSpinValue(AutoSpinChoices& choices, const AutoSpinSetting& setting, std::int64_t value);
// The text of the choice a setting holds.
std::string_view autoSpinText(const AutoSpinChoices& choices, const AutoSpinSetting& setting);
// The setting's next choice after the one held, the first again after the last.
std::int64_t nextAutoSpinValue(const AutoSpinChoices& choices, const AutoSpinSetting& setting);
// The setting of an id; nullptr for any other.
const AutoSpinSetting* findAutoSpinSetting(std::string_view id);
