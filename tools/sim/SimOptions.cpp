/*
 * Turns the command line of slots-sim into a SimOptions, or into one line of text on the first
 * thing wrong with it. CLI11 only splits the arguments into the strings of Typed; the checks in
 * parseSimOptions then turn them into numbers, a board, a mode and a record. The order of those
 * checks matters: the board folder is loaded before the board is looked up, and the mode is known
 * before the record is accepted. The usage text is built from the same option declarations as the
 * parser.
 */
#include "SimOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "core/GlobalVariable.h"
#include "core/LimitedJson.h"
#include "core/Random.h"
#include "slots/BoardLoader.h"

namespace {

// Succeeds only if the whole text is one number that fits the type. For a whole-number type "12x"
// and "1e6" fail because reading stops before the end, and a leading space or plus sign fails
// because from_chars skips neither.
template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && !text.empty();
}

// Every registered board's key, "canyon, deer or jungle".
std::string boardKeys() {
    std::string keys;
    const auto boards = allBoards();
    for (std::size_t k = 0; k < boards.size(); ++k) {
        // The separator goes before each key but the first. With three boards, k = 1 gets a comma
        // and k = 2, the last, gets " or ".
        if (k > 0)
            keys += k + 1 == boards.size() ? " or " : ", ";
        keys += boards[k]->worldName;
    }
    return keys;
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
    // The game's own limits: a regular file, capped in size and nesting, so a FIFO, /dev/zero or a
    // record nested a hundred thousand deep is refused instead of hanging or overflowing the stack.
    const JsonObjectFile file = readJsonObject(std::string(path), kJsonFileLimits);
    if (file.outcome != JsonObjectFile::Outcome::object)
        return "--record: " + inQuotes(path) + " " + file.problem;
    // Reached only when the file held a JSON object; any other outcome has already been returned
    // as an error naming the option and the path.
    return GameSettings::fromJson(file.object, 0);
}

// The option values as typed, checked after CLI11 has split the command line.
struct Typed {
    // All values stay text here, so that CLI11 has no number to convert and refuse in its own
    // words. An empty string does not tell an absent option from one given an empty value; the
    // parser asks CLI11's count for that.
    std::string board, mode, spins, seed, threads, chunk, shard, lineMultiplier, boost, recordPath, dumpPath,
        outputPath, plotPath, boardsDir;
    bool quiet = false;
    bool help = false;
};

// Every option of the command line with its value's name and what it does: the parser and --help
// both read them from here, so the help lists every option there is.
void declareOptions(CLI::App& app, Typed& typed) {
    // CLI11 keeps references to the fields of typed, so typed must outlive every parse with this
    // app. The board names are those registered when this runs, before any --boards-dir folder of
    // this command line is loaded.
    app.add_option("--board", typed.board, "the board to play: " + boardKeys() + ", or one of --boards-dir")
        ->type_name("NAME");
    app.add_option("--boards-dir", typed.boardsDir,
                   "a folder of board files (KEY.json) loaded after the shipped boards; a file that breaks a "
                   "rule is refused with one line naming it")
        ->type_name("DIR");
    app.add_option("--mode", typed.mode,
                   "random: the random fill and its evaluation, nothing else; player: paid spins as a "
                   "player makes them, with every feature played out")
        ->type_name("MODE");
    app.add_option("--spins", typed.spins, "paid spins of the whole run, at least 1")->type_name("N");
    app.add_option("--seed", typed.seed, "seed of the run (default: one from the operating system)")
        ->type_name("S");
    app.add_option("--threads", typed.threads,
                   "threads that play the chunks (default 1); never changes the figures")
        ->type_name("T");
    app.add_option("--chunk", typed.chunk,
                   "paid spins per chunk (default 1000000): each chunk has its own random source, and in "
                   "player mode it is one player")
        ->type_name("N");
    app.add_option("--shard", typed.shard,
                   "play only chunks I, I+N, I+2N, ... of the run (0 <= I < N); merge the N reports after")
        ->type_name("I/N");
    app.add_option("--line-multiplier", typed.lineMultiplier, "the bet step (default 100, or the record's)")
        ->type_name("M");
    app.add_option("--boost", typed.boost, "the boost, 1 to 5: every win times B")->type_name("B");
    app.add_option("--record", typed.recordPath,
                   "player mode: start every player from this saved gamesettings.json (default: a fresh one)")
        ->type_name("FILE");
    app.add_option("--dump", typed.dumpPath,
                   "write one JSON line per evaluated grid to FILE (a regular file)")
        ->type_name("FILE");
    app.add_option("--output", typed.outputPath,
                   "write the JSON report to FILE (a regular file) instead of stdout")
        ->type_name("FILE");
    app.add_option("--plot", typed.plotPath,
                   "draw a picture of the run to FILE (.png or .svg): win sizes, where the return comes "
                   "from, the return as the run grows")
        ->type_name("FILE");
    app.add_flag("--quiet", typed.quiet, "no progress bar and no summary on stderr");
    // An ordinary flag: parsing merely sets it and goes on. The callers drop CLI11's built-in help
    // flag first, since it has the same names and would clash with this one.
    app.add_flag("--help,-h", typed.help, "print this help and exit");
}

}  // namespace

