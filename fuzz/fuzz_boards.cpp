// The board loader on any bytes as a board file beside the shipped boards. A refusal is one line
// naming the file; a board it accepts plays every kind of spin without a fault, so what the loader
// lets through the rules can play.
#include <cstdint>
#include <string>

#include "FuzzChecks.h"
#include "core/BoardFiles.h"
#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/BoardLoader.h"
#include "slots/SpinRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const BoardFolder folder = resolveBoardFiles({{"f/reef.json", text}}, boardFiles());
    const auto oneLine = [](const std::string& line) {
        return line.find('\n') == std::string::npos && line.starts_with("f/reef.json: ");
    };
    if (!folder.refusal.empty()) {
        require(oneLine(folder.refusal), "a refusal is one line naming the file");
        return 0;
    }
    require(folder.files.size() == 1, "one file, one board");
    std::string refusal;
    // Number 0: the record's slots of the first board, which every record has.
    const auto board = buildBoard(folder.files.front(), 0, refusal);
    if (!board) {
        require(oneLine(refusal), "a refusal is one line naming the file");
        return 0;
    }
    const BoardModel& model = board->model;
    GameSettings record;
    Random random(1);
    SpinResult result;
    FreeSpinState freeSpins;
    for (int spin = 0; spin < 24; ++spin) {
        generatePaidSpin(model, record, 1 + spin % 3, random, result);
        markPendingTransforms(model, result);
        applyPendingTransform(model, random, result);
        evaluateSpin(model, record, 1, 1, freeSpins, result);
        generateFreeSpin(model, random, result);
        evaluateSpin(model, record, 1, 1, freeSpins, result);
        generateRespin(model, random, result);
        evaluateSpin(model, record, 1, 1, freeSpins, result);
        for (const auto& reel : result.endingFrameIndex) {
            for (const std::uint8_t symbol : reel)
                require(symbol <= model.numSymbols, "every cell shows a symbol of the board");
        }
    }
    return 0;
}
