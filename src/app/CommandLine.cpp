/*
 * Turns the program's arguments into a CommandLine or a one-line error. CLI11 first sorts them
 * into flags and raw strings; parse then checks the strings itself, with parseUnsigned for the
 * seed, parseSize for the frame size and storeKindNamed for the store. The first problem found
 * ends the parse with nothing returned, so a caller gets a complete set of options or an error.
 * Options not given keep the struct's defaults.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace {

// Succeeds only when digits fill the whole text: from_chars takes no sign or leading space and
// reports overflow, and the end check refuses a tail, as in "12x". By then out may already hold
// 12, so use it only on true.
bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" fails on the rest,
// "600x2". width and height are written only on success.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    std::uint64_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h))
        return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The first line of a CLI11 error: our errors are one line.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    std::string dataDir, seed, size, script, settings, assets, boards, store;
    // The grammar (spellings, values, unknown options) is CLI11's; the values are checked here so that
    // every error names its option in our own words.
    CLI::App app{"Slots Canyon Casino", "slots"};
    // Drops CLI11's own help flag, which would throw on --help; the plain flag below just sets
    // line.help.
    app.set_help_flag();
    // Unknown arguments are collected for remaining() below instead of throwing.
    app.allow_extras();
    app.add_flag("--help,-h", line.help);
    app.add_flag("--headless", line.headless);
    app.add_flag("--simulator", line.simulator);
    CLI::Option* dataDirOption = app.add_option("--data-dir", dataDir);
    CLI::Option* seedOption = app.add_option("--seed", seed);
    CLI::Option* sizeOption = app.add_option("--size", size);
    CLI::Option* scriptOption = app.add_option("--script", script);
    CLI::Option* settingsOption = app.add_option("--settings", settings);
    CLI::Option* assetsOption = app.add_option("--assets", assets);
    CLI::Option* boardsOption = app.add_option("--boards-dir", boards);
    CLI::Option* storeOption = app.add_option("--store", store);
    try {
        // CLI11 expects a vector of arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // ArgumentMismatch derives from ParseError, so its handler must stay ahead of the general
        // one.
        const std::string what = e.what();
        error = "option " + what.substr(0, what.find(':')) + " needs a value";
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        error = "option " + firstLine(e.what());
        return std::nullopt;
    }
    if (const auto extras = app.remaining(); !extras.empty()) {
        error = "unknown option '" + extras.front() + "' (see --help)";
        return std::nullopt;
    }
    // An option tests true when it was given, which keeps an absent one apart from an empty value.
    if (*dataDirOption)
        line.dataDir = dataDir;
    if (*seedOption) {
        std::uint64_t value = 0;
        if (!parseUnsigned(seed, value)) {
            error = "option --seed takes a whole number, not '" + seed + "'";
            return std::nullopt;
        }
        line.seed = value;
    }
    if (*sizeOption && !parseSize(size, line.width, line.height)) {
        error = "option --size takes WIDTHxHEIGHT in pixels (64 to 16384), not '" + size + "'";
        return std::nullopt;
    }
    if (*scriptOption)
        line.script = script;
    if (*settingsOption)
        line.settingsFile = settings;
    if (*assetsOption)
        line.assetsDir = assets;
    if (*boardsOption)
        line.boardsDir = boards;
    if (*storeOption) {
        const std::optional<StoreKind> kind = storeKindNamed(store);
        if (!kind) {
            error = "option --store takes apple, android or none, not '" + store + "'";
            return std::nullopt;
        }
        line.store = *kind;
    }
    return line;
}

std::string CommandLine::usage() {
    return "usage: slots [--headless] [--data-dir DIR] [--seed N] [--size WxH] [--simulator]\n"
           "             [--script FILE|-] [--settings FILE] [--assets DIR] [--boards-dir DIR]\n"
           "             [--store apple|android|none]\n";
}
