/*
 * Turns one board's JSON document into a LoadedBoard: the fields are checked against the rules,
 * the model and its lists are filled, then the tables are derived. build reads the parts in a
 * fixed order, because later readers use what earlier ones stored: features before symbols,
 * symbols before draws and pays, and the bonus and wild reels before the fills that need them. A
 * broken rule leaves as a BoardRefused exception, which one buildBoard passes on and the other
 * turns into a line of text. The model's spans are set near the end, once the lists they point
 * into no longer grow.
 */
#include "slots/BoardLoader.h"

#include <algorithm>
#include <array>

#include "slots/BoardFields.h"
#include "slots/FeatureRules.h"
#include "slots/SpinRules.h"

namespace {

// What the rules can play: five reels (the paylines' width), 3 or 4 rows (the scan's two layouts),
// at most 15 symbols (the scan's byte tables), 32 lines on 3 rows and 64 on 4 (its vectors), pays
// of a byte.
constexpr int kReels = 5;
constexpr int kMaxSymbols = 15;
constexpr int kMaxPay = 255;

// readSymbols walks the roles in this order, so when two roles name the same symbol the later one
// is refused: with wild and scatter both 11, the refusal is for scatter.
constexpr SymbolRole kRoles[] = {SymbolRole::wild, SymbolRole::scatter, SymbolRole::super, SymbolRole::fire,
                                 SymbolRole::bonus};

struct FillName {
    std::string_view name;
    GridFill fill;
};

// Has to hold the same names as the list fillOf gives to oneOf, since fillOf uses the entry it
// finds without testing for the end of the table.
constexpr FillName kFills[] = {
    {"random", GridFill::random},
    {"bigWin", GridFill::bigWin},
    {"scatterOnLine", GridFill::scatterOnLine},
    {"scatterOnReels", GridFill::scatterOnReels},
    {"bonusOnReels", GridFill::bonusOnReels},
    {"wildOnReels", GridFill::wildOnReels},
};

constexpr LadderStep kScriptSteps[] = {LadderStep::forceBigWin, LadderStep::forceScatterOnLine,
                                       LadderStep::forceSymbolOnReels};

// Gives the model's field for a role by reference, so that one switch serves both to store a
// symbol and to read it back. A field of 0 means the board has no symbol in that role.
int& roleOf(BoardModel& board, SymbolRole role) {
    switch (role) {
        case SymbolRole::wild:
            return board.wildIndex;
        case SymbolRole::scatter:
            return board.scatterIndex;
        case SymbolRole::super:
            return board.superIndex;
        case SymbolRole::fire:
            return board.fireIndex;
        case SymbolRole::bonus:
            break;
    }
    return board.bonusIndex;
}

// Line-paying roles are regular symbols; the others are not.
bool paysOnLines(SymbolRole role) {
    return role == SymbolRole::super || role == SymbolRole::fire;
}

// Symbols 1 to regularTotal are regular, and each one above needs a role. The features must be in
// loaded already, as they decide whether super, fire and bonus are required or refused. For
// example, count 12 and regular 9 leave 10, 11 and 12 for wild, scatter and bonus, while a super
// or fire symbol is one of 1 to 9.
void readSymbols(const BoardFields& top, LoadedBoard& loaded) {
    BoardModel& board = loaded.model;
    const BoardFields symbols = top.object("symbols");
    symbols.onlyFields({"count", "regular", "wild", "scatter", "super", "fire", "bonus"});
    board.numSymbols = symbols.wholeNumber("count", 2, kMaxSymbols);
    // Leaves at least one symbol above the regular ones. The checks below raise that to two, since
    // wild and scatter are both required, not regular and different.
    board.regularTotal = symbols.wholeNumber("regular", 1, board.numSymbols - 1);
    for (SymbolRole role : kRoles) {
        const std::string name(symbolRoleName(role));
        roleOf(board, role) = symbols.wholeNumberOr(name, 1, board.numSymbols, 0);
    }
    // The features' needs first: their refusal says which feature wants the role.
    for (const FeatureRules* feature : loaded.features) {
        for (SymbolRole role : feature->needs) {
            if (roleOf(board, role) == 0)
                symbols.refuse(symbolRoleName(role), "the " + std::string(feature->name) +
                                                         " feature needs a " +
                                                         std::string(symbolRoleName(role)) + " symbol");
        }
    }
    // Indexed by the symbol number itself, hence one slot more than kMaxSymbols, with slot 0
    // unused. An empty name means that no role has taken the symbol yet.
    std::array<std::string_view, kMaxSymbols + 1> roleOfSymbol{};
    for (SymbolRole role : kRoles) {
        const int symbol = roleOf(board, role);
        const std::string_view name = symbolRoleName(role);
        const bool needed =
            std::any_of(loaded.features.begin(), loaded.features.end(), [&](const FeatureRules* f) {
                return std::find(f->needs.begin(), f->needs.end(), role) != f->needs.end();
            });
        if (symbol == 0) {
            if (role == SymbolRole::wild || role == SymbolRole::scatter)
                symbols.refuse(name, "every board needs a " + std::string(name) + " symbol");
            continue;
        }
        // Wild and scatter are exempt because every board has them. Any other role must be needed
        // by a feature, so a bonus symbol is refused when no listed feature asks for one.
        if (!needed && role != SymbolRole::wild && role != SymbolRole::scatter)
            symbols.refuse(name, "no feature of this board plays a " + std::string(name) + " symbol");
        // With regularTotal 9, a super symbol of 9 passes and 10 is refused; the next test is the
        // mirror of it, so a wild of 9 is refused and 10 passes.
        if (paysOnLines(role) && symbol > board.regularTotal)
            symbols.refuse(name, "a regular symbol (1 to " + std::to_string(board.regularTotal) + ")");
        if (!paysOnLines(role) && symbol <= board.regularTotal)
            symbols.refuse(name, "not a regular symbol (above " + std::to_string(board.regularTotal) + ")");
        if (!roleOfSymbol[static_cast<std::size_t>(symbol)].empty())
            symbols.refuse(name, "symbol " + std::to_string(symbol) + " is the " +
                                     std::string(roleOfSymbol[static_cast<std::size_t>(symbol)]) +
                                     " already");
        roleOfSymbol[static_cast<std::size_t>(symbol)] = name;
    }
    // With count 12, regular 9 and roles on 10 and 11 only, symbol 12 is refused here, under the
    // field "count".
    for (int symbol = board.regularTotal + 1; symbol <= board.numSymbols; ++symbol) {
        if (roleOfSymbol[static_cast<std::size_t>(symbol)].empty())
            symbols.refuse("count",
                           "symbol " + std::to_string(symbol) + " is neither regular nor given a role");
    }
}

// Collects the features the file names and checks only their names and that each has an object.
// Their parameters wait for readFeatureParameters, which runs once the symbols are in the model.
void readFeatures(const BoardFields& top, LoadedBoard& loaded) {
    const BoardFields features = top.object("features");
    const FeatureRules* grid = nullptr;
    for (const auto& [name, parameters] : features.json().items()) {
        const FeatureRules* feature = findFeature(name);
        // noFeature is what a board without a grid feature gets, not something a file may ask for,
        // so its name is refused and left out of the list of known names.
        if (feature == nullptr || feature == &noFeature()) {
            std::string known;
            for (const FeatureRules& plugin : featurePlugins()) {
                if (&plugin != &noFeature())
                    known += (known.empty() ? "" : ", ") + std::string(plugin.name);
            }
            features.refuse(name, "no feature of that name (" + known + ")");
        }
        if (!parameters.is_object())
            features.refuse(name, "an object of the feature's parameters");
        // The model has a single feature pointer for the grid, so a second grid feature has no
        // place. Features of other slots only join the list.
        if (feature->slot == FeatureSlot::grid) {
            if (grid != nullptr)
                features.refuse(name, "one grid feature a board, and " + std::string(grid->name) + " is one");
            grid = feature;
        }
        loaded.features.push_back(feature);
    }
    loaded.model.feature = grid != nullptr ? grid : &noFeature();
}

// Second pass over the features, with the symbols known. Reel lists are stored in loaded because
// the model holds only spans; a list stays empty when no feature fills it, which is what fillOf
// tests.
void readFeatureParameters(const BoardFields& top, LoadedBoard& loaded) {
    const BoardFields features = top.object("features");
    for (const FeatureRules* feature : loaded.features) {
        BoardFields parameters = features.object(feature->name);
        if (feature->readParameters != nullptr) {
            feature->readParameters(parameters, loaded.model);
        } else {
            // A feature without a reader takes no fields, so a parameter that nothing would read
            // is refused rather than ignored.
            parameters.onlyFields({});
        }
        if (feature->reels == FeatureReels::wild)
            loaded.wildReels = parameters.reelList("reels", loaded.model.reels);
        if (feature->reels == FeatureReels::bonus)
            loaded.bonusReels = parameters.reelList("reels", loaded.model.reels);
    }
}

std::array<DrawRange, kMaxReels> readDraws(const BoardFields& top, const BoardModel& board) {
    const nlohmann::json& draws = top.value("draws");
    if (!draws.is_array() || static_cast<int>(draws.size()) != board.reels)
        top.refuse("draws", "one draw range a reel (" + std::to_string(board.reels) + ")");
    std::array<DrawRange, kMaxReels> ranges{};
    for (std::size_t reel = 0; reel < draws.size(); ++reel) {
        const BoardFields range(top.file(), draws[reel], BoardFields::indexed("draws", reel));
        range.onlyFields({"from", "to", "wildFrom"});
        // Each bound limits the next: from 2 and to 11 let wildFrom be 2 to 11, or 0 when it is
        // absent. Equal from and to are allowed and leave the reel a single symbol.
        const int low = range.wholeNumber("from", 1, board.numSymbols);
        const int high = range.wholeNumber("to", low, board.numSymbols);
        const int wildFrom = range.wholeNumberOr("wildFrom", low, high, 0);
        ranges[reel] = {low, high, wildFrom};
    }
    return ranges;
}

void readPaylines(const BoardFields& top, LoadedBoard& loaded) {
    const BoardModel& board = loaded.model;
    const int maxLines = board.rows == 3 ? 32 : 64;
    const nlohmann::json& lines = top.value("paylines");
    if (!lines.is_array() || lines.empty() || static_cast<int>(lines.size()) > maxLines)
        top.refuse("paylines", "a list of 1 to " + std::to_string(maxLines) + " lines on " +
                                   std::to_string(board.rows) + " rows");
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string path = BoardFields::indexed("paylines", k);
        const nlohmann::json& line = lines[k];
        if (!line.is_array() || static_cast<int>(line.size()) != board.reels)
            throw BoardRefused{boardRefusal(
                top.file(), path, "a row for each of the " + std::to_string(board.reels) + " reels")};
        Payline payline{};
        for (std::size_t reel = 0; reel < line.size(); ++reel) {
            // The type is tested first because get throws the JSON library's own exception on
            // text, not a BoardRefused. The value is compared as long long so that a large number
            // is refused instead of being narrowed to int and passing as a valid row.
            if (!line[reel].is_number_integer() || line[reel].get<long long>() < 1 ||
                line[reel].get<long long>() > board.rows)
                throw BoardRefused{boardRefusal(top.file(), BoardFields::indexed(path, reel),
                                                "a row from 1 to " + std::to_string(board.rows))};
            payline[reel] = static_cast<std::uint8_t>(line[reel].get<int>());
        }
        loaded.paylines.push_back(payline);
    }
}

