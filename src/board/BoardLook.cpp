/*
 * Reads the "look" object of a board's file into the data and layout its screen works from, and
 * keeps the result by board number. Each field passes a check that refuses a bad value by
 * throwing, so a half-read look is never returned or kept. File names are checked as plain names
 * before they are joined to a folder under assets.
 */
#include "board/BoardLook.h"

#include <cctype>
#include <map>

#include "slots/BoardFields.h"
#include "slots/BoardLoader.h"
#include "slots/FeatureRules.h"

namespace {

// A name that stays inside its folder: letters, digits, '_', '-' and '.', not starting with '.'.
bool isPlainName(std::string_view name) {
    // Barring a leading dot rules out "..", and the loop below lets no slash through.
    if (name.empty() || name.front() == '.')
        return false;
    for (const char c : name) {
        // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// Takes the value apart from the field's name, so that entries of a list can be checked under
// their indexed names.
std::string plainName(const BoardFields& look, std::string_view field, const nlohmann::json& value) {
    if (!value.is_string() || !isPlainName(value.get<std::string>()))
        look.refuse(field, "a file name of letters, digits, '_', '-' and '.'");
    return value.get<std::string>();
}

double positiveNumber(const BoardFields& look, std::string_view field) {
    const nlohmann::json& value = look.value(field);
    // Zero is refused, for the gaps too: 0.5 and 10000 pass, 0 and 10001 do not.
    if (!value.is_number() || !(value.get<double>() > 0) || value.get<double>() > 10000)
        look.refuse(field, "a number above 0, at most 10000");
    return value.get<double>();
}

bool flag(const BoardFields& look, std::string_view field) {
    const nlohmann::json& value = look.value(field);
    if (!value.is_boolean())
        look.refuse(field, "true or false");
    return value.get<bool>();
}

}  // namespace

std::string boardTitle(std::string_view key) {
    std::string title(key);
    if (!title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

std::string boardSoundPath(std::string_view file) {
    return "assets/sound/" + std::string(file);
}

BoardLook readBoardLook(const LoadedBoard& board) {
    // Stands in when the file has no look, so the checks below report the missing fields by name.
    // It needs a name of its own because document refers to it.
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& document = board.document.contains("look") ? board.document["look"] : empty;
    const BoardFields look(board.path, document, "look");
    // Lists each field read below, the optional "art" included; a new field has to be added here
    // too.
    look.onlyFields({"art", "spinFrames", "spinBackgroundSound", "openingSound", "sounds",
                     "stopsEffectsAtSpinStart", "playsWinSizeSound", "cellWidth", "cellHeight", "gapX",
                     "gapY", "frameWidth", "frameHeight", "sheetFrames", "bordersOverFrame",
                     "animatesWinningSymbols", "boxesWinningCells"});
    const BoardModel& model = board.model;
    const std::string title = boardTitle(board.key);

    BoardLook read;
    BoardData& data = read.data;
    data.number = model.number;
    data.feature = std::string(model.feature->name);
    data.timing.oneCircleTravelFrame = look.wholeNumber("spinFrames", 1, 600);
    data.spinBackgroundSound =
        boardSoundPath(plainName(look, "spinBackgroundSound", look.value("spinBackgroundSound")));
    data.openingSound = boardSoundPath(plainName(look, "openingSound", look.value("openingSound")));
    data.stopsEffectsAtSpinStart = flag(look, "stopsEffectsAtSpinStart");
    data.playsWinSizeSound = flag(look, "playsWinSizeSound");
    // Built from the key, not from "art": "deer" gives SceneDeerVideo and SceneDeerFreeCoins, and
    // renaming the key changes both.
    data.videoLabel = "Scene" + title + "Video";
    data.freeCoinsLabel = "Scene" + title + "FreeCoins";
    const nlohmann::json& sounds = look.value("sounds");
    if (!sounds.is_array())
        look.refuse("sounds", "a list of sound file names");
    for (std::size_t i = 0; i < sounds.size(); ++i)
        data.sounds.push_back(boardSoundPath(plainName(look, BoardFields::indexed("sounds", i), sounds[i])));

    BoardLayout& layout = read.layout;
    layout.rows = model.rows;
    layout.cellWidth = positiveNumber(look, "cellWidth");
    layout.cellHeight = positiveNumber(look, "cellHeight");
    layout.gapX = positiveNumber(look, "gapX");
    layout.gapY = positiveNumber(look, "gapY");
    layout.frameWidth = look.wholeNumber("frameWidth", 1, 4096);
    layout.frameHeight = look.wholeNumber("frameHeight", 1, 4096);
    // The sheet needs at least one frame per symbol: with 10 symbols, 9 frames are refused.
    layout.sheetFrames = look.wholeNumber("sheetFrames", model.numSymbols, 1000);
    layout.symbolCount = model.numSymbols;
    layout.bordersOverFrame = flag(look, "bordersOverFrame");
    layout.animatesWinningSymbols = flag(look, "animatesWinningSymbols");
    layout.boxesWinningCells = flag(look, "boxesWinningCells");
    // A board that borrows "deer" takes its pictures from assets/deer/, while its labels still
    // follow its own key.
    const std::string art = look.has("art") ? plainName(look, "art", look.value("art")) : board.key;
    layout.artFolder = "assets/" + art + "/";
    layout.symbolSheet = layout.artFolder + "slotGraphics.png";
    layout.background = layout.artFolder + "background.png";
    return read;
}

const BoardLook& boardLook(const BoardModel& board) {
    static std::map<int, BoardLook> looks;
    if (const auto found = looks.find(board.number); found != looks.end())
        return found->second;
    // The look is read before anything is stored, so a throw leaves no entry and the next call
    // reads again. References stay valid because map entries do not move.
    return looks.emplace(board.number, readBoardLook(loadedBoard(board))).first->second;
}
