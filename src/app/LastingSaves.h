#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class Alerts;

// What the lasting storage behind the documents folder says, where the folder is only a copy in
// memory written back after each save (the browser's IndexedDB).
struct StorageReport {
    bool kept = true;             // false: nothing is ever written back (no storage, or its read failed)
    bool failing = false;         // the write-backs keep failing; they are retried meanwhile
    std::uint64_t requested = 0;  // write-backs asked for so far, one or more per save
    std::uint64_t stored = 0;     // the latest of them whose copy reached the storage whole
};

// Whether the saves last, and the waits for them: a purchase is finished only once the save holding
// it lasts. On the desktop (no report) every save lasts once it is on disk, so nothing waits.
class LastingSaves {
  public:
    using Report = std::function<StorageReport()>;

    // Reads the storage through report from now on; an empty report: every save lasts on disk.
    void setReport(Report report) { report_ = std::move(report); }
    // True when saves reach lasting storage now, so a purchase may be taken.
    bool lasting() const;
    // True when the saves are never written back (no storage): the game plays on without keeping them.
    bool neverKept() const;
    // Calls done(true) once every save made so far lasts: at once where there is no report, else at a
    // later poll. With no storage, done(false) at once: nothing made now will last.
    void whenLasting(std::function<void(bool lasting)> done);
    // Each frame: runs the waits whose saves now last, and tells the player through alerts once when
    // there is no storage and once per run of failing write-backs.
    void poll(Alerts& alerts);
    // Waits not yet run.
    std::size_t waiting() const { return waiting_.size(); }

  private:
    Report report_;
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> waiting_;
    bool toldNeverKept_ = false;
    bool toldFailing_ = false;
};
