#include "RunTrace.h"

void RunTrace::add(const TracePoint& point) {
    if (tailed_) {
        points.pop_back();
        tailed_ = false;
    }
    ++offered_;
    points.push_back(point);
    if (offered_ % stride_ != 0) {
        tailed_ = true;
        return;
    }
    if (points.size() <= kMaxTracePoints)
        return;
    // Every point held is on the stride: the held point at p is offered number (p + 1) x stride. Those
    // at odd p are on the doubled stride.
    std::size_t kept = 0;
    for (std::size_t at = 1; at < points.size(); at += 2)
        points[kept++] = points[at];
    const bool latestKept = points.size() % 2 == 0;
    points.resize(kept);
    stride_ *= 2;
    if (!latestKept) {
        points.push_back(point);
        tailed_ = true;
    }
}

void joinTrace(RunTrace& run, const RunTrace& chunk) {
    const TracePoint before = run.points.empty() ? TracePoint{} : run.points.back();
    for (const TracePoint& point : chunk.points) {
        run.add({before.spins + point.spins, before.coinsWon + point.coinsWon,
                 before.coinsWonSquared + point.coinsWonSquared});
    }
    for (int source = 0; source < kReturnSources; ++source)
        run.bySource[source] += chunk.bySource[source];
}

RunTrace joinTraces(const std::vector<RunTrace>& chunks) {
    RunTrace run;
    for (const RunTrace& chunk : chunks)
        joinTrace(run, chunk);
    return run;
}
