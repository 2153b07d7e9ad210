/*
 * Registers two callbacks that keep a pointer to the context: one reads the record's text scale
 * whenever the dialogs ask, so a changed choice needs no new registration, and the other saves the
 * choice.
 */
#include "app/LargeText.h"

#include <string>
#include <vector>

#include "app/GameContext.h"
#include "platform/AlertDialog.h"
#include "platform/ScriptRegistry.h"

void followLargeText(GameContext& context, AlertDialog& alerts) {
    GameContext* c = &context;
    alerts.setTextScale([c] { return largeTextScale(c->gameSettings); });
    context.scriptCommands->add("largetext", [c](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return "largetext takes on or off, e.g. largetext on";
        const bool on = args[0] == "on";
        c->player.update([on](GameSettings& s) { s.largeText = on; });
        return "";
    });
}
