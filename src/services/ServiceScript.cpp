#include "services/ServiceScript.h"

#include "platform/ScriptRegistry.h"
#include "services/Services.h"

void registerServiceScriptCommands(Services& services, ScriptCommands& commands, StateFields& fields) {
    Services* s = &services;
    commands.add("ad", [s](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "complete" && args[0] != "close"))
            return "ad takes one word: complete or close";
        const bool ended = args[0] == "complete" ? s->completeVideo() : s->closeVideo();
        return ended ? "" : "no video is showing";
    });
    fields.add("ads", [s] { return s->takeAdsState(); });
    fields.add("analytics", [s] { return s->takeAnalyticsState(); });
}
