/*
 * Feeds board files as text to resolveBoardFiles, which settles names and bases, and then to
 * buildBoard, which applies the rules, and compares the one-line outcome with the expected text.
 * The rule cases start from a copy of Deer's loaded document, change it and pass it through both
 * steps under the key reef. The derivation cases write small files that lean on one another or on
 * a loaded board. The last two tests stop after resolving and look at the merged document and the
 * file order. All of them need the game's boards to be loaded, since boardFiles() supplies the
 * bases and the keys already taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BoardFiles.h"
#include "slots/BoardLoader.h"

// A board file that breaks a rule is refused with one line naming the file, the field and the rule;
// the same files, unbroken, load.

namespace {

// Deer's file as loaded, its fields changed by change.
nlohmann::json deerWith(const std::function<void(nlohmann::json&)>& change) {
    // A copy, so a change never reaches the loaded board and each case starts again from Deer's
    // unbroken data.
    nlohmann::json document = loadedBoard(deerBoard()).document;
    change(document);
    return document;
}

// The refusal line of a folder of the given files (name, text), read after the loaded boards and then
// built by the rules; "" when every file is accepted.
std::string refusalOf(const std::vector<BoardFileText>& files) {
    // Names, JSON syntax and bases are settled here, against the loaded boards. A refusal at this
    // step returns before a board is built, so a cycle or a missing base hides any broken rule in
    // the same files.
    const BoardFolder folder = resolveBoardFiles(files, boardFiles());
    if (!folder.refusal.empty())
        return folder.refusal;
    // Board numbers count from 0, so the number of loaded boards is the first free one; each
    // further file takes the next.
    int number = static_cast<int>(boardFiles().size());
    for (const BoardFile& file : folder.files) {
        std::string refusal;
        // A null result means refused, with the reason in refusal. Files are built in the folder's
        // sorted order and the first refusal ends the loop, so just one line comes back even when
        // several files are broken. A board that does build is released at once, as only its
        // acceptance matters.
        if (!buildBoard(file, number++, refusal))
            return refusal;
    }
    return "";
}

// Writes the document back to text so that it goes through parsing too. The key comes from the
// file name: reef is free, while deer would be refused as already loaded.
std::string refusalOf(const nlohmann::json& reef) {
    return refusalOf(std::vector<BoardFileText>{{"boards/reef.json", reef.dump()}});
}

TEST(BoardFiles, AFileThatBreaksARuleIsRefusedByFileFieldAndRule) {
    // The whole line is compared, so the wording, the field path and the order in which rules are
    // checked are all pinned by a case.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        std::string line;
    };
    // The numbers follow Deer's symbols: 1 to 8 are regular, 9 is the scatter and 10 the wild.
    // List positions in the field paths count from 0, so pays[7] belongs to symbol 8.
    const Case cases[] = {
        {"a feature's role missing", [](nlohmann::json& d) { d["symbols"].erase("wild"); },
         "boards/reef.json: symbols.wild: the fireColumn feature needs a wild symbol"},
        {"the scatter missing on a board without a feature",
         [](nlohmann::json& d) {
             // Several edits keep the other rules satisfied, so that the absent scatter is the one
             // left broken. With no feature, fire would be a role nobody plays. Without the
             // scatter, symbol 9 would have no role, so it becomes regular.
             d["features"] = nlohmann::json::object();
             d["symbols"].erase("fire");
             d["symbols"].erase("scatter");
             d["symbols"]["regular"] = 9;
             // The ninth regular symbol needs its own pays entry, or the line would name pays[8]
             // instead.
             d["pays"].push_back({5, 3, 1});
         },
         "boards/reef.json: symbols.scatter: every board needs a scatter symbol"},
        {"a role out of range", [](nlohmann::json& d) { d["symbols"]["scatter"] = 11; },
         "boards/reef.json: symbols.scatter: from 1 to 10, not 11"},
        {"a role on a regular symbol", [](nlohmann::json& d) { d["symbols"]["scatter"] = 3; },
         "boards/reef.json: symbols.scatter: not a regular symbol (above 8)"},
        {"two roles on one symbol", [](nlohmann::json& d) { d["symbols"]["scatter"] = 10; },
         "boards/reef.json: symbols.scatter: symbol 10 is the wild already"},
        {"a symbol with no role", [](nlohmann::json& d) { d["symbols"]["count"] = 11; },
         "boards/reef.json: symbols.count: symbol 11 is neither regular nor given a role"},
        {"a role no feature plays", [](nlohmann::json& d) { d["symbols"]["super"] = 2; },
         "boards/reef.json: symbols.super: no feature of this board plays a super symbol"},
        {"a line off the grid", [](nlohmann::json& d) { d["paylines"][3][2] = 4; },
         "boards/reef.json: paylines[3][2]: a row from 1 to 3"},
        {"a payline of the wrong length", [](nlohmann::json& d) { d["paylines"][5].erase(4); },
         "boards/reef.json: paylines[5]: a row for each of the 5 reels"},
        {"more lines than the scan takes on 3 rows",
         [](nlohmann::json& d) {
             // Stops at 33, one past the limit. The added lines are valid and identical, so it is
             // their number that is refused and not a row.
             while (d["paylines"].size() < 33)
                 d["paylines"].push_back({1, 1, 1, 1, 1});
         },
         "boards/reef.json: paylines: a list of 1 to 32 lines on 3 rows"},
        {"a pay entry missing", [](nlohmann::json& d) { d["pays"].erase(7); },
         "boards/reef.json: pays[7]: missing: symbol 8 is regular and needs its pays"},
        {"a pay the scan cannot add", [](nlohmann::json& d) { d["pays"][0][0] = 300; },
         "boards/reef.json: pays[0][0]: a pay from 0 to 255 line bets"},
        {"an unknown feature",
         [](nlohmann::json& d) { d["features"]["fireColumns"] = nlohmann::json::object(); },
         "boards/reef.json: features.fireColumns: no feature of that name (sweep, fireColumn, expandingWild, "
         "pickBonus)"},
        {"two grid features", [](nlohmann::json& d) { d["features"]["sweep"] = nlohmann::json::object(); },
         "boards/reef.json: features.sweep: one grid feature a board, and fireColumn is one"},
        {"a feature's parameter misspelt",
         [](nlohmann::json& d) {
             // A list holding one name and value pair becomes a JSON object here, so this replaces
             // the feature's parameters with a single misspelt one.
             d["features"]["fireColumn"] = {{"superSpins", 3}};
         },
         "boards/reef.json: features.fireColumn.superSpins: not a field here"},
        {"a scripted fill no feature makes",
         [](nlohmann::json& d) { d["script"][1]["fill"] = "bonusOnReels"; },
         "boards/reef.json: script[1].fill: bonusOnReels needs the pickBonus feature"},
        {"an unknown top-level field", [](nlohmann::json& d) { d["paylnes"] = 1; },
         "boards/reef.json: paylnes: not a field of a board file"},
        {"an unknown nested field", [](nlohmann::json& d) { d["symbols"]["wilds"] = 10; },
         "boards/reef.json: symbols.wilds: not a field here"},
        {"a draw past the symbols", [](nlohmann::json& d) { d["draws"][4]["to"] = 12; },
         "boards/reef.json: draws[4].to: from 1 to 10, not 12"},
        {"an identity field missing", [](nlohmann::json& d) { d["unlock"].erase("gems"); },
         "boards/reef.json: unlock.gems: missing"},
        {"reels that show only the scatter",
         [](nlohmann::json& d) {
             // Deer's free spins otherwise draw regular symbols only and could not show a scatter,
             // so the draws have to go by reel for this rule to apply.
             d["freeSpinDraws"] = "byReel";
             // Indexes 0 to 2 are reels 1 to 3. A range from 9 to 9 leaves them nothing but the
             // scatter, so every free spin would win more.
             for (int reel = 0; reel < 3; ++reel)
                 d["draws"][reel] = {{"from", 9}, {"to", 9}};
         },
         "boards/reef.json: freeSpins.reels: each of these reels draws only the scatter: free spins would "
         "never end"},
        {"an identity number past its range",
         [](nlohmann::json& d) { d["unlock"]["stage"] = 18446744073709551615ULL; },
         "boards/reef.json: unlock.stage: from 0 to 2147483647"},
        {"a record cap under its start", [](nlohmann::json& d) { d["record"]["bigWinFrequencyCap"] = 3; },
         "boards/reef.json: record.bigWinFrequencyCap: at least bigWinFrequencyStart"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(deerWith(c.change)), c.line) << c.what;
    // The empty change is the control: it shows that the new key and the trip through text cause
    // no refusal by themselves.
    EXPECT_EQ(refusalOf(deerWith([](nlohmann::json&) {})), "") << "Deer's own data under another key loads";
}

TEST(BoardFiles, DerivedFilesResolveTheirBaseOrAreRefused) {
    struct Case {
        const char* what;
        std::vector<BoardFileText> files;
        std::string line;
    };
    // The cycle runs reef, atoll, lagoon, reef and is reported at atoll, the first by key, though
    // reef.json is given first. In the last case lagoon inherits rows 2 from reef, which changed
    // Deer's value. Rules are applied to the merged document and lagoon is built before reef, so
    // lagoon is named for a value it never wrote.
    const Case cases[] = {
        {"a base that is not there",
         {{"b/reef.json", R"({"like": "atoll"})"}},
         "b/reef.json: like: no board 'atoll' to derive from"},
        {"a cycle",
         {{"b/reef.json", R"({"like": "atoll"})"},
          {"b/atoll.json", R"({"like": "lagoon"})"},
          {"b/lagoon.json", R"({"like": "reef"})"}},
         "b/atoll.json: like: a cycle: atoll derives from itself"},
        {"a key already loaded",
         {{"b/deer.json", R"({"like": "canyon"})"}},
         "b/deer.json: (file name): a board 'deer' is already loaded"},
        {"two files of one key",
         {{"b/reef.json", R"({"like": "deer"})"}, {"c/reef.json", R"({"like": "deer"})"}},
         "c/reef.json: (file name): two files of the board 'reef'"},
        {"not JSON",
         {{"b/reef.json", R"({"like": "deer",)"}},
         "b/reef.json: (file): a board file holds one JSON object"},
        {"a base in the same folder, itself derived",
         {{"b/lagoon.json", R"({"like": "reef", "freeSpins": {"award": 12}})"},
          {"b/reef.json", R"({"like": "deer", "rows": 2})"}},
         "b/lagoon.json: rows: from 3 to 4, not 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(c.files), c.line) << c.what;
}

TEST(BoardFiles, ADerivedFileMergesObjectsKeyByKeyReplacesArraysAndDropsNulls) {
    // One file shows each way of merging: an object in part, a whole array, a null, and the two
    // fields that steer resolving.
    const BoardFolder folder = resolveBoardFiles(
        {{"b/reef.json",
          R"({"like": "deer", "order": 9, "freeSpins": {"award": 10}, "paylines": [[1, 1, 1, 1, 1]],
                            "lobby": null})"}},
        boardFiles());
    ASSERT_EQ(folder.refusal, "");
    // The folder lists the new files only, not the base they derive from. The check has to stop
    // the test, since files[0] is read next.
    ASSERT_EQ(folder.files.size(), 1u);
    const nlohmann::json& reef = folder.files[0].document;
    const nlohmann::json& deer = loadedBoard(deerBoard()).document;
    // Award is overridden while reels, its neighbour in the same object, has to survive; replacing
    // the object whole would lose it.
    EXPECT_EQ(reef["freeSpins"]["award"], 10);
    EXPECT_EQ(reef["freeSpins"]["reels"], deer["freeSpins"]["reels"])
        << "the rest of the object is the base's";
    // Appending would give Deer's lines plus one, and merging by position would keep all of Deer's
    // lines but the first.
    EXPECT_EQ(reef["paylines"].size(), 1u) << "an array replaces the base's";
    // A null removes the inherited field instead of storing a null. The like and order fields are
    // used up by resolving and do not stay in the document.
    EXPECT_FALSE(reef.contains("lobby"));
    EXPECT_FALSE(reef.contains("like"));
    EXPECT_FALSE(reef.contains("order"));
    EXPECT_EQ(reef["symbols"], deer["symbols"]);
}

TEST(BoardFiles, FilesAreOrderedByTheirOrderFieldThenByKey) {
    // The files are given in neither the expected order nor plain key order, so passing them
    // through or sorting by key alone would fail.
    const BoardFolder folder = resolveBoardFiles({{"b/zeta.json", R"({"like": "deer"})"},
                                                  {"b/alpha.json", R"({"like": "deer"})"},
                                                  {"b/omega.json", R"({"like": "deer", "order": 2})"},
                                                  {"b/kappa.json", R"({"like": "deer", "order": 1})"}},
                                                 boardFiles());
    ASSERT_EQ(folder.refusal, "");
    std::vector<std::string> keys;
    for (const BoardFile& file : folder.files)
        keys.push_back(file.key);
    // Orders 1 and 2 put kappa before omega. The two files without an order come after them, by
    // key, although alpha would lead a plain sort.
    EXPECT_EQ(keys, (std::vector<std::string>{"kappa", "omega", "alpha", "zeta"}));
}

}  // namespace
