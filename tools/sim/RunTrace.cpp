/*
 * Chains the traces of separately played chunks into one that counts from the start of the run.
 */
#include "RunTrace.h"

RunTrace joinTraces(const std::vector<RunTrace>& chunks) {
    RunTrace run;
    TracePoint before;
    for (const RunTrace& chunk : chunks) {
        for (const TracePoint& point : chunk.points) {
            run.points.push_back({before.spins + point.spins, before.coinsWon + point.coinsWon,
                                  before.coinsWonSquared + point.coinsWonSquared});
        }
        // The offset moves on by the chunk's last point, which must therefore cover the whole
        // chunk: after chunks ending at 100 and 50 it is 150.
        if (!chunk.points.empty()) {
            const TracePoint& last = chunk.points.back();
            before = {before.spins + last.spins, before.coinsWon + last.coinsWon,
                      before.coinsWonSquared + last.coinsWonSquared};
        }
        for (int source = 0; source < kReturnSources; ++source)
            run.bySource[source] += chunk.bySource[source];
    }
    return run;
}
