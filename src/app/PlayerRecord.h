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

    explicit PlayerRecord(UtilityLoadsave file) : file_(std::move(file)) {}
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
    // A count-up step of coins a spin won: credits them and, in the same save, takes them off the
    // unsettled spin's countingUp (not below 0), dropping the unsettled spin once it owes nothing.
    void creditWon(std::int64_t coins);
    // A spin chain cut short (its board left): pays at once what the unsettled spin owes but the
    // count-ups under way (they go on), its score included, in one save. The coins paid; 0, with no
    // save, when nothing but count-ups is owed.
    std::int64_t payUnsettledCoins();
    // Start-up: pays all an unsettled spin still owes (its coins and countingUp; its score when higher
    // than the record's) and drops it, in one save. The coins paid; 0, with no save, when there is none.
    std::int64_t settleUnsettledSpin();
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

  private:
    bool canTake(std::int64_t coins, std::int64_t gems) const;
    void keepBalances(std::int64_t coins, std::int64_t gems);

    UtilityLoadsave file_;
    GameSettings settings_;
};
