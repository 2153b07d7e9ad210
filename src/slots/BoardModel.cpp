/*
 * Keeps the list of loaded boards and finds them by number, key or scene name. Each board file is
 * built by buildBoard and appended, so a board's number is its index in the list and that of its
 * file in boardFiles(). Lookups go through built(), which first builds files still waiting and
 * ends the program on a refusal. The list has no lock, so loading must be over before other
 * threads read it.
 */
#include "slots/BoardModel.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "slots/BoardFields.h"
#include "slots/BoardLoader.h"

namespace {

// The loaded boards, by board number; entries never move.
struct Catalogue {
    std::deque<std::unique_ptr<LoadedBoard>> boards;
    // In the same order as boards, and contiguous so that allBoards can give a span of it; adding
    // a board may move it.
    std::vector<const BoardModel*> models;
    std::set<std::filesystem::path> extraFolders;
};

// Made on the first call, so it does not depend on the order in which files initialise their
// globals.
Catalogue& catalogue() {
    static Catalogue loaded;
    return loaded;
}

void add(std::unique_ptr<LoadedBoard> board) {
    Catalogue& loaded = catalogue();
    loaded.models.push_back(&board->model);
    loaded.boards.push_back(std::move(board));
}

// Builds the boards of the files loaded but not yet built; gives the first refusal line.
std::string buildLoadedFiles() {
    const std::deque<BoardFile>& files = boardFiles();
    Catalogue& loaded = catalogue();
    // Resumes at the first file not yet built: with 3 boards and 5 files it builds numbers 3 and
    // 4.
    while (loaded.boards.size() < files.size()) {
        std::string refusal;
        const int number = static_cast<int>(loaded.boards.size());
        std::unique_ptr<LoadedBoard> board = buildBoard(files[loaded.boards.size()], number, refusal);
        if (!board)
            return refusal;
        add(std::move(board));
    }
    return "";
}

Catalogue& built() {
    if (const std::string refusal = buildLoadedFiles(); !refusal.empty()) {
        std::fprintf(stderr, "slots: %s\n", refusal.c_str());
        std::exit(1);
    }
    return catalogue();
}

const BoardModel& byKey(std::string_view key) {
    const BoardModel* board = boardForKey(key);
    if (board == nullptr) {
        std::fprintf(stderr, "slots: no board '%.*s' among the shipped boards\n",
                     static_cast<int>(key.size()), key.data());
        std::exit(1);
    }
    return *board;
}

}  // namespace

std::string loadBoards(const std::filesystem::path& shippedFolder,
                       std::span<const std::filesystem::path> extra) {
    setShippedBoardFolder(shippedFolder);
    if (std::string refusal = loadShippedBoardFiles(); !refusal.empty())
        return refusal;
    // Built here so that a refusal is returned; left to built(), it would end the program.
    if (std::string refusal = buildLoadedFiles(); !refusal.empty())
        return refusal;
    for (const std::filesystem::path& folder : extra) {
        if (std::string refusal = loadBoardFolder(folder); !refusal.empty())
            return refusal;
    }
    return "";
}

std::string loadBoardFolder(const std::filesystem::path& folder) {
    Catalogue& loaded = built();
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    if (loaded.extraFolders.count(canonical))
        return "";
    BoardFolder read = readBoardFolder(folder, boardFiles());
    if (!read.refusal.empty())
        return read.refusal;
    // Every board of the folder is checked before any joins the list.
    std::vector<std::unique_ptr<LoadedBoard>> boards;
    for (const BoardFile& file : read.files) {
        std::string refusal;
        // Counts the boards waiting in this folder too: with 3 loaded and 1 waiting, the next is
        // number 4.
        boards.push_back(buildBoard(file, static_cast<int>(loaded.boards.size() + boards.size()), refusal));
        if (!boards.back())
            return refusal;
    }
    // Files and boards are added in the same order, which keeps their indexes equal and leaves
    // buildLoadedFiles nothing to build.
    addBoardFiles(std::move(read.files));
    for (std::unique_ptr<LoadedBoard>& board : boards) {
        add(std::move(board));
    }
    loaded.extraFolders.insert(canonical);
    return "";
}

const LoadedBoard& loadedBoard(const BoardModel& board) {
    return *built().boards.at(static_cast<std::size_t>(board.number));
}

const BoardModel& canyonBoard() {
    return byKey("canyon");
}
const BoardModel& deerBoard() {
    return byKey("deer");
}
const BoardModel& jungleBoard() {
    return byKey("jungle");
}

const BoardModel* boardForScene(std::string_view sceneName) {
    for (const BoardModel* board : built().models) {
        if (board->sceneName == sceneName)
            return board;
    }
    return nullptr;
}

const BoardModel* boardForKey(std::string_view key) {
    for (const BoardModel* board : built().models) {
        if (board->worldName == key)
            return board;
    }
    return nullptr;
}

std::span<const BoardModel* const> allBoards() {
    return built().models;
}

const BoardModel& boardByNumber(int number) {
    return *built().models.at(static_cast<std::size_t>(number));
}
