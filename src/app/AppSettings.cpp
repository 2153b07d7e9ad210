/*
 * Builds the app's settings in layers: built-in values, then the shipped file, then an optional
 * override file. Each layer starts as a copy of the one below and replaces only the values that
 * pass their check, so one bad value costs that value and not the whole file. A file that cannot
 * be read, or is not a JSON object, leaves the layer below as it was. Problems go to the error
 * stream as text, and the caller gets a full set of settings either way. The link check used on
 * the files is also offered to other code.
 */
#include "app/AppSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "core/LimitedJson.h"
#include "core/UtilityBasic.h"

namespace {

// These tests compare plain ASCII ranges, so the locale has no say and bytes above 0x7f fail.
bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || isDigit(c);
}

// True for empty text, so each caller has to rule out an empty part by a size or position check of
// its own.
bool allOf(std::string_view text, bool (*test)(char)) {
    return std::all_of(text.begin(), text.end(), test);
}

bool isAppId(std::string_view text) {
    return text.size() == 24 && allOf(text, isLowerHex);
}

// Capital letters, a hyphen and seven digits, size characters in all.
bool isPlacementOfSize(std::string_view text, std::size_t size) {
    if (text.size() != size) {
        return false;
    }
    // The hyphen's place follows from the seven digits after it: at size 15 it is index 7, with
    // digits at 8 to 14. The size must be at least 8, or this unsigned subtraction wraps round.
    const std::size_t hyphen = size - 8;
    return hyphen > 0 && text[hyphen] == '-' && allOf(text.substr(0, hyphen), isUpper) &&
           allOf(text.substr(hyphen + 1), isDigit);
}
// Seven capital letters before the hyphen, as in INTERST-0000001.
bool isInterstitialPlacement(std::string_view text) {
    return isPlacementOfSize(text, 15);
}
// One letter more than the interstitial form: eight before the hyphen, as in REWARDED-0000002.
bool isRewardedPlacement(std::string_view text) {
    return isPlacementOfSize(text, 16);
}

// Splits the text at its hyphens and checks each group. For slots-canyon-sandbox the groups start
// at 0, 6 and 13; after the last one start becomes 21, past the size of 20, and the loop ends with
// three groups.
bool isAttributionId(std::string_view text) {
    if (text.size() != 20) {
        return false;
    }
    int groups = 0;
    std::size_t start = 0;
    // Start may equal the size: a trailing hyphen then gives one more, empty group, which is
    // refused. With < it would go unseen.
    while (start <= text.size()) {
        // The last group has no hyphen after it; min turns npos into the end of the text.
        const std::size_t end = std::min(text.find('-', start), text.size());
        const std::string_view group = text.substr(start, end - start);
        if (group.empty() || !allOf(group, isLowerOrDigit)) {
            return false;
        }
        ++groups;
        start = end + 1;
    }
    return groups == 3;
}

bool isAnalyticsKey(std::string_view text) {
    return text.size() == 20 && allOf(text, [](char c) { return isUpper(c) || isDigit(c); });
}

// A web or store link with nothing in it that could end the link early or change how it is opened.
bool isLink(std::string_view text) {
    static constexpr std::string_view schemes[] = {"https://", "http://", "itms-apps://", "market://"};
    const auto scheme = std::find_if(std::begin(schemes), std::end(schemes),
                                     [&](std::string_view s) { return text.starts_with(s); });
    if (scheme == std::end(schemes) || text.size() == scheme->size() || text.size() > 2048) {
        return false;
    }
    // Spaces, control characters and non-ASCII bytes all fail, whether char is signed (negative,
    // so below the space) or unsigned (above 0x7e).
    return allOf(text, [](char c) { return c > ' ' && c < 0x7f && c != '"' && c != '\'' && c != '\\'; });
}

