/*
 * Gives the scene manager and the alert dialog a callback that works out calm mode on each call,
 * so a choice saved later, as by the script command added here, takes effect without registering
 * anything again.
 */
#include "app/CalmMotion.h"

#include <string>
#include <vector>

#include "app/GameContext.h"
#include "platform/AlertDialog.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"

void followCalmMode(GameContext& context, SceneManager& scenes, AlertDialog& alerts) {
    GameContext* c = &context;
    scenes.setGentleMotion([c] { return calmModeOn(*c); });
    alerts.setGentleMotion([c] { return calmModeOn(*c); });
    context.scriptCommands->add("calm", [c](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return "calm takes on or off, e.g. calm on";
        const bool on = args[0] == "on";
        c->player.update([on](GameSettings& s) { s.calmMode = on; });
        return "";
    });
}
