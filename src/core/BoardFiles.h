#pragma once

#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The boards are data files, one a board: "<folder>/<key>.json". This reads them, resolves "like" (a
// file that derives from another board names it and holds only what it changes) and checks the fields
// every layer reads: the file's own top-level names and the identity objects (record, unlock, lobby).
// The rules layer checks the rest from the documents; the screen layers read "look".

// A board file's text as read, before it is resolved.
struct BoardFileText {
    std::string path;  // as messages show it: "data/boards/reef.json"
    std::string text;
};

// A board file, read, resolved and checked.
struct BoardFile {
    std::string path;         // as messages show it
    std::string key;          // the file's stem: "deer"
    nlohmann::json document;  // the whole board: its "like" chain merged in, without "like" or "order"
};

// A folder's boards in board order, or why the folder is refused.
struct BoardFolder {
    std::vector<BoardFile> files;
    std::string refusal;  // one line, "<file>: <field>: <rule>"; empty when the folder is accepted
};

// The refusal line of a board file: "<path>: <field>: <rule>", the field as a JSON path ("symbols.wild").
std::string boardRefusal(std::string_view path, std::string_view field, std::string_view rule);

// Resolves and checks files (one folder's, in any order) after the boards already loaded (known):
// ordered by their "order" field, then those without one by key; "like" may name a known board or one
// of files. Refuses (first refusal only) a file that is not a JSON object, an unknown top-level field,
// a key already known or twice in files, a "like" naming no board or making a cycle, and a bad record,
// unlock or lobby field. Pure: reads no file.
BoardFolder resolveBoardFiles(std::vector<BoardFileText> files, const std::deque<BoardFile>& known);

// Reads every "*.json" regular file of folder and resolves them as resolveBoardFiles; a folder that
// cannot be listed or a file that cannot be read is refused by name.
BoardFolder readBoardFolder(const std::filesystem::path& folder, const std::deque<BoardFile>& known);

// The folder the shipped boards load from unless setShippedBoardFolder says otherwise: the source
// tree's data/boards, where tests and tools find them.
std::filesystem::path defaultShippedBoardFolder();

// Sets the folder of the shipped boards; takes effect only before the boards are first read.
void setShippedBoardFolder(const std::filesystem::path& folder);

// Loads the shipped folder if nothing is loaded yet; gives its refusal line, or "" once loaded.
std::string loadShippedBoardFiles();

// Every loaded board file in board-number order, entries never moving. The first call loads the
// shipped folder; a refusal there prints its line to stderr and ends the program (exit code 1).
const std::deque<BoardFile>& boardFiles();

// Appends files (as resolveBoardFiles accepted them, after boardFiles()) to the loaded boards.
void addBoardFiles(std::vector<BoardFile> files);

// The merge of a derived board: objects merged key by key, a null removing the key, anything else
// (arrays included) replacing the base's value.
nlohmann::json mergedBoard(const nlohmann::json& base, const nlohmann::json& changes);
