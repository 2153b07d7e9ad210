#include "Simulator.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "ChunkPlan.h"
#include "ChunkPlay.h"
#include "SpinDigest.h"

namespace {

// The spins of a chunk of the run.
std::int64_t spinsOfChunk(const SimOptions& options, std::int64_t chunk) {
    return std::min(options.chunkSpins, options.spins - chunk * options.chunkSpins);
}

// One thread's tally on a cache line of its own, so that the threads never share one.
struct alignas(64) ThreadTally {
    SimTally tally;
};

}  // namespace

std::uint64_t chunkSeed(std::uint64_t seed, std::int64_t chunk) {
    // The run's seed and the chunk number mixed, so chunks draw unrelated streams.
    return seed ^ (0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(chunk + 1));
}

std::int64_t chunkCount(const SimOptions& options) {
    return chunksOfRun(options.spins, options.chunkSpins);
}

std::int64_t shardSpins(const SimOptions& options) {
    return spinsOfShard(options.spins, options.chunkSpins, options.shardCount, options.shardIndex);
}

SimResult runSimulation(const SimOptions& options, std::atomic<std::int64_t>* progress, std::string* dump,
                        std::uint64_t* digest, RunTrace* trace, const std::atomic<bool>* stop) {
    const auto start = std::chrono::steady_clock::now();
    // The shard's chunks, numbered 0 to chunks - 1 here; chunk i of the shard is the run's chunk
    // shardIndex + i x shardCount.
    const std::int64_t total = chunkCount(options);
    const std::int64_t chunks =
        total > options.shardIndex ? (total - options.shardIndex - 1) / options.shardCount + 1 : 0;
    const auto runChunk = [&](std::int64_t local) { return options.shardIndex + local * options.shardCount; };

    std::vector<std::string> dumps(dump != nullptr ? static_cast<std::size_t>(chunks) : 0);
    std::vector<SpinDigest> digests(digest != nullptr ? static_cast<std::size_t>(chunks) : 0);
    std::vector<RunTrace> traces(trace != nullptr ? static_cast<std::size_t>(chunks) : 0);
    const int threads = static_cast<int>(std::clamp<std::int64_t>(chunks, 1, options.threads));
    std::vector<ThreadTally> tallies(static_cast<std::size_t>(threads));
    std::atomic<std::int64_t> next{0};
    const auto work = [&](int thread) {
        for (;;) {
            if (stop != nullptr && stop->load())
                return;
            const std::int64_t local = next.fetch_add(1);
            if (local >= chunks)
                return;
            const std::int64_t chunk = runChunk(local);
            ChunkOutputs outputs;
            outputs.progress = progress;
            if (dump != nullptr)
                outputs.dump = &dumps[static_cast<std::size_t>(local)];
            if (digest != nullptr)
                outputs.digest = &digests[static_cast<std::size_t>(local)];
            if (trace != nullptr)
                outputs.trace = &traces[static_cast<std::size_t>(local)];
            playChunk(options, chunkSeed(options.seed, chunk), chunk * options.chunkSpins,
                      spinsOfChunk(options, chunk), tallies[static_cast<std::size_t>(thread)].tally, outputs);
        }
    };
    std::vector<std::thread> workers;
    for (int thread = 1; thread < threads; ++thread)
        workers.emplace_back(work, thread);
    work(0);
    for (std::thread& worker : workers)
        worker.join();

    SimResult result;
    // Chunks no thread took: the stop came first.
    result.stopped = next.load() < chunks;
    for (const ThreadTally& tally : tallies)
        result.tally.merge(tally.tally);
    if (dump != nullptr) {
        for (const std::string& chunkDump : dumps)
            *dump += chunkDump;
    }
    if (digest != nullptr) {
        // One chunk is one player's session: its digest alone. More chunks fold theirs in order.
        SpinDigest run;
        for (const SpinDigest& chunkDigest : digests)
            run.addDigest(chunkDigest.value());
        *digest = digests.size() == 1 ? digests.front().value() : run.value();
    }
    if (trace != nullptr)
        *trace = joinTraces(traces);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string_view boardName(SimBoard board) {
    return board.model().worldName;
}
