#pragma once

#include <cstdint>
#include <utility>

#include "app/UtilityLoadsave.h"
#include "core/GameSettings.h"

// The one owner of the player record "gamesettings.json": every coin and gem that moves goes through
// debit and credit, every other change through update, and each is saved at once, so that the
// balances can be followed in one place. Typical use:
//   if (!player.debit(bet, gems)) { alert... }   // a paid spin
//   player.credit(win);                           // a win, a bonus, a purchase
//   player.update([&](GameSettings& s) { s.startTime = now; });
// A failed save keeps the change in memory (the file keeps its last good state; the next save retries).
class PlayerRecord {
  public:
    static constexpr const char* kRecordFile = "gamesettings.json";

    // Each save keeps the record it replaces beside it (UtilityLoadsave::keepPreviousCopy).
    explicit PlayerRecord(UtilityLoadsave file) : file_(std::move(file)) {
        file_.keepPreviousCopy(kRecordFile);
    }
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    // The record as the game holds it now.
    const GameSettings& settings() const { return settings_; }

    // Takes coins and gems (both at least 0) when the player holds both, and saves. False when either
    // balance is short: then nothing changes and nothing is saved.
    bool debit(std::int64_t coins, std::int64_t gems = 0);
    // debit, with change made in the same save (change must not touch the balances): a paid spin's
    // stake with its counters and the outcome it owes, so that a kill can never part them. False when
    // either balance is short: then change does not run and nothing is saved.
    template <class Fn>
    bool debit(std::int64_t coins, std::int64_t gems, Fn&& change) {
        if (!canTake(coins, gems))
            return false;
        settings_.totalAmount -= coins;
        settings_.totalGem -= gems;
        const std::int64_t coinsLeft = settings_.totalAmount, gemsLeft = settings_.totalGem;
        std::forward<Fn>(change)(settings_);
        keepBalances(coinsLeft, gemsLeft);
        save();
        return true;
    }
    // Adds coins and gems (both at least 0; a negative amount adds nothing) and saves. A balance stops
    // at the largest 64-bit value rather than wrapping. False when the save failed (the credit stays).
    bool credit(std::int64_t coins, std::int64_t gems = 0);
    // Adds coins and gems as credit does and changes other keys with fn as update does, in one save:
    // a purchase and the note of its transaction reach the file together or not at all. False when
    // the save failed.
    template <class Fn>
    bool credit(std::int64_t coins, std::int64_t gems, Fn&& fn) {
        const std::int64_t oldCoins = settings_.totalAmount, oldGems = settings_.totalGem;
        std::forward<Fn>(fn)(settings_);
        keepBalances(oldCoins, oldGems);
        return credit(coins, gems);
    }
    // A credit paid as a count-up (a bonus, a reward): takes gems (an early bonus's price, or 0),
    // makes coins owed (owedCoins) and runs change (the clock or flag that marks the credit taken),
    // all in one save, so a kill can never part them; payOwed then moves the coins into totalAmount.
    // change must not touch the balances. False when gems are short: then nothing changes or is saved.
    template <class Fn>
    bool owe(std::int64_t coins, std::int64_t gems, Fn&& change) {
        return debit(0, gems, [&](GameSettings& record) {
            std::forward<Fn>(change)(record);
            record.owedCoins = saturatingAdd(record.owedCoins, coins);
        });
    }
    // A count-up step of owed coins: adds them to totalAmount and takes them off owedCoins (not below
    // 0). Not saved: the file still owes them until the next save, which holds the step.
    void payOwed(std::int64_t coins);
    // A payment of a spin's chain that begins (a mini-game prize): moves coins (as much as it holds)
    // from the unsettled spin's coins into its countingUp. Not saved: both are owed alike at a start.
    void beginWonPayment(std::int64_t coins);
    // A count-up step of coins a spin won: credits them and takes them off the unsettled spin's
    // countingUp (not below 0), dropping the unsettled spin once it owes nothing. Not saved when
    // countingUp held them all (the file owes them until the next save); saved otherwise.
    void creditWon(std::int64_t coins);
    // A spin chain cut short (its board left): pays at once what the unsettled spin owes but the
    // count-ups under way (they go on), its score included, in one save. The coins paid; 0, with no
    // save, when nothing but count-ups is owed.
    std::int64_t payUnsettledCoins();
    // Start-up: pays all an unsettled spin still owes (its coins and countingUp; its score when higher
    // than the record's) and drops it, in one save. The coins paid; 0, with no save, when there is none.
    std::int64_t settleUnsettledSpin();
    // Start-up: pays the owed coins of count-ups a kill cut short, in one save. The coins paid; 0,
    // with no save, when nothing is owed.
    std::int64_t settleOwedCoins();
    // Changes anything in the record but the two balances, then saves. Changing a balance in fn is a
    // programming error (it is undone and reported on stderr).
    template <class Fn>
    void update(Fn&& fn) {
        const std::int64_t coins = settings_.totalAmount, gems = settings_.totalGem;
        std::forward<Fn>(fn)(settings_);
        keepBalances(coins, gems);
        save();
    }
    // Replaces the whole record without saving: start-up's load, and tests that set a player up.
    void reset(GameSettings settings) { settings_ = std::move(settings); }
    // Writes the whole record; false when the write failed.
    bool save() { return file_.saveTable(settings_.toJson(), kRecordFile); }

    // The documents folder's file access, for the record's load at start-up and the other files.
    UtilityLoadsave& file() { return file_; }
    const UtilityLoadsave& file() const { return file_; }

    // balance + amount, stopping at the largest 64-bit value; a negative amount adds nothing.
    static std::int64_t saturatingAdd(std::int64_t balance, std::int64_t amount);

  private:
    bool canTake(std::int64_t coins, std::int64_t gems) const;
    void keepBalances(std::int64_t coins, std::int64_t gems);

    UtilityLoadsave file_;
    GameSettings settings_;
};
