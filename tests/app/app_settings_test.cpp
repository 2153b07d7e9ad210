/*
 * Checks how app settings are read from JSON files, with built-in or shipped values standing in
 * for whatever a file lacks or gets wrong. Each test writes its files into a temporary directory,
 * reads them, and compares both the resulting settings and the messages gathered in a string
 * stream. The stream keeps growing over the reads of one test, so tests that judge a later read
 * clear it first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AppSettings.h"
#include "core/UtilityBasic.h"
#include "support/TempDir.h"

namespace {

// The built-in values under the keys of the settings file, so a test can change one of them and
// still have a complete file.
nlohmann::json shippedJson() {
    const AppSettings s = AppSettings::builtIn();
    return {{"vungleAppID", s.vungleAppID},
            {"vunglePlacementInterstitial", s.vunglePlacementInterstitial},
            {"vunglePlacementRewarded", s.vunglePlacementRewarded},
            {"attributionAppID", s.attributionAppID},
            {"analyticsKey", s.analyticsKey},
            {"rateURL", s.rateURL},
            {"newGameURL", s.newGameURL},
            {"supportEmail", s.supportEmail}};
}

// Values of the right form, all different from the built-in ones.
nlohmann::json ownJson() {
    nlohmann::json own = {{"vungleAppID", "abcdefabcdefabcdefabcdef"},
                          {"vunglePlacementInterstitial", "DEFAULT-1234567"},
                          {"vunglePlacementRewarded", "REWARDED-7654321"},
                          {"attributionAppID", "my-own-attribution12"},
                          {"analyticsKey", "ABCDEFGHIJ0123456789"},
                          {"rateURL", "itms-apps://itunes.example.com/app/id1"},
                          {"supportEmail", "help.desk+slots@mail.example.org"}};
    own["newGameURL"] = nlohmann::json::array();
    // Entry k sits at index k - 1, so index 8 holds game9; the tests use these numbers to tell
    // entries apart.
    for (int k = 1; k <= 9; ++k) {
        own["newGameURL"].push_back("market://details?id=game" + std::to_string(k));
    }
    return own;
}

// Links each JSON key to its string member, so a test can reset a field by key. newGameURL is a
// list, not a string, and therefore has no entry here; looking it up with at() would throw.
const std::map<std::string, std::string AppSettings::*> kTextFields = {
    {"vungleAppID", &AppSettings::vungleAppID},
    {"vunglePlacementInterstitial", &AppSettings::vunglePlacementInterstitial},
    {"vunglePlacementRewarded", &AppSettings::vunglePlacementRewarded},
    {"attributionAppID", &AppSettings::attributionAppID},
    {"analyticsKey", &AppSettings::analyticsKey},
    {"rateURL", &AppSettings::rateURL},
    {"supportEmail", &AppSettings::supportEmail},
};

// GoogleTest builds a new fixture for each test, so the directory and the message stream start out
// empty.
struct SettingsFiles : ::testing::Test {
    TempDir dir;
    std::ostringstream errors;

    std::filesystem::path write(const std::string& name, const nlohmann::json& object) {
        dir.write(name, object.dump(2));
        return dir.path() / name;
    }
    // Reads with the built-in settings as the fallback; the "shipped" label is the word the
    // messages are expected to use for that fallback.
    AppSettings read(const nlohmann::json& object) {
        return readSettingsFile(write("settings.json", object), AppSettings::builtIn(), errors, "shipped");
    }
};

}  // namespace

TEST_F(SettingsFiles, ShippedFileHoldsTheBuiltInPlaceholdersOfTheDocumentedForms) {
    const char* binary = std::getenv("SLOTS_BINARY_DIR");
    // Stops the test when the variable is unset, since building a path from a null pointer is
    // undefined behaviour.
    ASSERT_NE(binary, nullptr);
    const AppSettings shipped = readSettingsFile(std::filesystem::path(binary) / kSettingsFile,
                                                 AppSettings::builtIn(), errors, "built-in");
    EXPECT_EQ(errors.str(), "") << "every shipped value has its form";
    EXPECT_EQ(shipped, AppSettings::builtIn());
    EXPECT_EQ(shipped.newGameURL[3], shipped.rateURL) << "entry 4 is this game's own page";
    EXPECT_EQ(shipped.newGameURL[5], shipped.newGameURL[0]) << "entry 6 repeats entry 1";
}

TEST_F(SettingsFiles, AFileOfRightFormsReplacesEverything) {
    const AppSettings settings = read(ownJson());
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(settings.vungleAppID, "abcdefabcdefabcdefabcdef");
    EXPECT_EQ(settings.vunglePlacementInterstitial, "DEFAULT-1234567");
    EXPECT_EQ(settings.vunglePlacementRewarded, "REWARDED-7654321");
    EXPECT_EQ(settings.attributionAppID, "my-own-attribution12");
    EXPECT_EQ(settings.analyticsKey, "ABCDEFGHIJ0123456789");
    EXPECT_EQ(settings.rateURL, "itms-apps://itunes.example.com/app/id1");
    EXPECT_EQ(settings.newGameURL[8], "market://details?id=game9");
    EXPECT_EQ(settings.supportEmail, "help.desk+slots@mail.example.org");
}

TEST_F(SettingsFiles, AMissingOrMisformedKeyKeepsTheShippedValueAndIsNamedButNotShown) {
    struct Case {
        const char* key;
        nlohmann::json value;  // null: the key is left out
    };
    // Many wrong values keep the right length, so that only their form can give them away:
    // DEFAULTS-123456 has 15 characters like DEFAULT-1234567, and the four attributionAppID values
    // all have 20 like the accepted one.
    const Case cases[] = {
        {"vungleAppID", nullptr},
        {"vungleAppID", "ABCDEFABCDEFABCDEFABCDEF"},          // capitals
        {"vungleAppID", "abcdefabcdefabcdefabcde"},           // 23
        {"vunglePlacementInterstitial", "DEFAULTS-123456"},   // six digits
        {"vunglePlacementInterstitial", "REWARDED-7654321"},  // 16, the rewarded form
        {"vunglePlacementInterstitial", 1234567},
        {"vunglePlacementRewarded", "DEFAULT-1234567"},
        {"vunglePlacementRewarded", "REWARDED_7654321"},
        {"attributionAppID", "myownattributionid12"},  // one group
        {"attributionAppID", "my-own-attribution-1"},  // four groups
        {"attributionAppID", "my--own-attribution1"},  // an empty group
        {"attributionAppID", "My-own-attribution1X"},
        {"analyticsKey", "abcdefghij0123456789"},
        {"analyticsKey", "ABCDEFGHIJ012345678"},
        {"analyticsKey", nullptr},
        {"rateURL", "javascript:alert(1)"},
        {"rateURL", "https://example.com/a b"},
        {"rateURL", "https://"},
        {"supportEmail", "help@example.com?bcc=everyone@example.com"},
        {"supportEmail", "no-at-sign.example.com"},
        {"supportEmail", "help@localhost"},
        {"newGameURL", "https://example.com/one"},
        {"newGameURL", nlohmann::json::array({"https://example.com/one"})},
    };
    const AppSettings builtIn = AppSettings::builtIn();
    for (const Case& c : cases) {
        // Drops the messages of the previous case, or the line count below would include them.
        errors.str("");
        nlohmann::json object = ownJson();
        // A null stands for a missing key, so the key is erased instead of being written as a JSON
        // null.
        if (c.value.is_null()) {
            object.erase(c.key);
        } else {
            object[c.key] = c.value;
        }
        const AppSettings settings = read(object);
        // Copied now because the second read below writes to the same stream.
        const std::string said = errors.str();
        // Exactly one line: the bad key is reported once and the good keys cause no message.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.key << ": " << said;
        EXPECT_NE(said.find(std::string("'") + c.key + "'"), std::string::npos) << said;
        EXPECT_NE(said.find("shipped value"), std::string::npos) << said;
        // Numbers and arrays are left out because get<std::string>() throws for them.
        if (c.value.is_string()) {
            EXPECT_EQ(said.find(c.value.get<std::string>()), std::string::npos)
                << "the value is never shown: " << said;
        }
        // That key keeps the shipped value; the others come from the file.
        AppSettings expected = readSettingsFile(write("own.json", ownJson()), builtIn, errors, "shipped");
        // The expected settings are the fully valid file with this one field put back to its
        // built-in value. Comparing whole structures also shows whether a bad key disturbed any
        // other field. A newGameURL that is no list, or a list of one entry, loses the whole list
        // and not just part of it.
        if (std::string(c.key) == "newGameURL") {
            expected.newGameURL = builtIn.newGameURL;
        } else {
            expected.*kTextFields.at(c.key) = builtIn.*kTextFields.at(c.key);
        }
        EXPECT_EQ(settings, expected) << c.key;
    }
}

TEST_F(SettingsFiles, ABadCrossPromotionLinkKeepsOnlyThatEntry) {
    nlohmann::json object = ownJson();
    object["newGameURL"][6] = "file:///etc/passwd";
    const AppSettings settings = read(object);
    // Messages count entries from 1, so index 6 is reported as entry 7.
    EXPECT_NE(errors.str().find("'newGameURL[7]'"), std::string::npos) << errors.str();
    // The refused link itself must not be quoted in the message.
    EXPECT_EQ(errors.str().find("passwd"), std::string::npos);
    EXPECT_EQ(settings.newGameURL[6], AppSettings::builtIn().newGameURL[6]);
    // The neighbouring entry still comes from the file, unlike the case of a list of the wrong
    // length, where all entries fall back.
    EXPECT_EQ(settings.newGameURL[5], "market://details?id=game6");
}

TEST_F(SettingsFiles, UnreadableOrNonObjectFilesGiveTheFallbackWithOneLine) {
    // The first file is cut off in the middle of a value; the second is valid JSON but has a list
    // where an object is needed.
    dir.write("broken.json", "{\"vungleAppID\": ");
    dir.write("list.json", "[1, 2]");
    // Neither a FIFO nor a device may hang the game or fill its memory; nor may a file nested so
    // deeply that reading it would overflow the stack.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.json");
    std::filesystem::create_directory(dir.path() / "folder.json");
    // This file and the next are well-formed JSON: what they try is depth, with 100,000 nested
    // arrays, and size, with a string of 2 MiB.
    dir.write("deep.json", "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    dir.write("huge.json", "{\"x\":\"" + std::string(2 * 1024 * 1024, 'a') + "\"}");
    // absent.json is deliberately never created, so a missing file is held to the same rule as an
    // unreadable one.
    for (const char* name : {"broken.json", "list.json", "absent.json", "fifo.json", "zero.json",
                             "folder.json", "deep.json", "huge.json"}) {
        errors.str("");
        EXPECT_EQ(readSettingsFile(dir.path() / name, AppSettings::builtIn(), errors, "shipped"),
                  AppSettings::builtIn());
        const std::string said = errors.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(name), std::string::npos) << said;
    }
}

TEST_F(SettingsFiles, UnknownKeysAreNamedAndIgnored) {
    nlohmann::json object = ownJson();
    // Differs from analyticsKey only in the case of one letter, so keys must match exactly. The
    // value has the right form, yet it must not appear in the message either.
    object["analyticskey"] = "ABCDEFGHIJ0123456789";
    read(object);
    EXPECT_NE(errors.str().find("unknown key 'analyticskey'"), std::string::npos) << errors.str();
    EXPECT_EQ(errors.str().find("ABCDEFGHIJ0123456789"), std::string::npos);
}

TEST_F(SettingsFiles, UnknownKeysReachStderrEscapedCutAndCounted) {
    nlohmann::json object = ownJson();
    // ESC ] 0 ; text BEL is the terminal sequence that sets a window title; printed raw, it would
    // act on the terminal. dump() writes keys in sorted order and ESC sorts before letters, so
    // this key comes first and falls within the reported lines.
    object["\x1b]0;owned\x07key"] = 1;
    object[std::string(500'000, 'k')] = 1;
    // Together with the two keys above this makes 10,002 unknown keys, the total used in the last
    // check.
    for (int k = 0; k < 10'000; ++k)
        object["extra" + std::to_string(k)] = k;
    read(object);
    const std::string said = errors.str();
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << "no control sequence reaches the terminal";
    // The doubled backslashes stand for a visible backslash, so the message must spell the control
    // bytes out as text.
    EXPECT_NE(said.find("unknown key '\\x1b]0;owned\\x07key' ignored"), std::string::npos)
        << said.substr(0, 2000);
    EXPECT_LT(said.size(), 10'000u) << "a long key is cut";
    // One line for each reported key up to the limit, plus a closing line that counts the rest.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), UtilityBasic::kMaxNoticeLines + 1);
    EXPECT_NE(
        said.find(std::to_string(10'002 - UtilityBasic::kMaxNoticeLines) + " more unknown keys ignored"),
        std::string::npos)
        << said.substr(said.size() - 300);
}

TEST_F(SettingsFiles, TheOverrideFileGoesOverTheShippedOne) {
    nlohmann::json shipped = shippedJson();
    // Differs from both the built-in and the override value, so the result shows which source it
    // came from.
    shipped["rateURL"] = "https://shipped.example.com/page";
    const auto shippedFile = write("settings.json", shipped);
    nlohmann::json override = ownJson();
    // With the key gone from the override, the shipped file has to supply it.
    override.erase("rateURL");
    const auto overrideFile = write("override.json", override);

    const AppSettings settings = loadAppSettings(shippedFile, overrideFile, errors);
    EXPECT_EQ(settings.analyticsKey, "ABCDEFGHIJ0123456789");
    EXPECT_EQ(settings.rateURL, "https://shipped.example.com/page")
        << "a missing key keeps the shipped value";
    EXPECT_NE(errors.str().find("'rateURL' is missing"), std::string::npos) << errors.str();

    // The message about the missing key is cleared first; a complete shipped file read without an
    // override must then add none.
    errors.str("");
    EXPECT_EQ(loadAppSettings(shippedFile, std::nullopt, errors).rateURL, "https://shipped.example.com/page");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(SettingsFiles, WithoutTheShippedFileTheBuiltInValuesServe) {
    // missing.json is never written, so both the values and the message must come from the last
    // fallback.
    const AppSettings settings = loadAppSettings(dir.path() / "missing.json", std::nullopt, errors);
    EXPECT_EQ(settings, AppSettings::builtIn());
    EXPECT_NE(errors.str().find("built-in"), std::string::npos) << errors.str();
}
