/*
 * Turns a folder of JSON files into complete board documents and keeps the loaded ones in a single
 * list for the whole program. Texts are parsed and sorted, each board is merged over the one its
 * "like" names, and only the merged result has its identity fields checked. The first broken rule
 * throws Refused, which resolveBoardFiles turns into a one-line refusal with no files, so a folder
 * is taken whole or not at all. The shipped folder is loaded on first need, and addBoardFiles
 * appends after it.
 */
#include "core/BoardFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "core/LimitedJson.h"
#include "core/RegularFile.h"

namespace {

// Every top-level field a board file may hold: the rules layer's, the identity's and the screen's.
constexpr std::string_view kTopLevelFields[] = {
    "like",      "order",    "reels",  "rows",   "symbols", "draws",  "freeSpinDraws", "paylines", "pays",
    "freeSpins", "features", "script", "bigWin", "record",  "unlock", "lobby",         "look",
};

// A whole-number field of an identity object and the range the game keeps it in.
struct IdentityField {
    std::string_view name;
    // Both bounds are allowed values. They are long long because the limit for gems does not fit
    // in 32 bits.
    long long low, high;
};

// The identity objects and their fields: every one required, except in lobby (no slot: no tile).
struct IdentityObject {
    std::string_view name;
    std::vector<IdentityField> fields;
    bool required;
};

constexpr long long kMaxInt = 2147483647;
const IdentityObject kIdentityObjects[] = {
    {"record", {{"bigWinFrequencyStart", 1, kMaxInt}, {"bigWinFrequencyCap", 1, kMaxInt}}, true},
    {"unlock", {{"stage", 0, kMaxInt}, {"gems", 0, 1'000'000'000'000'000LL}}, true},
    {"lobby", {{"slot", -kMaxInt, kMaxInt}}, false},
};

// Caught only in resolveBoardFiles, so parse, resolve and checkIdentity have to be called inside
// its try block.
struct Refused {
    std::string line;
};

[[noreturn]] void refuse(std::string_view path, std::string_view field, std::string_view rule) {
    throw Refused{boardRefusal(path, field, rule)};
}

// Only the folder and the last extension are dropped: "boards/a.b.json" has the key "a.b".
std::string keyOf(std::string_view path) {
    return std::filesystem::path(std::string(path)).stem().string();
}

struct Parsed {
    BoardFileText source;
    std::string key;
    nlohmann::json raw;
    std::optional<long long> order;
};

Parsed parse(BoardFileText source) {
    Parsed parsed{std::move(source), {}, {}, std::nullopt};
    const std::string& path = parsed.source.path;
    parsed.key = keyOf(path);
    if (parsed.key.empty())
        refuse(path, "(file name)", "a board file is named after its key");
    parsed.raw = parseLimitedJson(parsed.source.text, kJsonFileLimits.maxDepth);
    if (parsed.raw.is_discarded() || !parsed.raw.is_object())
        refuse(path, "(file)", "a board file holds one JSON object");
    // An unknown name is refused and not skipped, so a misspelt field cannot pass unnoticed.
    for (const auto& [name, value] : parsed.raw.items()) {
        if (std::find(std::begin(kTopLevelFields), std::end(kTopLevelFields), name) ==
            std::end(kTopLevelFields))
            refuse(path, name, "not a field of a board file");
    }
    if (parsed.raw.contains("like") && !parsed.raw["like"].is_string())
        refuse(path, "like", "names a board by its key");
    if (parsed.raw.contains("order")) {
        if (!parsed.raw["order"].is_number_integer())
            refuse(path, "order", "a whole number");
        parsed.order = parsed.raw["order"].get<long long>();
    }
    return parsed;
}

// Expects the merged document, so a derived board may take its record and unlock from its base
// instead of repeating them.
void checkIdentity(const std::string& path, const nlohmann::json& board) {
    for (const IdentityObject& object : kIdentityObjects) {
        const std::string name(object.name);
        if (!board.contains(name)) {
            if (object.required)
                refuse(path, name, "missing");
            continue;
        }
        const nlohmann::json& value = board[name];
        if (!value.is_object())
            refuse(path, name, "an object");
        for (const auto& item : value.items()) {
            const std::string field = item.key();
            const nlohmann::json& entry = item.value();
            const auto known = std::find_if(object.fields.begin(), object.fields.end(),
                                            [&](const IdentityField& f) { return f.name == field; });
            if (known == object.fields.end())
                refuse(path, name + "." + field, "not a field of " + name);
            if (!entry.is_number_integer())
                refuse(path, name + "." + field, "a whole number");
            // A number past the signed range reads as unsigned: above every range here.
            const bool tooLarge =
                entry.is_number_unsigned() &&
                entry.get<unsigned long long>() > static_cast<unsigned long long>(known->high);
            // tooLarge has to be tested first: 18446744073709551615 converted to long long would
            // become -1, which lies inside the range of lobby.slot.
            if (tooLarge || entry.get<long long>() < known->low || entry.get<long long>() > known->high)
                refuse(path, name + "." + field,
                       "from " + std::to_string(known->low) + " to " + std::to_string(known->high));
        }
        // The loop above sees only the fields that are present, so the absent ones need this
        // second pass. An empty lobby object passes.
        for (const IdentityField& field : object.fields) {
            if (object.required && !value.contains(std::string(field.name)))
                refuse(path, name + "." + std::string(field.name), "missing");
        }
    }
    // Reading these without a check relies on the loop above: record is required, and both its
    // fields are present and whole numbers by now. Equal values are accepted.
    const nlohmann::json& record = board["record"];
    if (record["bigWinFrequencyCap"].get<long long>() < record["bigWinFrequencyStart"].get<long long>())
        refuse(path, "record.bigWinFrequencyCap", "at least bigWinFrequencyStart");
}

// The resolved document of parsed[index], resolving its bases first; chain holds the keys being
// resolved, to find a cycle.
const nlohmann::json& resolve(std::size_t index, std::vector<Parsed>& parsed,
                              std::map<std::string, nlohmann::json>& resolved,
                              const std::map<std::string, const BoardFile*>& known,
                              std::vector<std::string>& chain) {
    Parsed& file = parsed[index];
    // A base shared by several boards is resolved once. The returned reference stays valid while
    // further boards are added, since a std::map does not move its elements.
    if (const auto done = resolved.find(file.key); done != resolved.end())
        return done->second;
    // If a is like b and b is like a, the chain holds a and b when a comes up again, and the file
    // is refused instead of recursing without end.
    if (std::find(chain.begin(), chain.end(), file.key) != chain.end())
        refuse(file.source.path, "like", "a cycle: " + file.key + " derives from itself");
    nlohmann::json own = file.raw;
    // The order only sorts the files; dropping it here keeps it out of the document and so out of
    // the boards derived from it.
    own.erase("order");
    if (!own.contains("like"))
        return resolved[file.key] = std::move(own);
    const std::string base = own["like"].get<std::string>();
    own.erase("like");
    chain.push_back(file.key);
    nlohmann::json merged;
    // Boards loaded earlier are already resolved, so their document is merged as it stands. Only a
    // base from the same batch needs the recursion below.
    if (const auto found = known.find(base); found != known.end()) {
        merged = mergedBoard(found->second->document, own);
    } else {
        const auto sibling =
            std::find_if(parsed.begin(), parsed.end(), [&](const Parsed& p) { return p.key == base; });
        if (sibling == parsed.end())
            refuse(file.source.path, "like", "no board '" + base + "' to derive from");
        merged = mergedBoard(
            resolve(static_cast<std::size_t>(sibling - parsed.begin()), parsed, resolved, known, chain), own);
    }
    chain.pop_back();
    return resolved[file.key] = std::move(merged);
}

// Files are kept in a deque because appending to one leaves references to its elements valid,
// whereas a vector could move them.
struct LoadedFiles {
    std::filesystem::path shippedFolder = defaultShippedBoardFolder();
    bool loaded = false;
    std::deque<BoardFile> files;
};

LoadedFiles& loadedFiles() {
    static LoadedFiles state;
    return state;
}

}  // namespace

std::string boardRefusal(std::string_view path, std::string_view field, std::string_view rule) {
    return std::string(path) + ": " + std::string(field) + ": " + std::string(rule);
}

// Objects are merged member by member, null removes a member, and anything else, arrays included,
// replaces the base's value whole. {"rows": 3, "look": {"a": 1, "b": 2}} changed by {"look": {"b":
// null, "c": 4}} gives {"rows": 3, "look": {"a": 1, "c": 4}}.
nlohmann::json mergedBoard(const nlohmann::json& base, const nlohmann::json& changes) {
    if (!base.is_object() || !changes.is_object())
        return changes;
    nlohmann::json merged = base;
    for (const auto& [name, value] : changes.items()) {
        if (value.is_null()) {
            merged.erase(name);
        } else if (merged.contains(name)) {
            merged[name] = mergedBoard(merged[name], value);
        } else {
            // Merging a new member over an empty object drops the nulls inside it, so they do not
            // end up in the result.
            merged[name] = mergedBoard(nlohmann::json::object(), value);
        }
    }
    return merged;
}

BoardFolder resolveBoardFiles(std::vector<BoardFileText> files, const std::deque<BoardFile>& known) {
    BoardFolder folder;
    try {
        std::vector<Parsed> parsed;
        std::map<std::string, const BoardFile*> knownByKey;
        for (const BoardFile& file : known)
            knownByKey[file.key] = &file;
        for (BoardFileText& text : files) {
            Parsed file = parse(std::move(text));
            // A key must be new both to the loaded boards and to this batch, since bases and
            // results are looked up by key alone.
            if (knownByKey.count(file.key))
                refuse(file.source.path, "(file name)", "a board '" + file.key + "' is already loaded");
            for (const Parsed& other : parsed) {
                if (other.key == file.key)
                    refuse(file.source.path, "(file name)", "two files of the board '" + file.key + "'");
            }
            parsed.push_back(std::move(file));
        }
        // Ordered boards first by their order, then the others by key.
        std::stable_sort(parsed.begin(), parsed.end(), [](const Parsed& a, const Parsed& b) {
            // With c at order 1, b at order 2 and a without one, the result is c, b, a. Past this
            // test either both have an order or neither has, so reading b's below is sound.
            if (a.order.has_value() != b.order.has_value())
                return a.order.has_value();
            if (a.order && *a.order != *b.order)
                return *a.order < *b.order;
            return a.key < b.key;
        });
        std::map<std::string, nlohmann::json> resolved;
        for (std::size_t index = 0; index < parsed.size(); ++index) {
            std::vector<std::string> chain;
            resolve(index, parsed, resolved, knownByKey, chain);
        }
        // A separate pass, because moving a document out earlier would leave an emptied base for
        // the boards still to be derived from it.
        for (Parsed& file : parsed) {
            nlohmann::json& document = resolved[file.key];
            checkIdentity(file.source.path, document);
            folder.files.push_back({file.source.path, file.key, std::move(document)});
        }
    } catch (const Refused& refused) {
        // Boards accepted before the failing one are dropped too.
        folder.files.clear();
        folder.refusal = refused.line;
    }
    return folder;
}

BoardFolder readBoardFolder(const std::filesystem::path& folder, const std::deque<BoardFile>& known) {
    constexpr std::size_t kMaxBoardFileBytes = 1024 * 1024;
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    // The error_code forms report a failure through ec instead of throwing, and the loop then
    // stops. The extension is compared exactly, so a ".JSON" file is passed over.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json")
            paths.push_back(it->path());
    }
    if (ec)
        return {{}, boardRefusal(folder.string(), "(folder)", "cannot be listed: " + ec.message())};
    // A directory is listed in no fixed order; sorting makes it predictable which file is refused
    // first.
    std::sort(paths.begin(), paths.end());
    std::vector<BoardFileText> texts;
    for (const std::filesystem::path& path : paths) {
        FileText text = readRegularFile(path, kMaxBoardFileBytes);
        if (text.state != FileState::read)
            return {{}, boardRefusal(path.string(), "(file)", "cannot be read: " + text.error)};
        texts.push_back({path.string(), std::move(text.text)});
    }
    return resolveBoardFiles(std::move(texts), known);
}

std::filesystem::path defaultShippedBoardFolder() {
    return SLOTS_SHIPPED_BOARDS_DIR;
}

// Takes effect only before the shipped boards are loaded, since the folder is not read again after
// that.
void setShippedBoardFolder(const std::filesystem::path& folder) {
    loadedFiles().shippedFolder = folder;
}

// An empty string means success, also when the boards were loaded before. After a refusal loaded
// stays false, so the next call reads the folder again.
std::string loadShippedBoardFiles() {
    LoadedFiles& state = loadedFiles();
    if (state.loaded)
        return "";
    BoardFolder shipped = readBoardFolder(state.shippedFolder, state.files);
    // A folder without boards counts as a refusal, so a successful load gives at least one board.
    if (shipped.refusal.empty() && shipped.files.empty())
        shipped.refusal = boardRefusal(state.shippedFolder.string(), "(folder)", "holds no board file");
    if (!shipped.refusal.empty())
        return shipped.refusal;
    state.loaded = true;
    for (BoardFile& file : shipped.files)
        state.files.push_back(std::move(file));
    return "";
}

// A refusal here ends the program with status 1. A caller that wants to handle it must call
// loadShippedBoardFiles first.
const std::deque<BoardFile>& boardFiles() {
    if (const std::string refusal = loadShippedBoardFiles(); !refusal.empty()) {
        std::fprintf(stderr, "slots: %s\n", refusal.c_str());
        std::exit(1);
    }
    return loadedFiles().files;
}

void addBoardFiles(std::vector<BoardFile> files) {
    // Called for its loading alone, so that the shipped boards come first in the list. Keys are
    // not compared here; resolveBoardFiles does that against the known boards it is given.
    boardFiles();
    for (BoardFile& file : files)
        loadedFiles().files.push_back(std::move(file));
}
