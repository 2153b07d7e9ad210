#include "SimOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "core/GlobalVariable.h"
#include "core/Random.h"

namespace {

struct BoardName {
    std::string_view name;
    BoardId board;
};

constexpr BoardName kBoardNames[] = {
    {"canyon", BoardId::Canyon}, {"deer", BoardId::Deer}, {"jungle", BoardId::Jungle}};

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && !text.empty();
}

std::string inQuotes(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    result += text;
    result += '\'';
    return result;
}

// Reads the record file: a JSON object as the game saves it.
std::variant<GameSettings, std::string> readRecord(std::string_view path) {
    std::ifstream file{std::string(path)};
    if (!file)
        return "--record: cannot read " + inQuotes(path);
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json object = nlohmann::json::parse(text.str(), nullptr, false);
    if (!object.is_object())
        return "--record: " + inQuotes(path) + " is not a JSON object";
    return GameSettings::fromJson(object, 0);
}

}  // namespace

std::string simUsage() {
    return "usage: slots-sim --board canyon|deer|jungle --mode random|player --spins N [--seed S]\n"
           "                 [--threads T] [--line-multiplier M] [--boost B] [--record FILE] [--dump FILE]\n"
           "Plays N paid spins headless and prints one JSON report on stdout.\n";
}

std::variant<SimOptions, std::string> parseSimOptions(std::span<const std::string_view> arguments) {
    SimOptions options;
    std::string board, mode, spins, seed, threads, lineMultiplier, boost, recordPath;
    // The grammar (--option value and --option=value, unknown options, missing values) is CLI11's; the
    // values are checked below so that every error names its option in our own words.
    CLI::App app{"slots-sim", "slots-sim"};
    app.set_help_flag();
    app.allow_extras();
    app.add_flag("--help,-h", options.help);
    CLI::Option* boardOption = app.add_option("--board", board);
    CLI::Option* modeOption = app.add_option("--mode", mode);
    CLI::Option* spinsOption = app.add_option("--spins", spins);
    CLI::Option* seedOption = app.add_option("--seed", seed);
    CLI::Option* threadsOption = app.add_option("--threads", threads);
    CLI::Option* lineMultiplierOption = app.add_option("--line-multiplier", lineMultiplier);
    CLI::Option* boostOption = app.add_option("--boost", boost);
    CLI::Option* recordOption = app.add_option("--record", recordPath);
    CLI::Option* dumpOption = app.add_option("--dump", options.dumpPath);
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        const std::string what = e.what();
        return what.substr(0, what.find(':')) + ": missing value";
    } catch (const CLI::ParseError& e) {
        const std::string what = e.what();
        return what.substr(0, what.find('\n'));
    }
    if (options.help)
        return options;
    if (const auto extras = app.remaining(); !extras.empty())
        return "unknown option " + inQuotes(extras.front());

    if (!*boardOption)
        return "--board: required (canyon, deer or jungle)";
    const auto* found = std::find_if(std::begin(kBoardNames), std::end(kBoardNames),
                                     [&](const BoardName& name) { return name.name == board; });
    if (found == std::end(kBoardNames))
        return "--board: expected canyon, deer or jungle, got " + inQuotes(board);
    options.board = found->board;

    if (!*modeOption)
        return "--mode: required (random or player)";
    if (mode == "random") {
        options.mode = SimMode::random;
    } else if (mode == "player") {
        options.mode = SimMode::player;
    } else {
        return "--mode: expected random or player, got " + inQuotes(mode);
    }

    if (!*spinsOption)
        return "--spins: required";
    if (!parseNumber(std::string_view(spins), options.spins) || options.spins < 1)
        return "--spins: expected a whole number of at least 1, got " + inQuotes(spins);
    if (*seedOption && !parseNumber(std::string_view(seed), options.seed))
        return "--seed: expected a whole number, got " + inQuotes(seed);
    if (*threadsOption && (!parseNumber(std::string_view(threads), options.threads) || options.threads < 1 ||
                           options.threads > 1024))
        return "--threads: expected a whole number from 1 to 1024, got " + inQuotes(threads);
    if (*lineMultiplierOption) {
        const auto& grid = GlobalVariable::LineMultiplierGrid;
        if (!parseNumber(std::string_view(lineMultiplier), options.lineMultiplier) ||
            std::find(grid.begin(), grid.end(), options.lineMultiplier) == grid.end())
            return "--line-multiplier: expected a bet step from 100 to 10000000, got " +
                   inQuotes(lineMultiplier);
    }
    if (*boostOption &&
        (!parseNumber(std::string_view(boost), options.boost) || options.boost < 1 || options.boost > 5))
        return "--boost: expected a whole number from 1 to 5, got " + inQuotes(boost);
    if (*dumpOption && options.dumpPath.empty())
        return "--dump: missing file name";
    if (*recordOption) {
        if (options.mode != SimMode::player)
            return "--record: only for --mode player";
        auto record = readRecord(recordPath);
        if (auto* error = std::get_if<std::string>(&record))
            return *error;
        options.record = std::get<GameSettings>(record);
        if (!*lineMultiplierOption)
            options.lineMultiplier = options.record->lineMultiplier;
    }
    if (!*seedOption)
        options.seed = Random::osSeed();
    return options;
}
