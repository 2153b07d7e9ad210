/*
 * Takes a read-only snapshot of a board as JSON. The spin cycle's side comes from the board's
 * driver and controls, the visible side from the screen's reels, lines, highlights and HUD. The
 * two sides are kept under separate keys, so a reader can compare what was generated with what is
 * drawn. Values that do not apply at the moment are written as null, which keeps the set of
 * top-level keys the same in every state.
 */
#include "board/BoardState.h"

#include "board/Board.h"
#include "board/BoardHudLayout.h"
#include "board/BoardScreen.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

// A text object that does not exist gives null, which differs from an existing one with an empty
// string.
nlohmann::json textOf(const Text* text) {
    return text != nullptr ? nlohmann::json(text->text()) : nlohmann::json(nullptr);
}

// Looks at the object's own flag and alpha only, so a hidden parent group does not count.
bool shown(const DisplayObject* o) {
    return o != nullptr && o->isVisible && o->alpha > 0;
}

}  // namespace

nlohmann::json boardState(const Board& board, const BoardScreen& screen) {
    const BoardLayout& layout = screen.layout();
    const Grid visible = screen.reels().motion().visibleSymbols();
    // A reference into the driver's result, whereas the visible symbols above are held by value.
    const Grid& generated = board.driver().result().endingFrameIndex;
    nlohmann::json grid = nlohmann::json::array();
    nlohmann::json resultGrid = nlohmann::json::array();
    for (int row = 1; row <= layout.rows; ++row) {
        // This local hides the helper function of the same name inside the loop only; the return
        // statement below calls the function again.
        nlohmann::json shown = nlohmann::json::array();
        nlohmann::json result = nlohmann::json::array();
        for (int reel = 1; reel <= kMaxReels; ++reel) {
            // The two grids are indexed differently: the result keeps the hidden cell above the
            // window at index 0. For row 1 of reel 3 this reads visible[2][0] and generated[2][1].
            shown.push_back(visible[reel - 1][row - 1]);
            result.push_back(generated[reel - 1][row]);
        }
        grid.push_back(shown);
        resultGrid.push_back(result);
    }

    nlohmann::json buttons = nlohmann::json::object();
    // Asks the controls whether a press would be answered, not how the button looks.
    for (const BoardHudLayout::MainButton& b : BoardHudLayout::kMainButtons)
        buttons[std::string(b.name)] = board.controls().responds(b.button);

    const BoardHud& hud = screen.hud();
    // Line numbers start at 1; 0 stands for no line and becomes null.
    const int shownLine = screen.lines().shownLine();
    const SpinTiming& timing = board.driver().timing();
    const AutoSpinRun& run = board.driver().autoSpinRun();
    // An empty name means there is no stop reason to report, and becomes null.
    const std::string_view stoppedBy = autoSpinStopName(run.lastStop());
    // nlohmann::json makes an object of a brace list only if each item is a pair starting with a
    // string; one entry of another shape would turn the whole list into an array. The free-spin
    // count and auto-spins left are null while hidden, but the other HUD texts are reported
    // whether shown or not.
    return {
        {"name", board.data().sceneName()},
        {"grid", grid},
        {"resultGrid", resultGrid},
        {"spinning", screen.reels().isSpinning()},
        {"quickSpin", board.driver().pace().quick()},
        {"slammed", board.driver().pace().slammed()},
        {"lastWin", board.driver().state().lastWin},
        {"level", board.driver().level()},
        {"useBoostNumber", board.controls().useBoostNumber()},
        {"isFreespin", board.driver().freeSpins().isFreespin},
        {"freespinLeft", board.driver().freeSpins().freespinLeft},
        {"isAutospin", timing.isAutospin},
        {"autoSpin",
         {{"spinsLeft", run.spinsLeft() ? nlohmann::json(*run.spinsLeft()) : nlohmann::json(nullptr)},
          {"balanceAtStart", run.balanceAtStart()},
          {"stoppedBy", stoppedBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(stoppedBy)}}},
        {"isSuperSpin", board.driver().cycle().state().isSuperSpin},
        {"superSpinLeft", board.driver().cycle().state().SuperSpinLeft},
        {"winningLineIndex", board.driver().result().winningLineIndex},
        {"shownLine", shownLine != 0 ? nlohmann::json(shownLine) : nlohmann::json(nullptr)},
        {"lineNumbers", screen.lines().shownNumbers()},
        {"highlighted", screen.highlights().count()},
        {"shakes", screen.shakes()},
        {"buttonsEnabled", buttons},
        {"panelOpen", hud.panelOpen()},
        {"boostShown", hud.indicatedBoost()},
        {"markers",
         {{"spinButton", shown(hud.button(BoardButton::Spin))},
          {"autoSpin", shown(hud.autoSpinMarker())},
          {"freeSpin", shown(hud.freeSpinMarker())}}},
        {"hud",
         {{"coins", textOf(hud.coinsText())},
          {"gems", textOf(hud.gemsText())},
          {"totalBet", textOf(hud.totalBetText())},
          {"lastWin", textOf(hud.lastWinText())},
          {"level", textOf(hud.levelText())},
          {"freeSpinCount", shown(hud.freeSpinCountText()) ? textOf(hud.freeSpinCountText()) : nullptr},
          {"autoSpinsLeft", shown(hud.autoSpinsLeftText()) ? textOf(hud.autoSpinsLeftText()) : nullptr},
          {"countdown", textOf(hud.countdownText())}}},
        {"feature", screen.feature().describe()},
    };
}
