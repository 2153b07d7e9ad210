#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AutoSpinChoices.h"
#include "core/BoardRegistry.h"
#include "core/SpinHistory.h"
#include "core/UnsettledSpin.h"

// Paid-spin counters, one per registered board plus the grand total. Saved under the boards' scene names.
struct SpinTimes {
    std::vector<std::int64_t> boards =
        std::vector<std::int64_t>(boardIdentities().size());  // by board number
    std::int64_t Total = 0;

    // The counter of a registered board number (a board added after this record was made starts at 0).
    std::int64_t& ofBoard(int number);
    // The counter of a board scene name; nullptr for any other name.
    std::int64_t* forBoard(std::string_view sceneName);
    // The count of a board scene name; 0 for any other name.
    std::int64_t countOf(std::string_view sceneName) const;

    friend bool operator==(const SpinTimes&, const SpinTimes&) = default;
};

// Worlds the player opened with gems, one flag per registered board. Saved under the boards' scene names.
struct UnlockStage {
    std::deque<bool> boards = std::deque<bool>(boardIdentities().size());  // by board number

    // The flag of a registered board number (a board added after this record was made starts closed).
    bool& ofBoard(int number);
    // The flag of a board scene name; nullptr for any other name.
    bool* forBoard(std::string_view sceneName);
    // The flag of a board scene name; false for any other name.
    bool isOpen(std::string_view sceneName) const;

    friend bool operator==(const UnlockStage&, const UnlockStage&) = default;
};

// A store transaction the shops have handled: the store's id of it and the product it paid for.
// Kept in the record so that a report the store delivers again credits nothing.
struct StoreTransaction {
    std::string id;
    std::string product;

    friend bool operator==(const StoreTransaction&, const StoreTransaction&) = default;
};

// The largest totalScore a record holds: its level, the hundredth part, must fit an int.
inline constexpr double kMaxTotalScore = 1e11;

// What a record keeps, so that every save stays well under the read cap (kJsonFileLimits.maxBytes)
// and always loads again: the latest store transactions, each id and product at most this long, and
// unknown keys up to this many bytes as saved (pretty-printed, escapes included).
inline constexpr std::size_t kMaxStoreTransactions = 100;
inline constexpr std::size_t kMaxStoreTextBytes = 256;
inline constexpr std::size_t kMaxUnknownKeyBytes = 64 * 1024;

// The play-time reminder's choices in minutes (0, not among them, turns it off).
inline constexpr std::int64_t kPlayReminderChoices[] = {30, 60, 120};

// The player record, "gamesettings.json": everything the player owns. Coins and gems are 64-bit
// (a 4,000,000,000-coin package exists); wall-clock times are whole seconds since the epoch.
struct GameSettings {
    std::int64_t totalAmount = 300000;
    std::int64_t totalGem = 10;
    double totalScore = 1;
    bool soundOn = true;
    std::int64_t startTime = 0;
    std::int64_t menuBonusStartTime = 0;
    bool showReview = true;
    bool showBuyAd = true;
    std::int64_t buyAdFrequency = 10;
    std::int64_t lineMultiplier = 100;
    std::int64_t totalBoostTimes = 0;
    bool newGameBonus = true;
    std::int64_t firstStartTime = 0;
    std::int64_t lastReviewSpinNumber = 0;
    std::int64_t freeCoinsAdNextShowTime = 0;
    // The N of each board's 1-in-N big-win draw, by board number; saved as "<key>BigWinFrequency".
    std::vector<std::int64_t> bigWinFrequency = startingBigWinFrequencies();
    SpinTimes totalSpinTimes;
    UnlockStage unlockStage;
    // The shops' latest handled transactions, oldest first ("storeTransactions", saved once not empty).
    std::vector<StoreTransaction> storeTransactions;

    // A paid spin killed before all it won was credited: paid at the next start (absent when none).
    std::optional<UnsettledSpin> unsettledSpin;
    // Coins of bonuses and rewards already marked taken whose count-up has not yet added them to
    // totalAmount: paid at the next start ("owedCoins", saved only while above 0).
    std::int64_t owedCoins = 0;

    // The player's comfort choices, beyond the design's own settings. Each key is saved only once it
    // differs from its default, so a record of an older version simply lacks it.
    bool quickSpin = false;                // "quickSpin": reels land sooner, a tap lands them at once
    std::optional<bool> calmMode;          // "calmMode": no shakes, flashes or snow; absent until chosen
    std::int64_t musicVolume = 100;        // "musicVolume": percent, 0 to 100
    std::int64_t effectsVolume = 100;      // "effectsVolume": percent, 0 to 100
    std::int64_t playReminderMinutes = 0;  // "playReminderMinutes": 0 (off) or a kPlayReminderChoices
    bool stretchScreen = false;            // "stretchScreen": the frame stretched to the screen's shape
    bool largeText = false;                // "largeText": the HUD's numbers and the dialogs' texts larger
    // The latest paid spins and their chains ("spinHistory", saved once not empty).
    SpinHistory spinHistory;
    // The auto-spin limits ("autoSpinLimits", saved once one differs from its default).
    AutoSpinChoices autoSpinLimits;

    // The board's own care, saved as the comfort choices are: "quickSpinHintShown", the one-time hint
    // that a tap on the reels stops them has been shown; "showSitting", the board shows the sitting's
    // play time and net result.
    bool quickSpinHintShown = false;
    bool showSitting = false;

    // Keys this version does not know, kept so that saving never drops what a newer version wrote.
    nlohmann::json unknownKeys = nlohmann::json::object();

    // The big-win frequency of a registered board number (a board added later starts at its row's value).
    std::int64_t& bigWinFrequencyOf(int number);

    // Each registered board's starting big-win frequency, by board number.
    static std::vector<std::int64_t> startingBigWinFrequencies();

    // A record as first created at wall-clock time now: both bonus clocks two board intervals back.
    static GameSettings createDefault(std::int64_t now);

    // A record read from a decoded JSON object, brought up to date at wall-clock time now. Each key is
    // repaired on its own: one that is missing, of the wrong type or below its range takes the value a
    // new record would have; one above its range takes the top of it (balances and counters saturate;
    // a bonus clock more than its interval ahead of now takes now). An unknown key is kept unless it
    // nests past kJsonFileLimits or the unknown keys kept before it leave no room for it within
    // kMaxUnknownKeyBytes; of the store transactions the latest kMaxStoreTransactions are kept, and
    // one with an overlong id or product is dropped; of the spin history, an entry that does not fit
    // is dropped alone (SpinHistory::fromJson). Every repaired key's name (or dropped unknown
    // key's) is appended to repairedKeys when given.
    static GameSettings fromJson(const nlohmann::json& object, std::int64_t now,
                                 std::vector<std::string>* repairedKeys = nullptr);

    // The record as the JSON object that is saved.
    nlohmann::json toJson() const;

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// How much larger Large Text draws the HUD's numbers and the dialogs' texts, where they have room.
inline constexpr double kLargeTextScale = 1.2;

// The share of their design size those texts are drawn at: kLargeTextScale with Large Text on, else 1.
inline double largeTextScale(const GameSettings& record) {
    return record.largeText ? kLargeTextScale : 1.0;
}

// Calm mode as it stands: the player's choice, or the device's preference for less motion until the
// player has made one.
inline bool calmModeOn(const GameSettings& record, bool devicePrefersReducedMotion) {
    return record.calmMode.value_or(devicePrefersReducedMotion);
}