// The app and its Typed are built only to be listed and never parse anything.
std::string simUsage() {
    Typed typed;
    CLI::App app{"slots-sim", "slots-sim"};
    app.set_help_flag();
    declareOptions(app, typed);
    std::string text =
        "usage: slots-sim --board NAME --mode MODE --spins N [options]\n"
        "       slots-sim merge [--output FILE] [--boards-dir DIR] [--quiet] REPORT...\n"
        "Plays paid spins of a board headless with the game's own rules and prints one JSON report on\n"
        "stdout, with a short summary on stderr (and a progress bar when stderr is a terminal).\n"
        "merge combines the reports of all shards of one run into the report of the whole run.\n\n"
        "options:\n";
    // Each option's name, then its text wrapped to the width of a terminal.
    constexpr std::size_t kIndent = 22, kWidth = 100;
    for (const CLI::Option* option : app.get_options()) {
        std::string line = "  " + option->get_name(false, true);
        if (!option->get_type_name().empty())
            line += " " + option->get_type_name();
        std::istringstream words(option->get_description());
        for (std::string word; words >> word;) {
            // The first word of a description is padded out to column 22: "  --board NAME" is 14
            // characters long, so 8 spaces follow. Later words find the line already past the
            // indent and take one of the other branches.
            if (line.size() < kIndent) {
                line += std::string(kIndent - line.size(), ' ') + word;
            } else if (line.size() + 1 + word.size() > kWidth) {
                // The word and its space would pass column 100, so the line is ended and the word
                // opens a new one under the description column.
                text += line + "\n";
                line = std::string(kIndent, ' ') + word;
            } else {
                line += " " + word;
            }
        }
        // The loop writes out a line only when it wraps, so the last line of each option is still
        // pending here.
        text += line + "\n";
    }
    return text;
}