// The file lists pays for regular symbols only, but the loop covers all symbols, because
// payoffTable is indexed by symbol - 1. With 12 symbols and 9 regular, nine entries come from the
// file and three are filled in.
void readPays(const BoardFields& top, LoadedBoard& loaded) {
    const BoardModel& board = loaded.model;
    const nlohmann::json& pays = top.value("pays");
    if (!pays.is_array())
        top.refuse("pays", "a list of pay entries, one a regular symbol");
    for (int symbol = 1; symbol <= board.numSymbols; ++symbol) {
        const auto index = static_cast<std::size_t>(symbol - 1);
        const std::string path = BoardFields::indexed("pays", index);
        if (symbol > board.regularTotal) {
            // At least one symbol is not regular, so the first of them catches a list that is too
            // long, whatever its length.
            if (index < pays.size())
                throw BoardRefused{
                    boardRefusal(top.file(), path,
                                 "symbol " + std::to_string(symbol) + " is not regular and pays no line")};
            // Count 1 makes minimumCount 5 - 1 + 1 = 5, and the value for five in a row is 0, so
            // payFor gives 0 for these symbols at every count.
            loaded.pays.push_back({{0, 0, 0, 0}, 1});
            continue;
        }
        if (index >= pays.size())
            throw BoardRefused{
                boardRefusal(top.file(), path,
                             "missing: symbol " + std::to_string(symbol) + " is regular and needs its pays")};
        const nlohmann::json& entry = pays[index];
        if (!entry.is_array() || entry.size() < 3 || entry.size() > 4)
            throw BoardRefused{boardRefusal(top.file(), path, "the pays for 5, 4, 3 (and 2) in a row")};
        // The entry's length becomes count, which sets the shortest paying run: three values give
        // 5 - 3 + 1 = 3 in a row, four give 2. The value at k pays for 5 - k in a row, so [100,
        // 20, 5] pays 20 for four.
        PayEntry pay{{0, 0, 0, 0}, static_cast<int>(entry.size())};
        for (std::size_t k = 0; k < entry.size(); ++k) {
            if (!entry[k].is_number_integer() || entry[k].get<long long>() < 0 ||
                entry[k].get<long long>() > kMaxPay)
                throw BoardRefused{boardRefusal(top.file(), BoardFields::indexed(path, k),
                                                "a pay from 0 to " + std::to_string(kMaxPay) + " line bets")};
            pay.values[k] = entry[k].get<int>();
        }
        loaded.pays.push_back(pay);
    }
}

