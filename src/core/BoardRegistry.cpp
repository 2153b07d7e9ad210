#include "core/BoardRegistry.h"

#include <cctype>

#include "core/BoardFiles.h"

namespace {

std::string titleOf(std::string_view key) {
    std::string title(key);
    // The cast matters because std::toupper is undefined for a negative char.
    if (!title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

// The board's art folder: its key, or the board whose pictures "look.art" borrows (the screen side
// checks the name before anything is drawn).
std::string artOf(const BoardFile& file) {
    const nlohmann::json& board = file.document;
    if (board.contains("look") && board["look"].is_object() && board["look"].contains("art") &&
        board["look"]["art"].is_string())
        return board["look"]["art"].get<std::string>();
    return file.key;
}

// The row of a checked board file (resolveBoardFiles checked its record, unlock and lobby).
BoardIdentity identityOf(int number, const BoardFile& file) {
    const std::string title = titleOf(file.key);
    const nlohmann::json& board = file.document;
    std::optional<int> lobbySlot;
    if (board.contains("lobby") && board["lobby"].contains("slot"))
        lobbySlot = board["lobby"]["slot"].get<int>();
    return {number,
            file.key,
            boardSceneName(file.key),
            "SceneInfo" + title,
            file.key + "BigWinFrequency",
            board["record"]["bigWinFrequencyStart"].get<std::int64_t>(),
            board["record"]["bigWinFrequencyCap"].get<std::int64_t>(),
            board["unlock"]["stage"].get<int>(),
            board["unlock"]["gems"].get<std::int64_t>(),
            lobbySlot,
            "assets/menupage/" + artOf(file) + ".png"};
}

// The rows, grown to the loaded board files whenever more were loaded.
std::deque<BoardIdentity>& rows() {
    static std::deque<BoardIdentity> registry;
    const std::deque<BoardFile>& files = boardFiles();
    while (registry.size() < files.size()) {
        const int number = static_cast<int>(registry.size());
        registry.push_back(identityOf(number, files[registry.size()]));
    }
    return registry;
}

}  // namespace

std::string boardSceneName(std::string_view key) {
    return "SceneBoard" + titleOf(key);
}

const std::deque<BoardIdentity>& boardIdentities() {
    return rows();
}

const BoardIdentity& boardIdentity(int number) {
    // A negative number converts to a huge index, so at() throws std::out_of_range for it too.
    return rows().at(static_cast<std::size_t>(number));
}

const BoardIdentity* boardIdentityForScene(std::string_view sceneName) {
    for (const BoardIdentity& board : rows()) {
        if (board.sceneName == sceneName)
            return &board;
    }
    return nullptr;
}

const BoardIdentity* boardIdentityForKey(std::string_view key) {
    for (const BoardIdentity& board : rows()) {
        if (board.key == key)
            return &board;
    }
    return nullptr;
}