// A plain address: it becomes part of a mail link, so nothing that could add headers or a second address.
bool isEmail(std::string_view text) {
    // The first @ divides the address. A second one lands in the domain, where it is not an
    // allowed character.
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || text.size() > 254) {
        return false;
    }
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    // The last dot sets off the final label: for a.io the size 4 less the position 1 is 3, which
    // passes; for a.b it is 2, which is refused.
    const std::size_t dot = domain.rfind('.');
    const bool localOk = allOf(local, [](char c) {
        return isLowerOrDigit(c) || isUpper(c) || std::string_view("._%+-").find(c) != std::string_view::npos;
    });
    const bool domainOk =
        allOf(domain, [](char c) { return isLowerOrDigit(c) || isUpper(c) || c == '.' || c == '-'; });
    // At least one character before the last dot and two after it.
    return localOk && domainOk && dot != std::string_view::npos && dot > 0 && domain.size() - dot > 2;
}

// Ties a key to the member it fills and the check it must pass. The form completes the sentence
// "is not ..." in the warning.
struct TextSetting {
    const char* key;
    std::string AppSettings::*field;
    bool (*valid)(std::string_view);
    const char* form;  // said on stderr when the value is wrong
};

// A row here is enough for a key to be read, checked and known. The asJson function in
// fuzz_settings.cpp must write the key as well.
constexpr TextSetting kTextSettings[] = {
    {"vungleAppID", &AppSettings::vungleAppID, isAppId, "24 lowercase hexadecimal characters"},
    {"vunglePlacementInterstitial", &AppSettings::vunglePlacementInterstitial, isInterstitialPlacement,
     "15 characters: capital letters, a hyphen and seven digits"},
    {"vunglePlacementRewarded", &AppSettings::vunglePlacementRewarded, isRewardedPlacement,
     "16 characters: capital letters, a hyphen and seven digits"},
    {"attributionAppID", &AppSettings::attributionAppID, isAttributionId,
     "20 characters: three groups of lowercase letters and digits joined by hyphens"},
    {"analyticsKey", &AppSettings::analyticsKey, isAnalyticsKey, "20 capital letters and digits"},
    {"rateURL", &AppSettings::rateURL, isLink, "an http, https or store link"},
    {"supportEmail", &AppSettings::supportEmail, isEmail, "a plain e-mail address"},
};
// Kept out of the table because its value is a list, checked link by link.
constexpr const char* kNewGameKey = "newGameURL";

// One line naming the file and the key, never the value: the ids and the key are not to be printed.
void warn(std::ostream& errors, const std::filesystem::path& file, std::string_view key,
          std::string_view what, std::string_view fallback) {
    errors << "slots: " << file.string() << ": '" << key << "' " << what << "; using the " << fallback
           << " value\n";
}

}  // namespace

// The lowest layer, used without a check, so these values must themselves have the forms the table
// asks for; the settings fuzzer depends on it.
AppSettings AppSettings::builtIn() {
    constexpr const char* store = "https://apps.example.com/";
    AppSettings s;
    s.vungleAppID = "0123456789abcdef00000000";
    s.vunglePlacementInterstitial = "INTERST-0000001";
    s.vunglePlacementRewarded = "REWARDED-0000002";
    s.attributionAppID = "slots-canyon-sandbox";
    s.analyticsKey = "SANDBOXANALYTICS0000";
    // Set before the list below, which copies it as entry 4.
    s.rateURL = std::string(store) + "slots-canyon-casino";
    // Entry 4 is this game's own page and entry 6 repeats entry 1; neither is ever drawn.
    s.newGameURL = {std::string(store) + "gold-rush-slots",      std::string(store) + "pirate-treasure-slots",
                    std::string(store) + "dragon-fortune-slots", s.rateURL,
                    std::string(store) + "vegas-nights-slots",   std::string(store) + "gold-rush-slots",
                    std::string(store) + "safari-gold-slots",    std::string(store) + "ocean-pearl-slots",
                    std::string(store) + "royal-crown-slots"};
    s.supportEmail = "support@example.com";
    return s;
}