// Call it only after readFeatureParameters: the bonus and wild reel lists show whether the board
// has reels for those fills.
GridFill fillOf(const BoardFields& fields, std::string_view name, const LoadedBoard& loaded) {
    const std::string text = fields.oneOf(
        name, {"random", "bigWin", "scatterOnLine", "scatterOnReels", "bonusOnReels", "wildOnReels"});
    const GridFill fill = std::find_if(std::begin(kFills), std::end(kFills), [&](const FillName& f) {
                              return f.name == text;
                          })->fill;
    if (fill == GridFill::bonusOnReels && loaded.bonusReels.empty())
        fields.refuse(name, "bonusOnReels needs the pickBonus feature");
    if (fill == GridFill::wildOnReels && loaded.wildReels.empty())
        fields.refuse(name, "wildOnReels needs the expandingWild feature");
    return fill;
}

void readScript(const BoardFields& top, LoadedBoard& loaded) {
    if (!top.has("script"))
        return;
    const nlohmann::json& script = top.value("script");
    if (!script.is_array())
        top.refuse("script", "a list of scripted spins");
    for (std::size_t k = 0; k < script.size(); ++k) {
        const BoardFields spin(top.file(), script[k], BoardFields::indexed("script", k));
        spin.onlyFields({"spin", "step", "fill"});
        const int counter = spin.wholeNumber("spin", 0, 1'000'000);
        // Entries may come in any order of spin, so each new one is compared with all earlier
        // ones; a counter must lead to one step only.
        for (const ScriptedSpin& earlier : loaded.script) {
            if (earlier.spin == counter)
                spin.refuse("spin", "spin " + std::to_string(counter) + " is scripted twice");
        }
        const std::string step =
            spin.oneOf("step", {"forceBigWin", "forceScatterOnLine", "forceSymbolOnReels"});
        // The names given to oneOf must match ladderStepName for the entries of kScriptSteps, as
        // the result is used without a test for the end.
        const LadderStep ladder = *std::find_if(std::begin(kScriptSteps), std::end(kScriptSteps),
                                                [&](LadderStep s) { return ladderStepName(s) == step; });
        loaded.script.push_back({counter, ladder, fillOf(spin, "fill", loaded)});
    }
}

