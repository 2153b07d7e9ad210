/*
 * Makes one scene entry per board, all served by SceneBoard, and adds the boards' script commands.
 */
#include "board/BoardScenes.h"

#include <memory>

#include "app/GameContext.h"
#include "board/AutoSpinScript.h"
#include "board/SceneBoard.h"
#include "platform/ScriptRegistry.h"

std::vector<SceneEntry> boardScenes() {
    std::vector<SceneEntry> scenes;
    for (const BoardModel* board : allBoards()) {
        // Keeps only a pointer to the board, so the model must outlive the entry.
        scenes.push_back({board->sceneName, [board](GameContext& ctx) -> std::unique_ptr<Scene> {
                              return std::make_unique<SceneBoard>(ctx, *board);
                          }});
    }
    return scenes;
}

void addBoardScriptCommands(GameContext& ctx) {
    GameContext* context = &ctx;
    // An empty answer means success; any other text is the complaint. Words other than exactly
    // "on" or "off" change nothing.
    ctx.scriptCommands->add("quickspin", [context](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return "quickspin takes on or off";
        const bool on = args[0] == "on";
        context->player.update([on](GameSettings& s) { s.quickSpin = on; });
        return "";
    });
    addAutoSpinScript(ctx);
}
