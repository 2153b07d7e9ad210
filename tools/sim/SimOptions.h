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

// The command line of slots-sim, checked.
struct SimOptions {
    BoardId board = BoardId::Canyon;
    SimMode mode = SimMode::random;
    std::int64_t spins = 0;  // paid spins, at least 1
    std::uint64_t seed = 0;
    int threads = 1;
    std::int64_t lineMultiplier = 100;   // a LineMultiplierGrid step
    int boost = 1;                       // useBoostNumber, 1 to 5
    std::optional<GameSettings> record;  // player mode: the record to start from (else a fresh one)
    std::string dumpPath;                // empty: no dump
    bool help = false;
};

// The usage text printed for --help.
std::string simUsage();

// The options of a command line (arguments after the program name), or a one-line error naming the
// option at fault. Without --seed the seed comes from the operating system.
std::variant<SimOptions, std::string> parseSimOptions(std::span<const std::string_view> arguments);