// Fills loaded in place, since the model ends up pointing into it. After an exception loaded is
// only partly filled and has to be dropped, as buildBoard does.
void build(const BoardFile& file, int number, LoadedBoard& loaded) {
    BoardModel& board = loaded.model;
    const BoardFields top(file.path, file.document, "");
    loaded.key = file.key;
    loaded.sceneName = boardSceneName(file.key);
    loaded.document = file.document;
    loaded.path = file.path;
    board.number = number;
    board.reels = top.wholeNumber("reels", kReels, kReels);
    board.rows = top.wholeNumber("rows", 3, 4);
    readFeatures(top, loaded);
    readSymbols(top, loaded);
    readFeatureParameters(top, loaded);
    const std::array<DrawRange, kMaxReels> draws = readDraws(top, board);
    // A file without freeSpinDraws gets false, the same as "byReel".
    board.freeSpinsDrawRegularOnly =
        top.has("freeSpinDraws") && top.oneOf("freeSpinDraws", {"byReel", "regularOnly"}) == "regularOnly";
    readPaylines(top, loaded);
    readPays(top, loaded);
    const BoardFields freeSpins = top.object("freeSpins");
    freeSpins.onlyFields({"award", "reels"});
    board.freeSpinNumber = freeSpins.wholeNumber("award", 1, 1000);
    loaded.scatterReels = freeSpins.reelList("reels", board.reels);
    // With regularOnly the free spins draw 1 to regularTotal and the scatter lies above that, so
    // the check is needed only for draws by reel.
    if (!board.freeSpinsDrawRegularOnly) {
        // Reels that only ever show the scatter would award free spins on every free spin: a run
        // without end.
        const bool always =
            std::all_of(loaded.scatterReels.begin(), loaded.scatterReels.end(), [&](int reel) {
                // Reel numbers start at 1, the ranges at 0. One listed reel with a wider range,
                // such as 1 to 11 with scatter 11, is enough for the board to pass.
                const DrawRange& range = draws[static_cast<std::size_t>(reel - 1)];
                return range.low == board.scatterIndex && range.high == board.scatterIndex &&
                       range.wildFrom != board.scatterIndex;
            });
        if (always)
            freeSpins.refuse("reels",
                             "each of these reels draws only the scatter: free spins would never end");
    }
    readScript(top, loaded);
    const BoardFields bigWin = top.object("bigWin");
    bigWin.onlyFields({"fill", "boostFill", "increase"});
    board.bigWinFill = fillOf(bigWin, "fill", loaded);
    board.boostBonusFill = fillOf(bigWin, "boostFill", loaded);
    board.bigWinIncrease = bigWin.wholeNumber("increase", 0, 1'000'000);
    if (top.has("look") && !top.value("look").is_object())
        top.refuse("look", "an object");

    // From here the model points into loaded's own strings and lists. Nothing may be added to
    // those lists afterwards, as a vector that grows can move its elements and leave the span
    // behind.
    board.sceneName = loaded.sceneName;
    board.worldName = loaded.key;
    board.scatterLineIndex = loaded.scatterReels;
    board.bonusLineIndex = loaded.bonusReels;
    board.wildLineIndex = loaded.wildReels;
    board.payoffLineIndex = loaded.paylines;
    board.payoffTable = loaded.pays;
    // One line bet for each payline: 20 lines at a lineMultiplier of 3 make a totalBet of 60.
    board.totalLineBet = static_cast<int>(loaded.paylines.size());
    board.script = loaded.script;
    // Comes last because the builders read the finished model, spans included. The pointer set
    // next is to loaded's own member and lives as long as loaded does.
    loaded.tables = buildBoardTables(board, draws);
    board.tables = &loaded.tables;
}

}  // namespace

// The LoadedBoard is allocated before it is filled, so the addresses its model stores are final;
// handing over the unique_ptr does not move it.
std::unique_ptr<LoadedBoard> buildBoard(const BoardFile& file, int number) {
    auto loaded = std::make_unique<LoadedBoard>();
    build(file, number, *loaded);
    return loaded;
}

// Only BoardRefused becomes a refusal line; other exceptions pass through. On success refusal is
// left as it was.
std::unique_ptr<LoadedBoard> buildBoard(const BoardFile& file, int number, std::string& refusal) {
    try {
        return buildBoard(file, number);
    } catch (const BoardRefused& refused) {
        refusal = refused.line;
        return nullptr;
    }
}
