#include "ChunkPlan.h"

#include <algorithm>

std::int64_t chunksOfRun(std::int64_t runSpins, std::int64_t chunkSpins) {
    // Not (runSpins + chunkSpins - 1) / chunkSpins: that passes the 64-bit range near its top.
    return runSpins / chunkSpins + (runSpins % chunkSpins != 0);
}

std::int64_t spinsOfShard(std::int64_t runSpins, std::int64_t chunkSpins, std::int64_t shardCount,
                          std::int64_t shard) {
    const std::int64_t chunks = chunksOfRun(runSpins, chunkSpins);
    if (shard >= chunks)
        return 0;
    // The shard's chunks are whole but perhaps its last, the run's chunk `last`.
    const std::int64_t held = (chunks - 1 - shard) / shardCount + 1;
    const std::int64_t last = shard + (held - 1) * shardCount;
    return (held - 1) * chunkSpins + std::min(chunkSpins, runSpins - last * chunkSpins);
}
