#include "SimOptions.h"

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

std::string quoted(std::string_view text) {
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
        return "--record: cannot read " + quoted(path);
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json object = nlohmann::json::parse(text.str(), nullptr, false);
    if (!object.is_object())
        return "--record: " + quoted(path) + " is not a JSON object";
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
    bool haveBoard = false;
    bool haveMode = false;
    bool haveSeed = false;
    bool lineMultiplierGiven = false;
    std::string_view recordPath;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        std::string_view value;
        bool hasValue = false;
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != option.npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            hasValue = true;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        const bool known = option == "--board" || option == "--mode" || option == "--spins" ||
                           option == "--seed" || option == "--threads" || option == "--line-multiplier" ||
                           option == "--boost" || option == "--record" || option == "--dump";
        if (!known)
            return "unknown option " + quoted(option);
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return std::string(option) + ": missing value";
            value = arguments[++i];
        }

        if (option == "--board") {
            const auto* found = std::find_if(std::begin(kBoardNames), std::end(kBoardNames),
                                             [&](const BoardName& name) { return name.name == value; });
            if (found == std::end(kBoardNames))
                return "--board: expected canyon, deer or jungle, got " + quoted(value);
            options.board = found->board;
            haveBoard = true;
        } else if (option == "--mode") {
            if (value == "random") {
                options.mode = SimMode::random;
            } else if (value == "player") {
                options.mode = SimMode::player;
            } else {
                return "--mode: expected random or player, got " + quoted(value);
            }
            haveMode = true;
        } else if (option == "--spins") {
            if (!parseNumber(value, options.spins) || options.spins < 1) {
                return "--spins: expected a whole number of at least 1, got " + quoted(value);
            }
        } else if (option == "--seed") {
            if (!parseNumber(value, options.seed))
                return "--seed: expected a whole number, got " + quoted(value);
            haveSeed = true;
        } else if (option == "--threads") {
            if (!parseNumber(value, options.threads) || options.threads < 1 || options.threads > 1024) {
                return "--threads: expected a whole number from 1 to 1024, got " + quoted(value);
            }
        } else if (option == "--line-multiplier") {
            const auto& grid = GlobalVariable::LineMultiplierGrid;
            if (!parseNumber(value, options.lineMultiplier) ||
                std::find(grid.begin(), grid.end(), options.lineMultiplier) == grid.end()) {
                return "--line-multiplier: expected a bet step from 100 to 10000000, got " + quoted(value);
            }
            lineMultiplierGiven = true;
        } else if (option == "--boost") {
            if (!parseNumber(value, options.boost) || options.boost < 1 || options.boost > 5) {
                return "--boost: expected a whole number from 1 to 5, got " + quoted(value);
            }
        } else if (option == "--record") {
            recordPath = value;
        } else {
            if (value.empty())
                return "--dump: missing file name";
            options.dumpPath = std::string(value);
        }
    }

    if (!haveBoard)
        return "--board: required (canyon, deer or jungle)";
    if (!haveMode)
        return "--mode: required (random or player)";
    if (options.spins == 0)
        return "--spins: required";
    if (!recordPath.empty()) {
        if (options.mode != SimMode::player)
            return "--record: only for --mode player";
        auto record = readRecord(recordPath);
        if (auto* error = std::get_if<std::string>(&record))
            return *error;
        options.record = std::get<GameSettings>(record);
        if (!lineMultiplierGiven)
            options.lineMultiplier = options.record->lineMultiplier;
    }
    if (!haveSeed)
        options.seed = Random::osSeed();
    return options;
}
