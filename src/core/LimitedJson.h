#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// How large and how deeply nested a JSON file of the game may be. Copying and writing a JSON value
// recurse once per level, so a file nested past maxDepth could overflow the stack wherever it went.
struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;
};

// The player record and the settings file: a few hundred bytes, two levels deep today, with room for
// what later versions add.
inline constexpr JsonLimits kJsonFileLimits{1024 * 1024, 64};

// The value of text, or a discarded value (is_discarded()) when text is not JSON or nests arrays and
// objects deeper than maxDepth. A number past the range of a double reads as the largest double of
// its sign instead of spoiling the whole text, so that one bad key can be repaired on its own.
nlohmann::json parseLimitedJson(std::string_view text, int maxDepth);

// The outcome of readJsonObject.
struct JsonObjectFile {
    enum class Outcome {
        object,       // object holds the file's JSON object
        missing,      // no file of that name
        unreadable,   // not a regular file, or it cannot be opened or read: left as it is
        undecodable,  // a regular file that is too large, not JSON, too deep or not an object
    };
    Outcome outcome = Outcome::unreadable;
    nlohmann::json object;
    std::string problem;  // for any other outcome than object: a few words for a message
};

// The JSON object in the regular file path, within limits. Never blocks on a FIFO and never reads more
// than limits.maxBytes + 1 bytes.
JsonObjectFile readJsonObject(const std::filesystem::path& path, const JsonLimits& limits);