// Takes the arguments without the program's name. Checks run one after another and the first
// failure is returned, so a command line with several mistakes reports just one. An option left
// out keeps the default that SimOptions gives it, apart from the seed, which is drawn at the end,
// and the bet step, which a record may supply.
std::variant<SimOptions, std::string> parseSimOptions(std::span<const std::string_view> arguments) {
    SimOptions options;
    Typed typed;
    // The grammar (--option value and --option=value, unknown options, missing values) is CLI11's; the
    // values are checked below so that every error names its option in our own words.
    CLI::App app{"slots-sim", "slots-sim"};
    app.set_help_flag();
    // Unknown arguments are collected instead of thrown as an error, so that they can be reported
    // below in this program's wording.
    app.allow_extras();
    declareOptions(app, typed);
    // An option given twice is refused by its name: which of the two was meant is anyone's guess.
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            const std::string spelled = "--" + name;
            // Counted on the raw arguments, before CLI11 sees them, in both spellings. The "=" in
            // the prefix matters: without it "--boards-dir" would count as a second "--board".
            const auto count = std::count_if(arguments.begin(), arguments.end(), [&](std::string_view a) {
                return a == spelled || a.starts_with(spelled + "=");
            });
            if (count > 1)
                return spelled + ": given more than once";
        }
    }
    try {
        // This overload of parse takes its arguments last first, hence the reverse iterators.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // ArgumentMismatch is a kind of ParseError, so its handler has to stand first. The part of
        // its message before the colon is the option's name, which gives a text such as "--spins:
        // missing value".
        const std::string what = e.what();
        return what.substr(0, what.find(':')) + ": missing value";
    } catch (const CLI::ParseError& e) {
        const std::string what = e.what();
        return what.substr(0, what.find('\n'));
    }
    options.help = typed.help;
    // Help wins over unknown and missing options, as it returns before they are checked. The other
    // fields are still defaults then, so a caller has to look at help before using them.
    if (options.help)
        return options;
    if (const auto extras = app.remaining(); !extras.empty())
        return "unknown option " + inQuotes(extras.front());
    // True when the option was on the command line, even with an empty value.
    const auto given = [&](const char* name) { return app.get_option(name)->count() > 0; };
    options.dumpPath = typed.dumpPath;
    options.outputPath = typed.outputPath;
    options.plotPath = typed.plotPath;
    options.quiet = typed.quiet;

    // Loaded before the lookup so that --board can name a board from the folder, and so that the
    // errors below list those boards too.
    if (given("--boards-dir")) {
        if (const std::string refusal = loadBoardFolder(typed.boardsDir); !refusal.empty())
            return "--boards-dir: " + refusal;
    }
    if (!given("--board"))
        return "--board: required (" + boardKeys() + ")";
    const BoardModel* found = boardForKey(typed.board);
    if (found == nullptr)
        return "--board: expected " + boardKeys() + ", got " + inQuotes(typed.board);
    options.board = *found;

    if (!given("--mode"))
        return "--mode: required (random or player)";
    if (typed.mode == "random") {
        options.mode = SimMode::random;
    } else if (typed.mode == "player") {
        options.mode = SimMode::player;
    } else {
        return "--mode: expected random or player, got " + inQuotes(typed.mode);
    }

    if (!given("--spins"))
        return "--spins: required";
    // The parse comes first in the condition, so the range test only sees a number that was really
    // read.
    if (!parseNumber(std::string_view(typed.spins), options.spins) || options.spins < 1)
        return "--spins: expected a whole number of at least 1, got " + inQuotes(typed.spins);
    if (given("--seed") && !parseNumber(std::string_view(typed.seed), options.seed))
        return "--seed: expected a whole number, got " + inQuotes(typed.seed);
    if (given("--threads") && (!parseNumber(std::string_view(typed.threads), options.threads) ||
                               options.threads < 1 || options.threads > 1024))
        return "--threads: expected a whole number from 1 to 1024, got " + inQuotes(typed.threads);
    if (given("--line-multiplier")) {
        const auto& grid = GlobalVariable::LineMultiplierGrid;
        // Being within the range is not enough: the number must be one of the grid's own steps.
        if (!parseNumber(std::string_view(typed.lineMultiplier), options.lineMultiplier) ||
            std::find(grid.begin(), grid.end(), options.lineMultiplier) == grid.end())
            return "--line-multiplier: expected a bet step from 100 to 10000000, got " +
                   inQuotes(typed.lineMultiplier);
    }
    if (given("--boost") && (!parseNumber(std::string_view(typed.boost), options.boost) ||
                             options.boost < 1 || options.boost > 5))
        return "--boost: expected a whole number from 1 to 5, got " + inQuotes(typed.boost);
    // An empty path also stands for no dump at all, so an empty name has to be refused here or the
    // request would be dropped in silence. The same goes for --output.
    if (given("--dump") && options.dumpPath.empty())
        return "--dump: missing file name";
    if (given("--output") && options.outputPath.empty())
        return "--output: missing file name";
    // The endings are matched by case, so "run.PNG" is refused. An empty name has neither ending
    // and fails here too.
    if (given("--plot") && !options.plotPath.ends_with(".png") && !options.plotPath.ends_with(".svg"))
        return "--plot: expected a file name ending in .png or .svg, got " + inQuotes(options.plotPath);
    if (given("--chunk") &&
        (!parseNumber(std::string_view(typed.chunk), options.chunkSpins) || options.chunkSpins < 1))
        return "--chunk: expected a whole number of at least 1, got " + inQuotes(typed.chunk);
    if (given("--shard")) {
        const std::string_view shard = typed.shard;
        const std::size_t slash = shard.find('/');
        // Splits at the first slash: "2/8" gives index 2 of 8 shards. "1/2/3" fails because "2/3"
        // is not a whole number, and "3/3" because the index must stay below the count.
        if (slash == std::string_view::npos || !parseNumber(shard.substr(0, slash), options.shardIndex) ||
            !parseNumber(shard.substr(slash + 1), options.shardCount) || options.shardCount < 1 ||
            options.shardCount > 1'000'000 || options.shardIndex < 0 ||
            options.shardIndex >= options.shardCount)
            return "--shard: expected I/N with 0 <= I < N <= 1000000, got " + inQuotes(typed.shard);
    }
    if (given("--record")) {
        if (options.mode != SimMode::player)
            return "--record: only for --mode player";
        auto record = readRecord(typed.recordPath);
        if (auto* error = std::get_if<std::string>(&record))
            return *error;
        options.record = std::get<GameSettings>(record);
        // The saved bet step replaces the default, but one typed on the command line wins over the
        // record.
        if (!given("--line-multiplier"))
            options.lineMultiplier = options.record->lineMultiplier;
    }
    // Drawn only after every check has passed, and stored in the same field as a typed seed.
    if (!given("--seed"))
        options.seed = Random::osSeed();
    return options;
}
