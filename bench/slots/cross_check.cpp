// The random mode of every shipped board on the processor it is built for: one line per board with
// the path it ran, its speed and the report's exact tally, so that a build for another processor
// (bench/slots/cross-check.sh: ARM under qemu) can be held to this one's tallies, which must match
// bit for bit whatever the path.
#include <chrono>
#include <cstdio>
#include <string>

#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"
#include "slots/BoardModel.h"
#include "slots/LineScan.h"

int main(int argc, char** argv) {
    const std::int64_t spins = argc > 1 ? std::stoll(argv[1]) : 300000;
    for (const BoardModel* board : allBoards()) {
        SimOptions options;
        options.board = *board;
        options.mode = SimMode::random;
        options.spins = spins;
        options.seed = 20270103;
        const auto start = std::chrono::steady_clock::now();
        const SimResult result = runSimulation(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const nlohmann::ordered_json report = simReport(options, result);
        std::printf("%s %s %.2f M/s tally %s\n", std::string(board->sceneName).c_str(),
                    std::string(scanBackendName(scanBackendInUse(*board))).c_str(), spins / seconds / 1e6,
                    report["tally"].dump().c_str());
    }
    return 0;
}
