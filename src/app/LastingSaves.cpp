/*
 * Compares two counters of the storage report, write-backs requested and stored, to decide when a
 * save lasts. whenLasting answers at once or queues its callback with the current requested count;
 * poll, run each frame, releases it once stored reaches that count.
 */
#include "app/LastingSaves.h"

#include <string>

#include "app/SaveNotices.h"
#include "platform/Alerts.h"

namespace {

void tell(Alerts& alerts, std::string_view message) {
    alerts.showAlert(std::string(SaveNotices::title), std::string(message), {std::string(SaveNotices::ok)},
                     [](int) {});
}

}  // namespace

bool LastingSaves::lasting() const {
    if (!report_)
        return true;
    const StorageReport report = report_();
    return report.kept && !report.failing;
}

bool LastingSaves::neverKept() const {
    return report_ && !report_().kept;
}

void LastingSaves::whenLasting(std::function<void(bool)> done) {
    if (!report_)
        return done(true);
    const StorageReport report = report_();
    if (!report.kept)
        return done(false);
    if (report.stored >= report.requested)
        return done(true);
    // With 5 requested and 3 stored, done waits until a poll sees stored at 5 or more; later saves
    // do not delay it.
    waiting_.emplace_back(report.requested, std::move(done));
}

void LastingSaves::poll(Alerts& alerts) {
    if (!report_)
        return;
    const StorageReport report = report_();
    if (!report.kept) {
        if (!toldNeverKept_)
            tell(alerts, SaveNotices::neverKept);
        toldNeverKept_ = true;
        return;
    }
    if (report.failing && !toldFailing_)
        tell(alerts, SaveNotices::cannotSave);
    // Cleared when the writes recover, so that the next run of failures is told again.
    toldFailing_ = report.failing;
    // Taken out first: a wait may save, and so add a wait of its own.
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->first <= report.stored) {
            due.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [generation, done] : due)
        done(true);
}
