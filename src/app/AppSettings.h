#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The game's settings for its outside services and links. The ids and the analytics key identify the
// game to the vendors: they are never printed, shown or logged, only handed to the services.
struct AppSettings {
    std::string vungleAppID;                  // 24 lowercase hexadecimal characters
    std::string vunglePlacementInterstitial;  // 15 characters: capital letters, a hyphen, seven digits
    std::string vunglePlacementRewarded;      // 16 characters of the same form
    std::string attributionAppID;             // 20 characters: three groups of [a-z0-9] joined by hyphens
    std::string analyticsKey;                 // 20 capital letters and digits
    std::string rateURL;                      // this game's store page
    std::array<std::string, 9> newGameURL;    // cross-promotion links, entry k (from 0) is game k + 1
    std::string supportEmail;                 // the address of both mails of the options screen

    // The placeholder values the game ships with, compiled in for when even the shipped file is gone.
    static AppSettings builtIn();

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// True for a link of the form the settings hold (an http, https, itms-apps or market link with nothing in
// it that could end it early or change how it is opened): what the game may hand the device to open.
bool isOpenableLink(std::string_view text);

// The name of the shipped settings file in the asset root.
inline constexpr const char* kSettingsFile = "settings.json";

// The settings read from the JSON object in file, key by key over base: a key that is missing or not of
// its form keeps the base value, with one line on errors naming the key (never any value) and calling
// base's values fallback ("shipped", "built-in"). A file that cannot be read, is not a regular file, is
// larger or nested deeper than kJsonFileLimits or is not a JSON object gives base, with one line
// naming the file. Unknown keys are named and ignored.
AppSettings readSettingsFile(const std::filesystem::path& file, const AppSettings& base, std::ostream& errors,
                             std::string_view fallback);

// The settings of the JSON object read from file (named in the messages), key by key over base, as
// readSettingsFile does once the file is read and decoded.
AppSettings settingsFromObject(const nlohmann::json& object, const std::filesystem::path& file,
                               const AppSettings& base, std::ostream& errors, std::string_view fallback);

// The settings of a run: the shipped file over the built-in values, then overrideFile (--settings)
// over those when given. Problems are reported on errors as readSettingsFile does; never fails.
AppSettings loadAppSettings(const std::filesystem::path& shippedFile,
                            const std::optional<std::filesystem::path>& overrideFile, std::ostream& errors);
