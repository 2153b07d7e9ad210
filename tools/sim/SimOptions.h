#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/GameSettings.h"
#include "slots/BoardModel.h"

// How the simulator plays: the random fill alone, or whole spins as a player makes them.
enum class SimMode { random, player };

// Paid spins per chunk unless --chunk says otherwise.
inline constexpr std::int64_t kDefaultChunkSpins = 1'000'000;

// The board a run plays: any registered board, named on the command line by its registry key.
struct SimBoard {
    int number = 0;  // the board's registry number

    SimBoard() = default;
    SimBoard(const BoardModel& board) : number(board.number) {}  // NOLINT: any registered board

    const BoardModel& model() const { return boardByNumber(number); }
    friend bool operator==(const SimBoard&, const SimBoard&) = default;
};

// The model of the board a run plays.
inline const BoardModel& boardModel(SimBoard board) {
    return board.model();
}

// The command line of slots-sim, checked.
// Fewer bytes than any --dump line takes (its keys alone and two grids of a few cells): a run whose
// dump needs more than the disk has free is refused before it starts.
inline constexpr std::int64_t kMinDumpLineBytes = 200;

struct SimOptions {
    SimBoard board;  // the first loaded board unless --board names another
    SimMode mode = SimMode::random;
    std::int64_t spins = 0;  // paid spins of the whole run, at least 1
    std::uint64_t seed = 0;
    int threads = 1;
    std::int64_t chunkSpins = kDefaultChunkSpins;  // paid spins per chunk of the run
    int shardIndex = 0;                            // this process plays chunks shardIndex + k x shardCount
    int shardCount = 1;
    std::int64_t lineMultiplier = 100;   // a LineMultiplierGrid step
    int boost = 1;                       // useBoostNumber, 1 to 5
    std::optional<GameSettings> record;  // player mode: the record to start from (else a fresh one)
    std::string dumpPath;                // empty: no dump
    std::string outputPath;              // empty: the report goes to stdout
    std::string plotPath;                // empty: no picture of the run
    bool quiet = false;                  // no progress bar and no summary on stderr
    bool help = false;
};

// The usage text printed for --help: every option with what it does, and the merge command.
std::string simUsage();

// The options of a command line (arguments after the program name), or a one-line error naming the
// option at fault. Without --seed the seed comes from the operating system.
std::variant<SimOptions, std::string> parseSimOptions(std::span<const std::string_view> arguments);
