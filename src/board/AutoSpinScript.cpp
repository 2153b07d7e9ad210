/*
 * Lets a script set the auto spin limits and read them back as JSON. A command passes through
 * three checks before anything changes: the setting's name, the form of the value, and whether
 * setAutoSpinValue takes it. Any failure returns the same usage text, and the stored limits stay
 * as they were.
 */
#include "board/AutoSpinScript.h"

#include <charconv>
#include <optional>

#include "app/GameContext.h"
#include "core/AutoSpinChoices.h"
#include "platform/ScriptRegistry.h"

namespace {

constexpr const char* kUsage =
    "autospin takes spins off|10|25|50|100, loss off|10|25|50, win off|20|50|100, feature on|off or "
    "ask on|off";

// A value's text: "off" is 0, "on" 1, else a whole number; nothing when neither.
std::optional<std::int64_t> valueOf(const std::string& text) {
    if (text == "off")
        return 0;
    if (text == "on")
        return 1;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Requiring the parse to reach the end turns down text such as "25x", and a number too large
    // for 64 bits fails through error.
    if (error != std::errc() || at != end || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

nlohmann::json autoSpinLimitsState(const AutoSpinChoices& choices) {
    return {{"spins", choices.spins},
            {"lossPercent", choices.lossPercent},
            {"winTimes", choices.winTimes},
            {"stopOnFeature", choices.stopOnFeature},
            {"askFirst", choices.askFirst}};
}

std::string runAutoSpinCommand(GameContext& context, const std::vector<std::string>& args) {
    if (args.size() != 2)
        return kUsage;
    const AutoSpinSetting* setting = findAutoSpinSetting(args[0]);
    const std::optional<std::int64_t> value = valueOf(args[1]);
    // A number's "on" and a switch's numbers other than its own 0 and 1 are not choices.
    if (setting == nullptr || !value || (setting->number != nullptr && args[1] == "on") ||
        (setting->flag != nullptr && args[1] != "on" && args[1] != "off"))
        return kUsage;
    // The change is tried on a copy, so a refused value never touches the limits in force.
    AutoSpinChoices next = context.gameSettings.autoSpinLimits;
    if (!setAutoSpinValue(next, *setting, *value))
        return kUsage;
    // Setting the value already in force still succeeds, but skips the update.
    if (next != context.gameSettings.autoSpinLimits)
        context.player.update([&next](GameSettings& s) { s.autoSpinLimits = next; });
    return "";
}

void addAutoSpinScript(GameContext& context) {
    // Both lambdas keep this pointer, so the context must still exist whenever the command runs or
    // the field is read.
    GameContext* c = &context;
    context.scriptCommands->add(
        "autospin", [c](const std::vector<std::string>& args) { return runAutoSpinCommand(*c, args); });
    context.stateFields->add("autoSpinLimits",
                             [c] { return autoSpinLimitsState(c->gameSettings.autoSpinLimits); });
}