// The fallback is only a word for the messages; it should name the layer that base holds.
AppSettings readSettingsFile(const std::filesystem::path& file, const AppSettings& base, std::ostream& errors,
                             std::string_view fallback) {
    const JsonObjectFile read = readJsonObject(file, kJsonFileLimits);
    using Outcome = JsonObjectFile::Outcome;
    if (read.outcome == Outcome::missing || read.outcome == Outcome::unreadable) {
        errors << "slots: settings file " << file.string() << " cannot be read; using the " << fallback
               << " settings\n";
        return base;
    }
    if (read.outcome == Outcome::undecodable) {
        errors << "slots: settings file " << file.string() << " is not a JSON object; using the " << fallback
               << " settings\n";
        return base;
    }
    return settingsFromObject(read.object, file, base, errors, fallback);
}

AppSettings settingsFromObject(const nlohmann::json& object, const std::filesystem::path& file,
                               const AppSettings& base, std::ostream& errors, std::string_view fallback) {
    // Starting from base means a branch that only warns has already kept the right value.
    AppSettings settings = base;
    // The type is tested before the value is taken as a string, since get_ref throws on any other
    // type.
    for (const TextSetting& setting : kTextSettings) {
        const auto found = object.find(setting.key);
        if (found == object.end()) {
            warn(errors, file, setting.key, "is missing", fallback);
        } else if (!found->is_string() || !setting.valid(found->get_ref<const std::string&>())) {
            warn(errors, file, setting.key, std::string("is not ") + setting.form, fallback);
        } else {
            settings.*setting.field = found->get<std::string>();
        }
    }

    const auto links = object.find(kNewGameKey);
    if (links == object.end()) {
        // A wrong type or length rejects the whole list; once the length fits, each link stands or
        // falls alone and a bad one keeps base's link at that place.
        warn(errors, file, kNewGameKey, "is missing", fallback);
    } else if (!links->is_array() || links->size() != settings.newGameURL.size()) {
        warn(errors, file, kNewGameKey, "is not a list of 9 links", fallback);
    } else {
        for (std::size_t k = 0; k < settings.newGameURL.size(); ++k) {
            const nlohmann::json& link = (*links)[k];
            if (link.is_string() && isLink(link.get_ref<const std::string&>())) {
                settings.newGameURL[k] = link.get<std::string>();
            } else {
                // Messages count the links from 1, so k = 3 is reported as newGameURL[4].
                warn(errors, file, std::string(kNewGameKey) + "[" + std::to_string(k + 1) + "]",
                     "is not an http, https or store link", fallback);
            }
        }
    }

    // A key comes from the file: escaped and cut, and a flood of them is counted rather than listed.
    int unknown = 0;
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const bool known =
            key == kNewGameKey || std::any_of(std::begin(kTextSettings), std::end(kTextSettings),
                                              [&](const TextSetting& s) { return key == s.key; });
        // The count goes up only for unknown keys and keeps rising past the limit, so that the
        // line after the loop can give the remainder: three keys over the limit are reported as 3
        // more.
        if (!known && ++unknown <= UtilityBasic::kMaxNoticeLines) {
            errors << "slots: " << file.string() << ": unknown key '" << UtilityBasic::printable(key)
                   << "' ignored\n";
        }
    }
    if (unknown > UtilityBasic::kMaxNoticeLines) {
        errors << "slots: " << file.string() << ": " << unknown - UtilityBasic::kMaxNoticeLines
               << " more unknown keys ignored\n";
    }
    return settings;
}

// The order sets the precedence: a good override value wins, then a good shipped one, then the
// built-in one. An override is read as a full file, so a key it leaves out keeps its value but
// draws a warning.
AppSettings loadAppSettings(const std::filesystem::path& shippedFile,
                            const std::optional<std::filesystem::path>& overrideFile, std::ostream& errors) {
    AppSettings settings = readSettingsFile(shippedFile, AppSettings::builtIn(), errors, "built-in");
    if (overrideFile) {
        settings = readSettingsFile(*overrideFile, settings, errors, "shipped");
    }
    return settings;
}

// Applies the same rule as the settings reader, so a link accepted from a file passes here too.
bool isOpenableLink(std::string_view text) {
    return isLink(text);
}
