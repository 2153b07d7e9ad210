#include "Simulator.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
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

// What the chunks of a run hand on in run order while the threads play them as they come: the dump's
// text, written only by the chunk after all those written, and the trace, joined chunk by chunk.
class InOrder {
  public:
    explicit InOrder(RunTrace* trace) : trace_(trace) {}

    // Hands chunk's text to sink once every chunk before it is done, waiting until then; leaves text
    // empty. False when the sink refused it.
    bool handOn(std::int64_t chunk, std::string& text, const DumpSink& sink) {
        std::unique_lock<std::mutex> lock(mutex_);
        turn_.wait(lock, [&] { return dumped_ == chunk; });
        const bool kept = text.empty() || sink(text);
        text.clear();
        return kept;
    }

    // Chunk is played whole (its text all handed on): the next chunk's turn, and its trace joined
    // once those before it are.
    void chunkDone(std::int64_t chunk, RunTrace chunkTrace) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (trace_ != nullptr) {
                waiting_.emplace(chunk, std::move(chunkTrace));
                for (auto first = waiting_.begin(); first != waiting_.end() && first->first == joined_;
                     first = waiting_.erase(first), ++joined_)
                    joinTrace(*trace_, first->second);
            }
            if (dumped_ == chunk)
                ++dumped_;
        }
        turn_.notify_all();
    }

  private:
    RunTrace* trace_;
    std::mutex mutex_;
    std::condition_variable turn_;
    std::int64_t dumped_ = 0;                   // the chunk whose text is handed on now
    std::int64_t joined_ = 0;                   // the next chunk to join the trace
    std::map<std::int64_t, RunTrace> waiting_;  // chunks played ahead of joined_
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
                        std::uint64_t* digest, RunTrace* trace, const std::atomic<bool>* stop,
                        const DumpSink* dumpSink) {
    const auto start = std::chrono::steady_clock::now();
    // The shard's chunks, numbered 0 to chunks - 1 here; chunk i of the shard is the run's chunk
    // shardIndex + i x shardCount.
    const std::int64_t total = chunkCount(options);
    const std::int64_t chunks =
        total > options.shardIndex ? (total - options.shardIndex - 1) / options.shardCount + 1 : 0;
    const auto runChunk = [&](std::int64_t local) { return options.shardIndex + local * options.shardCount; };

    const DumpSink intoMemory = [dump](std::string_view text) {
        dump->append(text);
        return true;
    };
    const DumpSink* sink = dumpSink != nullptr ? dumpSink : dump != nullptr ? &intoMemory : nullptr;
    std::vector<SpinDigest> digests(digest != nullptr ? static_cast<std::size_t>(chunks) : 0);
    const int threads = static_cast<int>(std::clamp<std::int64_t>(chunks, 1, options.threads));
    std::vector<ThreadTally> tallies(static_cast<std::size_t>(threads));
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> dumpFailed{false};
    InOrder order(trace);
    const auto work = [&](int thread) {
        for (;;) {
            if ((stop != nullptr && stop->load()) || dumpFailed.load())
                return;
            const std::int64_t local = next.fetch_add(1);
            if (local >= chunks)
                return;
            const std::int64_t chunk = runChunk(local);
            ChunkOutputs outputs;
            outputs.progress = progress;
            ChunkDump chunkDump;
            if (sink != nullptr) {
                chunkDump.handOn = [&, local](std::string& text) {
                    if (!order.handOn(local, text, *sink))
                        dumpFailed = true;
                };
                outputs.dump = &chunkDump;
            }
            if (digest != nullptr)
                outputs.digest = &digests[static_cast<std::size_t>(local)];
            RunTrace chunkTrace;
            if (trace != nullptr)
                outputs.trace = &chunkTrace;
            playChunk(options, chunkSeed(options.seed, chunk), chunk * options.chunkSpins,
                      spinsOfChunk(options, chunk), tallies[static_cast<std::size_t>(thread)].tally, outputs);
            if (sink != nullptr && !order.handOn(local, chunkDump.text, *sink))
                dumpFailed = true;
            order.chunkDone(local, std::move(chunkTrace));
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
    result.dumpFailed = dumpFailed.load();
    for (const ThreadTally& tally : tallies)
        result.tally.merge(tally.tally);
    if (digest != nullptr) {
        // One chunk is one player's session: its digest alone. More chunks fold theirs in order.
        SpinDigest run;
        for (const SpinDigest& chunkDigest : digests)
            run.addDigest(chunkDigest.value());
        *digest = digests.size() == 1 ? digests.front().value() : run.value();
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string_view boardName(SimBoard board) {
    return board.model().worldName;
}
