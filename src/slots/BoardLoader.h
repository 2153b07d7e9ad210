#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/BoardFiles.h"
#include "slots/BoardModel.h"
#include "slots/BoardTables.h"

// A board built from its file: the model the rules play, the lists its spans point into, its tables
// and the resolved document (whose "look" the screen layers read). It never moves once built.
struct LoadedBoard {
    BoardModel model{};
    std::string key;
    std::string sceneName;
    nlohmann::json document;                    // the resolved file, as core/BoardFiles.h gives it
    std::string path;                           // the file as messages show it
    std::vector<const FeatureRules*> features;  // by the file's order of names, grid feature and bonus
    std::vector<int> scatterReels, bonusReels, wildReels;
    std::vector<Payline> paylines;
    std::vector<PayEntry> pays;
    std::vector<ScriptedSpin> script;
    BoardTables tables;

    LoadedBoard() = default;
    LoadedBoard(const LoadedBoard&) = delete;
    LoadedBoard& operator=(const LoadedBoard&) = delete;
};

// The board of a checked file (core/BoardFiles.h) as board number, with every rule of the file
// checked and every table built; throws BoardRefused (slots/BoardFields.h) with the one refusal line
// for a file that breaks a rule: a role missing or out of range, a symbol neither regular nor given a
// role, a line off the grid or of the wrong length, a pay entry missing, a feature unknown or one whose
// needed role is absent, a scripted fill the features cannot make, an unknown field.
std::unique_ptr<LoadedBoard> buildBoard(const BoardFile& file, int number);

// The board built from file, or its refusal line in refusal (and nullptr).
std::unique_ptr<LoadedBoard> buildBoard(const BoardFile& file, int number, std::string& refusal);

// Loads the shipped boards from shippedFolder (unless boards were read already), then every board of
// each extra folder after them. Gives the first refusal line, or "" when every file loaded. Call it at
// start-up, before any board is read and before any thread plays one.
std::string loadBoards(const std::filesystem::path& shippedFolder,
                       std::span<const std::filesystem::path> extra);

// Loads the boards of folder after those loaded (the shipped ones first, loading them if needed);
// a folder loaded already is not loaded again. Gives the refusal line, or "".
std::string loadBoardFolder(const std::filesystem::path& folder);

// The loaded board of a model of the list (allBoards()).
const LoadedBoard& loadedBoard(const BoardModel& board);
