// The settings reader on any bytes. Checks that settings it accepted are accepted again unchanged:
// a value taken from the file is always one of its form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/AppSettings.h"
#include "core/LimitedJson.h"

namespace {

// The way back from settings to a file's object. It has to carry each key settingsFromObject looks
// for, since a key left out is reported as missing and would fail the check below.
nlohmann::json asJson(const AppSettings& s) {
    return {{"vungleAppID", s.vungleAppID},
            {"vunglePlacementInterstitial", s.vunglePlacementInterstitial},
            {"vunglePlacementRewarded", s.vunglePlacementRewarded},
            {"attributionAppID", s.attributionAppID},
            {"analyticsKey", s.analyticsKey},
            {"rateURL", s.rateURL},
            {"newGameURL", s.newGameURL},
            {"supportEmail", s.supportEmail}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json object = parseLimitedJson(
        std::string_view(reinterpret_cast<const char*>(data), size), kJsonFileLimits.maxDepth);
    if (!object.is_object())
        return 0;
    std::ostringstream errors;
    // Refused values fall back to the built-in ones, so an empty object tests the built-in
    // settings themselves. What this reading reports is not checked.
    const AppSettings settings =
        settingsFromObject(object, "settings.json", AppSettings::builtIn(), errors, "shipped");

    std::ostringstream again;
    const AppSettings reread =
        settingsFromObject(asJson(settings), "settings.json", AppSettings::builtIn(), again, "shipped");
    // Equality alone is not enough: a built-in value that broke its own form would be refused and
    // replaced by itself, equal but with a warning.
    if (!(reread == settings) || !again.str().empty()) {
        std::fprintf(stderr, "broken: accepted settings are refused on a second reading:\n%s",
                     again.str().c_str());
        std::abort();
    }
    return 0;
}
