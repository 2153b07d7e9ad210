#pragma once

#include <cstdint>

// How a run's paid spins fall into chunks and shards, without overflow for any spin count of 64 bits.
// A run of runSpins spins is chunks of chunkSpins (the last one shorter); shard I of N plays chunks
// I, I + N, I + 2N, ...

// The chunks of a run of runSpins >= 0 paid spins, chunkSpins >= 1 to a chunk.
std::int64_t chunksOfRun(std::int64_t runSpins, std::int64_t chunkSpins);

// The paid spins shard (0 <= shard < shardCount) plays of such a run; 0 when it has no chunk.
std::int64_t spinsOfShard(std::int64_t runSpins, std::int64_t chunkSpins, std::int64_t shardCount,
                          std::int64_t shard);
