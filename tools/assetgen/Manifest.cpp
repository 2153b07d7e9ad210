/*
 * Builds the flat list of pictures for a set of boards from the header's tables. A first pass
 * keeps the boards that draw their own art and pairs each with its recipe; only then are table
 * entries copied into the result under their full paths. A refusal therefore returns with no
 * pictures at all, and callers have to look at it before using the list.
 */
#include "Manifest.h"

#include "core/BoardFiles.h"

namespace assetgen {

namespace {

const ArtRecipe* recipeFor(std::string_view folder) {
    for (const ArtRecipe& recipe : kArtRecipes)
        if (recipe.folder == folder)
            return &recipe;
    return nullptr;
}

// A board draws its own art unless "look.art" names another board's folder.
bool ownsArt(const BoardFile& board) {
    // An art value equal to the board's own key still counts as owning; a value that is not a
    // string does not.
    const nlohmann::json* look = board.document.contains("look") ? &board.document.at("look") : nullptr;
    if (look == nullptr || !look->is_object() || !look->contains("art"))
        return true;
    const nlohmann::json& art = look->at("art");
    return art.is_string() && art.get<std::string>() == board.key;
}

void add(PictureList& list, const PictureEntry& geometry, std::string path) {
    list.paths.push_back(std::move(path));
    PictureEntry entry = geometry;
    // The view points at the string stored in the deque, whose push_back leaves earlier elements
    // in place. A vector could move them and leave the views dangling.
    entry.path = list.paths.back();
    list.pictures.push_back(entry);
}

}  // namespace

PictureList picturesFor(const std::deque<BoardFile>& boards) {
    PictureList list;
    std::vector<std::pair<std::string, const ArtRecipe*>> owners;
    for (const BoardFile& board : boards) {
        if (!ownsArt(board))
            continue;
        const ArtRecipe* recipe = recipeFor(board.key);
        if (recipe == nullptr) {
            list.refusal = boardRefusal(board.path, "look.art",
                                        "the board's own art folder \"" + board.key +
                                            "\" has no recipe in the generator; borrow another board's art");
            return list;
        }
        owners.emplace_back(board.key, recipe);
    }
    for (const PictureEntry& p : kSharedPictures)
        add(list, p, std::string(p.path));
    for (const auto& [key, recipe] : owners)
        add(list, kLobbyTile, "assets/menupage/" + key + ".png");
    for (const PictureEntry& p : kLobbyControls)
        add(list, p, std::string(p.path));
    for (const auto& [key, recipe] : owners)
        for (const PictureEntry& p : recipe->files)
            add(list, p, "assets/" + key + "/" + std::string(p.path));
    return list;
}

PictureList shippedPictures() {
    return picturesFor(boardFiles());
}

}  // namespace assetgen
